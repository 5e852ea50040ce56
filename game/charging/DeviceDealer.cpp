#include "game/charging/DeviceDealer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/charging/Charger.h"
#include "game/charging/CarReveal.h"
#include "game/charging/Device.h"
#include "game/charging/DeviceControlButton.h"
#include "game/charging/ScaleChanger.h"
#include "game/economy/GameData.h"

const std::vector<std::string>& DeviceDealer::DeviceSelection() const { return GameData::Default()->DevicesTemplates; }

void DeviceDealer::OnFirstFrame() {
    NextDevice(kNextDevice);
    // The first car of a level load comes back with the charge the store kept for it (a full
    // one is found full at the charger's first step and waits to be sent).
    if (!TargetCharger || TargetCharger->AttachedDevices.empty()) return;
    if (Device* first = TargetCharger->AttachedDevices[0].get())
        first->CurrentCharge = std::min(Charger::StoredCharge(), first->Capacity());
}

// With isChargingEnd false a call only adjusts the length of the slot list. For kNewCar and
// kNewLocation no successor is made, so the slot keeps the leaving car.
void DeviceDealer::NextDevice(int32_t index) {
    if (!TargetCharger) return;
    std::vector<engine::Ref<Device>>& slots = TargetCharger->AttachedDevices;
    const size_t wanted = TargetDevicesCount > 0 ? size_t(TargetDevicesCount) : 0;
    while (slots.size() > wanted) {
        if (Device* extra = slots.back().get()) scene().Destroy(extra->object());
        slots.pop_back();
    }
    while (slots.size() < wanted) slots.emplace_back();

    for (size_t i = 0; i < slots.size(); ++i) {
        if (!isChargingEnd) continue;
        // Only the first slot is swapped per call.
        isChargingEnd = false;
        if (Device* leaving = slots[i].get()) {
            leaving->AcceptsCharge = false;
            const engine::Vec3 exit = DeviceExit ? DeviceExit->node().Position() : leaving->node().Position();
            // The move outlasts this call, so refs are captured and tested at its end, when either
            // object may be gone.
            engine::Ref<DeviceDealer> self(this);
            engine::Ref<Device> car(leaving);
            engine::Tweens::Move(leaving->node(), exit, leaving->TransitionDuration())
                .SetEase(engine::Ease::InCubic)
                .OnComplete([self, car, index] {
                    if (self && car) self->Arrived(*car, index);
                });
        }
        if (index == kNextDevice) {
            Device* fresh = PlaceNewDevice();
            // The slot points to the new car at once, while the old one is still driving out; from
            // here only the tween's ref leads to the old one, and Arrived destroys it.
            slots[i] = fresh;
            StartRoutine(SpawnNewCar(engine::Ref<Device>(fresh)));
        }
    }
}

Device* DeviceDealer::PlaceNewDevice() {
    const std::vector<std::string>& templates = DeviceSelection();
    if (templates.empty()) throw std::runtime_error("DeviceDealer: the configuration lists no device templates");
    // Past the last car level there is no template of its own; the last car keeps coming so
    // that the game goes on rather than indexing past the list.
    int32_t level = TargetCharger->CarLevel;
    if (level < 0) level = 0;
    // With 15 templates, levels 14 and 15 both give template 14.
    if (size_t(level) >= templates.size()) level = int32_t(templates.size()) - 1;
    const std::string& name = templates[size_t(level)];
    engine::SceneObject& obj = scene().Instantiate(name, &object());
    Device* device = obj.Get<Device>();
    if (!device) {
        scene().DestroyNow(obj);
        throw std::runtime_error("DeviceDealer: device template \"" + name + "\" has no Device component");
    }
    obj.Add<ScaleChanger>();
    obj.node().SetPosition(DeviceEntrance ? DeviceEntrance->node().Position() : obj.node().Position());
    // SpawnNewCar shows it again after its wait.
    obj.SetActive(false);
    return device;
}

engine::Routine DeviceDealer::SpawnNewCar(engine::Ref<Device> newDevice) {
    co_await engine::Wait(0.5f);
    if (!newDevice || !TargetCharger) co_return;
    newDevice->object().SetActive(true);
    engine::Tweens::Move(newDevice->node(), TargetCharger->node().Position(), newDevice->TransitionDuration())
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([newDevice] {
            // A car that came back full from an earlier run was found full on its way in: it
            // takes no more.
            if (newDevice) newDevice->AcceptsCharge = newDevice->CurrentCharge < newDevice->Capacity();
        });
    // Charging comes back one second after the device started to move, not when it lands.
    if (isFirstSpawn) {
        isFirstSpawn = false;
    } else if (Button) {
        Button->WievChargingEnd();
    }
}

void DeviceDealer::Arrived(Device& leaving, int32_t index) {
    switch (index) {
        case kNextDevice:
            scene().Destroy(leaving.object());
            break;
        case kNewCar:
            OpenCollections(leaving.DeviceType);
            break;
        case kNewLocation: {
            if (CarReveal* reveal = TargetCharger ? TargetCharger->newCar.get() : nullptr) reveal->CloseForNewLocation();
            break;
        }
        default:
            break;
    }
}

void DeviceDealer::OpenCollections(int32_t level) {
    if (TargetCharger && TargetCharger->newCar) TargetCharger->newCar->ShowClaimPanel(level);
}
