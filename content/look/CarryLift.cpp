#include "content/look/CarryLift.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/board/MergedObj.h"

namespace content {

void CarryLift::OnDisabled() {
    // Back in its pool: the next placement starts from the seat pose.
    amount_ = 0;
    Apply();
}

void CarryLift::OnLateFrame() {
    const bool carried = athlete && athlete->IsDragging() && !athlete->IsTap();
    const float target = carried ? 1.0f : 0.0f;
    if (amount_ == target) return;
    const float dt = scene().time().deltaTime;
    // An exponential approach: quick at first, then settling, and exact once close.
    amount_ += (target - amount_) * std::min(1.0f, dt * kRate);
    if (std::abs(target - amount_) < 0.01f) amount_ = target;
    Apply();
}

void CarryLift::Apply() {
    const float a = amount_;
    if (figure) {
        engine::Node& n = figure->node();
        n.SetLocalPosition({0, kLift * a, 0});
        n.SetLocalEuler({kLean * a, 0, 0});
        const float s = rest * (1.0f + (kSwell - 1.0f) * a);
        n.SetLocalScale({s, s, s});
    }
    if (badge) {
        engine::Vec3 p = badge->node().LocalPosition();
        badge->node().SetLocalPosition({p.x, badgeY + kLift * a, p.z});
    }
}

}  // namespace content
