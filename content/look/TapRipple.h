#pragma once
// A tap on the open ground answers where the finger was: a ring on the ground that widens
// and fades in about half a second. A press that lands on something the game acts on (an
// athlete, a locked line's sign, the charge control, a button), on something solid in front
// of the ground (the car, the charging pillar), or on the sky or the backdrop leaves none. A few rings are kept, so quick taps each leave their own.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class MeshRenderer;
}

namespace content {

class TapRipple : public engine::Component {
public:
    static constexpr int kRings = 4;
    static constexpr float kLife = 0.5f;
    // The ground's height, and how far it runs (beyond it the backdrop stands).
    float groundY = 0.06f;
    float groundFarZ = 14.0f;
    float groundHalfWidth = 20.0f;

    // The rings, made by the template, idle (inactive) until a tap takes one.
    std::array<engine::Ref<engine::MeshRenderer>, kRings> rings;

    // Ripples left so far in this level, and where the last one was (world).
    int Count() const { return count; }
    engine::Vec3 Last() const { return last; }

    // Where a press at this screen point meets the open ground; false when it does not, or
    // when something solid stands in front of that point.
    bool GroundPoint(engine::Vec2 screenPx, engine::Vec3& out) const;

private:
    void OnFrame() override;
    void Spawn(engine::Vec3 at);

    std::array<float, kRings> age{};
    int next = 0;
    int count = 0;
    engine::Vec3 last;
};

}  // namespace content
