#pragma once
// Draws a rope as a line through its points, after they have moved this frame.
#include <cstdint>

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
    // The rope's move count when the line was last drawn: a rope at rest is not copied again.
    uint32_t drawn_ = 0;
    bool drawnOnce_ = false;

    void OnLateFrame() override;
};

}  // namespace content
