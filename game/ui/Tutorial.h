#pragma once
// The first-run tutorial: buy an athlete, tap the station, buy again, merge. The buy button
// and the athletes raise the board's lesson signals while the stored "Tutorial" is 0, and
// the static entry points below answer them (game/board/LessonSignals.h); the
// controller on the tutorial's own object carries the hint between the lessons on the
// triggers below, and its clips' events show the banner ("OnBuyText", "OnClickText",
// "OnMergeText", "OffText"):
//
//   entry (buy) --MoveToClick--> tap --EndFirstStep--> buy again --TutorialClick--> merge
//   merge --Merged--> the tutorial's object switches off; the first merge ends it for good
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimController;
class UiText;
}  // namespace engine

class Tutorial : public engine::Component {
public:
    static Tutorial* Default() { return default_; }
    // The controller on the tutorial's own object, published before the first frame.
    static inline engine::Ref<engine::AnimController> anim;
    // Purchases counted by the flow in this run: 0, 1 or 2. Never stored.
    static inline int32_t BuyNum = 0;

    // The banner: a backdrop and its text.
    engine::Ref<engine::SceneObject> BackGround;
    engine::Ref<engine::UiText> Text;
    // Set when the merge lesson begins: a press on an athlete dismisses the hint.
    bool isMergeAvailabe = false;
    // Set when the tap lesson begins: the buy button calls StartTutorial once it can buy.
    bool isBuyAvailable = false;

    // The buy button can buy: in the tap lesson, the hint moves on to buying again.
    static void BuyPossible();
    // A purchase: the first sends the hint to the station, the second to the merge.
    static void Bought();
    static void MoveToClick();
    static void StartTutorial();
    static void TutorialClick();
    static void Merged();
    // The first merge: the tutorial is over for good.
    static void EndTutorial();

    // Banner texts.
    static constexpr const char* BUY = "BUY A NEW ATHLETE!";
    static constexpr const char* CLICK = "CLICK TO EARN FASTER!";
    static constexpr const char* MERGE = "MERGE TO EARN MORE!";

    // The banner with each text, and without.
    void OnBuyText() { ShowText(BUY); }
    void OnClickText() { ShowText(CLICK); }
    void OnMergeText() { ShowText(MERGE); }
    void OffText();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnAnimEvent(std::string_view name) override;
    void ShowText(const char* text);

    static inline Tutorial* default_ = nullptr;
};
