#pragma once
// The screen on the charger pillar: a battery bar that fills with the charge of the device
// standing on the charger, and the charge as text ("45/90"). The text is rewritten only when
// the charge or the device changes.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class TextLabel;
class SceneObject;
}  // namespace engine
class Charger;
class Device;

namespace content {

class ChargeMeter : public engine::Component {
public:
    engine::Ref<Charger> charger;
    engine::Ref<engine::TextLabel> Text;
    // Scaled along x from 0 (empty) to 1 (full); its pivot is the bar's left end.
    engine::Ref<engine::SceneObject> Fill;

private:
    void OnFrame() override;

    const Device* shownDevice = nullptr;
    uint64_t shownCharge = 0, shownCapacity = 0;
};

}  // namespace content
