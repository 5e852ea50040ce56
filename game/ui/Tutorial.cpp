/*
 * Runs the first-run lessons as a chain of board signals. Static handlers act on the current
 * instance and the shared controller, while BuyNum and the two availability flags keep the steps
 * in order: first purchase, can buy, second purchase, pick-up, merge.
 */
#include "game/ui/Tutorial.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/board/LessonSignals.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/ui/UIManager.h"

namespace {
// A fresh process has counted no lesson purchase and knows no hint animation.
const bool kProcessReset = engine::OnProcessReset([] {
    Tutorial::BuyNum = 0;
    Tutorial::anim = nullptr;
});

// The lessons follow the board for the whole run: they act only while they run, which the
// board checks before it raises a signal.
const bool kListens = [] {
    // Detached subscriptions have no owner to end them, so the handlers can run when no tutorial
    // exists and must allow for that.
    LessonSignals::CanBuy().Subscribe([] { Tutorial::BuyPossible(); }).Detach();
    LessonSignals::Bought().Subscribe([] { Tutorial::Bought(); }).Detach();
    // The names are one step apart: picking up an athlete runs Merged, which only dismisses the
    // hint, and the actual merge runs EndTutorial.
    LessonSignals::PickedUp().Subscribe([] { Tutorial::Merged(); }).Detach();
    LessonSignals::Merged().Subscribe([] { Tutorial::EndTutorial(); }).Detach();
    return true;
}();
}  // namespace

void Tutorial::OnCreate() { default_ = this; }

void Tutorial::OnFirstFrame() { anim = Get<engine::AnimController>(); }

void Tutorial::OnDestroyed() {
    // An instance that has since been replaced must not clear its successor's registration.
    if (default_ == this) default_ = nullptr;
}

void Tutorial::BuyPossible() {
    if (default_ && default_->isBuyAvailable) {
        // Cleared first, so repeated can-buy signals advance the lesson once; MoveToClick arms it
        // again.
        default_->isBuyAvailable = false;
        StartTutorial();
    }
}

void Tutorial::Bought() {
    // BuyNum goes 0, 1, 2 and stays there, so a third purchase changes nothing.
    if (BuyNum == 0) {
        MoveToClick();
        BuyNum = 1;
    } else if (BuyNum == 1) {
        TutorialClick();
        BuyNum = 2;
    }
}

void Tutorial::MoveToClick() {
    if (!default_) return;
    default_->OffText();
    if (anim) anim->SetTrigger("MoveToClick");
    default_->isBuyAvailable = true;
}

void Tutorial::StartTutorial() {
    if (!anim) return;
    anim->SetTrigger("EndFirstStep");
    // The hint goes back from the charger to its place over the buy button.
    anim->node().SetLocalPosition({0, 0, 0});
}

void Tutorial::TutorialClick() {
    if (!default_) return;
    default_->OffText();
    if (anim) anim->SetTrigger("TutorialClick");
    default_->isMergeAvailabe = true;
}

void Tutorial::Merged() {
    if (!default_ || !default_->isMergeAvailabe) return;
    if (anim) {
        anim->SetTrigger("Merged");
        anim->object().SetActive(false);
    }
}

void Tutorial::EndTutorial() {
    // The stored 1 is written even without a UI manager, so the finish is kept whether or not the
    // screen can switch.
    GameStore::WriteInt(PrefKeys::Tutorial, 1);
    if (auto* ui = TW::UI::Main::UIManager::Default()) ui->SetCurentState(TW::UI::Main::UIState::Start);
}

void Tutorial::OnAnimEvent(std::string_view name) {
    // Event names that match none of these are ignored.
    if (name == "OnBuyText") OnBuyText();
    else if (name == "OnClickText") OnClickText();
    else if (name == "OnMergeText") OnMergeText();
    else if (name == "OffText") OffText();
}

void Tutorial::ShowText(const char* text) {
    if (BackGround) BackGround->SetActive(true);
    if (Text) {
        Text->object().SetActive(true);
        Text->text = text;
    }
}

void Tutorial::OffText() {
    if (Text) Text->object().SetActive(false);
    if (BackGround) BackGround->SetActive(false);
}
