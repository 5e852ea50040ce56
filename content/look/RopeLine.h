#pragma once
// Draws a rope as a line through its points, after they have moved this frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class Rope;
namespace engine {
class LineRenderer;
}

namespace content {

class RopeLine : public engine::Component {
public:
    engine::Ref<Rope> rope;
    engine::Ref<engine::LineRenderer> line;

private:
    void OnLateFrame() override;
};

}  // namespace content
