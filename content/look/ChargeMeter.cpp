/*
 * Copies the first attached device's charge to the bar and the text, and skips the work while
 * device, charge and capacity all match what was last shown.
 */
#include "content/look/ChargeMeter.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/text_label.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/economy/MoneyService.h"

namespace content {

void ChargeMeter::OnFrame() {
    const Charger* c = charger.get();
    const Device* d = c && !c->AttachedDevices.empty() ? c->AttachedDevices[0].get() : nullptr;
    // With no device the last reading stays on the screen.
    if (!d) return;
    const uint64_t charge = d->CurrentCharge, capacity = d->Capacity();
    if (d == shownDevice && charge == shownCharge && capacity == shownCapacity) return;
    shownDevice = d;
    shownCharge = charge;
    shownCapacity = capacity;
    // 45 of 90 gives 0.5; a charge above capacity stops at 1, and zero capacity reads as empty
    // instead of dividing by zero.
    const float fill = capacity ? float(std::min(1.0, double(charge) / double(capacity))) : 0.0f;
    if (Fill) {
        engine::Vec3 s = Fill->node().LocalScale();
        // Never quite zero: a bar of no width is a degenerate mesh on screen.
        Fill->node().SetLocalScale({std::max(fill, 0.001f), s.y, s.z});
    }
    if (Text) Text->text = MoneyService::AmountToString(charge) + "/" + MoneyService::AmountToString(capacity);
}

}  // namespace content
