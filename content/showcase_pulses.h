#pragma once
// Glowing pulses that slide along a wire, evenly spaced, and swell as they arrive: the
// energy flow of the showcase.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/line_renderer.h"

namespace content {

class WirePulses : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> wire;         // the path (world-space points)
    std::vector<engine::Ref<engine::SceneObject>> pulses;
    float speed = 2.5f;   // world units per second
    float lift = 0.06f;   // above the wire
    float size = 0.32f;   // pulse diameter

    // Where the point `distance` along the wire is (clamped to its ends); 0 without a path.
    engine::Vec3 PointAt(float distance) const;
    float Length() const;

private:
    void OnFrame() override;
};

}  // namespace content
