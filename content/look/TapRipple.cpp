#include "content/look/TapRipple.h"

#include <algorithm>

#include "content/look/palette.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/board/BuyLine.h"
#include "game/board/MergedObj.h"
#include "game/charging/Device.h"
#include "game/charging/DeviceControlButton.h"

namespace content {
namespace {

// The press lands on something that answers it, or that hides the ground (the car).
bool OnATarget(const engine::SceneObject* o) {
    for (; o; o = o->Parent())
        if (o->Get<MergedObj>() || o->Get<BuyLine>() || o->Get<DeviceControlButton>() || o->Get<Device>()) return true;
    return false;
}

}  // namespace

bool TapRipple::GroundPoint(engine::Vec2 screenPx, engine::Vec3& out) const {
    const engine::Camera* cam = engine::Camera::Main(scene());
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(screenPx);
    if (ray.direction.y >= -1e-4f) return false;  // at or above the horizon
    const float t = (groundY - ray.origin.y) / ray.direction.y;
    if (t <= 0) return false;
    out = ray.At(t);
    if (out.z > groundFarZ || std::abs(out.x) > groundHalfWidth) return false;
    // Something solid standing between the eye and that point (the charging pillar) hides it:
    // the press is on that, not on the ground behind. Triggers (seats, the gate's) hide nothing.
    const engine::PhysicsSystem* physics = scene().FindSystem<engine::PhysicsSystem>();
    return !physics || !physics->Raycast(ray, t, false);
}

void TapRipple::OnFrame() {
    const float dt = time().deltaTime;
    for (int i = 0; i < kRings; ++i) {
        engine::MeshRenderer* ring = rings[size_t(i)].get();
        if (!ring || !ring->object().ActiveSelf()) continue;
        float& a = age[size_t(i)];
        a += dt;
        if (a >= kLife) {
            ring->object().SetActive(false);
            continue;
        }
        // Fast at first, settling as it fades: the look of a drop in water.
        const float k = a / kLife;
        const float grow = 1 - (1 - k) * (1 - k);
        const float r = 0.3f + 1.0f * grow;
        ring->node().SetLocalScale({r, 1, r});
        if (!ring->materials.empty()) {
            engine::Material& m = ring->materials[0];
            // Strong while it widens, gone as it settles.
            const float fade = 1 - k * k;
            m.color.a = look::kTapRipple.a * fade;
            m.emissive.a = look::kTapRippleGlow.a * fade;
        }
    }

    const engine::InputSystem& input = engine::Input::Of(scene());
    if (!input.PointerDown() || input.PointerOverUi()) return;
    const engine::Vec2 at = input.PointerPosition();
    if (OnATarget(input.WorldObjectAt(at))) return;
    engine::Vec3 ground;
    if (GroundPoint(at, ground)) Spawn(ground);
}

void TapRipple::Spawn(engine::Vec3 at) {
    engine::MeshRenderer* ring = rings[size_t(next)].get();
    if (!ring) return;
    age[size_t(next)] = 0;
    next = (next + 1) % kRings;
    ring->node().SetPosition(at);
    ring->node().SetLocalScale({0.3f, 1, 0.3f});
    ring->object().SetActive(true);
    ++count;
    last = at;
}

}  // namespace content
