#include "game/charging/DeviceControlButton.h"

#include "engine/anim/anim_controller.h"
#include "engine/render/text_label.h"
#include "game/board/LevelSettings.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/charging/DeviceDealer.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"

void DeviceControlButton::OnFirstFrame() { endChargingAnim = Get<engine::AnimController>(); }

void DeviceControlButton::OnFrame() {
    if (!AttachedDealer || !AttachedDealer->TargetCharger || !Text3) return;
    const auto& slots = AttachedDealer->TargetCharger->AttachedDevices;
    // A device that is gone (or a slot not yet filled) leaves the last text standing.
    if (slots.empty()) return;
    if (Device* device = slots.front().get())
        Text3->text = MoneyService::AmountToString(device->CurrentCharge) + "/" +
                      MoneyService::AmountToString(device->Capacity());
}

void DeviceControlButton::NextDevice() {
    if (!Charger || !Charger->Dealer) return;
    DeviceDealer& dealer = *Charger->Dealer;
    Charger->CarSent();
    dealer.isChargingEnd = true;
    // A completion that is both the first of its car level and a location change takes the
    // reveal: the location has already advanced and takes effect when the reveal returns.
    int32_t index = DeviceDealer::kNextDevice;
    if (Charger->isNewCar)
        index = DeviceDealer::kNewCar;
    else if (Charger->isChangeLevel)
        index = DeviceDealer::kNewLocation;
    dealer.NextDevice(index);
    Charger->isNewCar = false;
    Charger->isChangeLevel = false;
    // The send is a save point: the count, the reveal owed and the emptied charger go to the
    // store together, so a run that ends now neither fills this car again nor loses it.
    if (LevelSettings* level = LevelSettings::Default())
        level->Checkpoint();
    else
        GameStore::Save();
}

void DeviceControlButton::WievChargingEnd() { StartRoutine(ChargingEnd()); }

engine::Routine DeviceControlButton::ChargingEnd() {
    co_await engine::Wait(1.0f);
    if (endChargingAnim) endChargingAnim->SetTrigger("ChargingEndEnd");
    if (Charger) Charger->EndCharging = false;
}

void DeviceControlButton::AnimEnd() {
    if (Charger) Charger->isChargingTextAnimEnd = true;
}

void DeviceControlButton::OnAnimEvent(std::string_view name) {
    if (name == "AnimEnd") AnimEnd();
}
