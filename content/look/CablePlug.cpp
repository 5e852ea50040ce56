#include "content/look/CablePlug.h"

#include "engine/core/scene.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"

namespace content {

void CablePlug::OnFrame() {
    if (!charger || !holster) return;
    const Device* car = charger->AttachedDevices.empty() ? nullptr : charger->AttachedDevices.front().get();
    // Docked: standing on the pad, not on its way in or out.
    const bool docked = car && car->object().ActiveInScene() &&
                        engine::Distance(car->node().Position(), charger->node().Position()) < 0.02f;
    const engine::Vec3 target = docked ? car->node().TransformPoint(socket) : holster->node().Position();
    const engine::Vec3 now = node().Position();
    const engine::Vec3 next = engine::MoveTowards(now, target, speed * time().deltaTime);
    // A world position read back through the parent is a rounding away from the one set: a
    // plug that has arrived stays put rather than nudging (and so waking) the cable every frame.
    if (engine::Distance(next, now) > 1e-5f) node().SetPosition(next);
    plugged_ = docked && engine::Distance(next, target) < 1e-3f;
}

}  // namespace content
