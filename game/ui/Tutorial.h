#pragma once
// The first-run tutorial, as far as the board needs it: the static entry points the buy
// button and the athletes call while the stored "Tutorial" is 0, and the flags they poll.
// The lessons' hint and banner come with the tutorial screen.
#include <cstdint>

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

    static void MoveToClick();
    static void StartTutorial();
    static void TutorialClick();
    static void Merged();
    // The first merge: the tutorial is over for good.
    static void EndTutorial();

    // Hides the banner.
    void OffText();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static inline Tutorial* default_ = nullptr;
};
