/*
 * Decides afresh each frame whether the tapping hand shows, from the charger, the stored
 * progression, the lessons and the screen space. No result is carried over between frames; the
 * hand's own active flag is the only record of what is shown.
 */
#include "game/ui/SendHint.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "game/board/LevelSettings.h"
#include "game/charging/Charger.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIManager.h"

namespace {

// The car on the charger is full and the control asks for the tap that sends it.
bool CarWaiting() {
    const LevelSettings* level = LevelSettings::Default();
    const Charger* charger = level ? level->CurrentCharger.get() : nullptr;
    // EndCharging alone is not enough: the control must also be in one of its two completion
    // states.
    if (!charger || !charger->EndCharging || !charger->ChargingText) return false;
    const engine::AnimController& control = *charger->ChargingText;
    return control.IsInState("CompleteIn") || control.IsInState("Complete");
}

// One of the first-run lessons points somewhere right now.
bool LessonHintUp() {
    const auto* ui = TW::UI::Main::UIManager::Default();
    if (!ui || ui->CurentState() != TW::UI::Main::UIState::Tutorial) return false;
    return Tutorial::anim && Tutorial::anim->object().ActiveInScene() && !Tutorial::anim->IsInState("Done");
}

}  // namespace

bool SendHint::FirstCar() {
    if (!GameStore::InUse()) return false;
    return GameStore::ReadInt(PrefKeys::CarLevel) == 0 && GameStore::ReadInt(PrefKeys::CarLevelCount) == 0 &&
           GameStore::ReadInt(PrefKeys::LocationLevel) == 0;
}

void SendHint::OnFirstFrame() { Show(false); }

// The cheap charger test comes first, so the store is read only while a car waits, and the space
// test runs last.
void SendHint::OnFrame() { Show(CarWaiting() && FirstCar() && !LessonHintUp() && space.Clear(scene())); }

void SendHint::Show(bool on) {
    if (Hand && Hand->ActiveSelf() != on) Hand->SetActive(on);
}
