#pragma once
// The end-of-level showcase: the title pops in, then the picture, with a shine turning
// slowly behind them, and then the next button shows.
//
//   0                    shine fades to white at 0.2 alpha (0.5 s)
//   AnimDuration         title grows 0 -> 1 (1 s, OutElastic), then pulses to 1.2 and back
//                        (3 s each way, InOutQuad) for as long as the screen is up
//   AnimDuration + 1     picture grows 0 -> 1 (2 s, OutElastic)
//   AnimDuration + 3     next button clickable at scale 1; its text fades in (0.25 s)
//
// Nothing in this game sets the win flag, so the screen is not reached in play.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class Image;
class RawImage;
class UiText;
}  // namespace engine
namespace TW::UI::Main {
class Panel;
}

class ShowcasePanel : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------------
    bool isForBonus = false;
    engine::Ref<engine::Button> _nextButton;
    // Hidden and made non-interactive with the others; they take no click.
    engine::Ref<engine::Button> _bonusButton;
    engine::Ref<engine::Button> _skipButton;
    engine::Ref<engine::UiText> _continueText;
    engine::Ref<engine::RawImage> _showcase;
    engine::Ref<engine::Image> _shineEffect;
    // The placeholder picture, off once the showcase is set.
    engine::Ref<engine::Image> _unknow;
    // Its children are cleared at each show.
    engine::Ref<engine::SceneObject> objectHolder;
    engine::Ref<engine::UiText> _noThanksButton;
    engine::Ref<engine::UiText> _titel;

    void Showcase();
    void SetModel();
    void SetBonusModel();
    void HideButtons();
    void ShowButton();
    void OnNextButtonClick();

    // Degrees a second the shine turns.
    static constexpr float kShineSpeed = 90.0f;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnHide();
    void StopTitlePulse();

    engine::Ref<TW::UI::Main::Panel> _panel;
    engine::Sequence _animTween;
    engine::Tween _shineEffectTween;
    // Kept so that a later show or hide stops it: two pulses would fight over the title.
    engine::Tween titlePulse;
    engine::Subscription showHandler, hideHandler, nextClick;
};
