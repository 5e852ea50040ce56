#pragma once
// A screen: a UI group that fades in and out, and tells its own scripts when it does.
//
//   ShowPanel()  activate -> onPanelShow -> alpha 0, takes input -> scale to 1 and alpha to 1
//                over AnimDuration()
//   HidePanel()  onPanelHide -> scale 1 at once, no more input -> alpha 1 to 0 over
//                AnimDuration() -> deactivate
//
// Both tweens use the tween library's default ease. The panel's first frame puts it in its
// authored starting pose: visible and taking input, or (with _hideOnStart) inactive and
// transparent; a panel that starts visible raises onPanelShow then.
//
// Panel scripts (the start, HUD and result screens) take the Panel on their own object at
// creation and subscribe to onPanelShow / onPanelHide; the handles they keep unsubscribe
// when the script is destroyed:
//
//   void OnCreate() override {
//       panel_ = Get<TW::UI::Main::Panel>();
//       onShow_ = panel_->onPanelShow.Subscribe([this] { OnShow(); });  // engine::Subscription
//   }
//
// A show that starts while a hide is still fading (or the other way round) takes over: the
// earlier fade is stopped, so a hide that ends late never switches off a panel shown since.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_group.h"

namespace TW::UI::Main {

class Panel : public engine::Component {
public:
    // Where a panel is in its show / hide cycle (the driver's dump reports it).
    enum class Phase { Hidden, Showing, Shown, Hiding };

    // ---- Authored -------------------------------------------------------------------------
    float _animDuration = 0.25f;
    float AnimDuration() const { return _animDuration; }
    // Whether the panel starts hidden (set before the scene's first frame).
    void SetHideOnStart(bool hide) {
        _hideOnStart = hide;
        phase_ = hide ? Phase::Hidden : Phase::Shown;
    }

    // ---- Events ----------------------------------------------------------------------------
    // Raised when the panel begins to show, and when it begins to hide.
    engine::Event<> onPanelShow;
    engine::Event<> onPanelHide;

    // ---- Showing and hiding ----------------------------------------------------------------
    virtual void ShowPanel();
    virtual void HidePanel();

    Phase CurrentPhase() const { return phase_; }
    // "shown", "showing", "hiding", "hidden".
    static std::string_view PhaseName(Phase p);

protected:
    bool _hideOnStart = false;
    engine::Ref<engine::UiGroup> _group;

    void OnCreate() override;
    // The before-first-frame step: the authored starting pose.
    void OnFirstFrame() override;

private:
    void StopFade();
    engine::Tween FadeGroup(float to);

    Phase phase_ = Phase::Shown;
    engine::Tween scaleTween_;
    engine::Tween fadeTween_;
};

}  // namespace TW::UI::Main
