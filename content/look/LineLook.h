#pragma once
// Greys a locked line of the board and gives it its colours back when it unlocks. It takes
// the line's renderers as the template made them (before any athlete sits there), and
// swaps between their own look and a greyed copy whenever the line's state changes. A line
// the player unlocks is revealed: the colour sweeps along it from the left, each machine and
// pad lighting up with a flash that fades (a line that starts unlocked simply is).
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
    bool Revealing() const { return revealing; }

    static constexpr float kSweepSeconds = 0.45f;  // from the line's left end to its right
    static constexpr float kFlashSeconds = 0.35f;  // each part's flash

private:
    struct Look {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<const engine::Mesh> mesh, greyMesh;
        std::vector<engine::Material> materials, greyMaterials, flashMaterials;
        float delay = 0;  // into the reveal, by where it stands along the line
    };

    void OnCreate() override;
    void OnFrame() override;
    void Apply(bool locked);
    void Reveal();

    std::vector<Look> looks;
    bool showsLocked = false;
    bool applied = false;
    bool revealing = false;
    float revealTime = 0;
};

}  // namespace content
