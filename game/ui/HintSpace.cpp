/*
 * Answers whether a hint may appear by ruling out each blocking screen in turn. The screens are
 * looked up on the first call made after loading and kept in the object; one that was not found
 * blocks nothing.
 */
#include "game/ui/HintSpace.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "game/collection/NewCar.h"
#include "game/ui/IdleResults.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"

bool HintSpace::Clear(engine::Scene& scene) {
    const auto* ui = TW::UI::Main::UIManager::Default();
    if (!ui || ui->CurentState() == TW::UI::Main::UIState::Loading) return false;
    if (!looked) {
        looked = true;
        settings = scene.Find<SettingsPanel>(true);
        idle = scene.Find<IdleResults>(true);
        reveal = scene.Find<NewCar>(true);
    }
    if (settings && settings->IsOpen()) return false;
    if (idle && idle->IsOpen()) return false;
    if (reveal) {
        if (reveal->ClaimObj && reveal->ClaimObj->ActiveInScene()) return false;
        const engine::AnimController* transit = reveal->Transit.get();
        // A transit without a graph has no state to wait for, so it does not block.
        if (transit && transit->Graph() && !transit->IsInState("Opened")) return false;
    }
    return true;
}
