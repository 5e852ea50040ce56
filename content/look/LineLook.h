#pragma once
// Greys a locked line of the board and gives it its colours back when it unlocks. It takes
// the line's renderers as the template made them (before any athlete sits there), and
// swaps between their own look and a greyed copy whenever the line's state changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class MeshRenderer;
}
class CellManager;

namespace content {

class LineLook : public engine::Component {
public:
    engine::Ref<CellManager> board;
    // Index of this line in the board's lines.
    int32_t lineIndex = 0;

    bool ShowsLocked() const { return showsLocked; }

private:
    struct Look {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<const engine::Mesh> mesh, greyMesh;
        std::vector<engine::Material> materials, greyMaterials;
    };

    void OnCreate() override;
    void OnFrame() override;
    void Apply(bool locked);

    std::vector<Look> looks;
    bool showsLocked = false;
    bool applied = false;
};

}  // namespace content
