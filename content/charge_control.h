#pragma once
// The charging station's moving parts: the dealer that brings and takes away cars, the
// charge-complete control above the car, and the tap boost.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

class Charger;
class DeviceDealer;
class DeviceControlButton;

namespace content {

// Everything a location's charger needs to run the charge loop: the dealer, the
// charge-complete control on the station and the tap boost. The charger's slots are left to
// the dealer's first placement.
void BuildStationControls(engine::Scene& s, engine::SceneObject& level, Charger& charger);

// Cars come in from the left of the charger and leave to the right.
DeviceDealer& BuildDeviceDealer(engine::Scene& s, engine::SceneObject& level, Charger& charger);

// "ChargeControl": a battery bar with the charge text ("ChargeText") floating over the car,
// which fills as the car charges and turns into a glowing, bouncing "TAP TO SEND" when the car
// is full; a press then sends the car off. Becomes the charger's charge display.
DeviceControlButton& BuildChargeControl(engine::Scene& s, engine::SceneObject& station, Charger& charger,
                                        DeviceDealer& dealer);

}  // namespace content
