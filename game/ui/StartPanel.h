#pragma once
// The start screen's script. It publishes itself, keeps the start screen's tutorial stage
// counter in step with the store ("TutorialStage") and exposes the screen's coin flight.
// No flow of the game reads the stage counter; the lessons run on their own key.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class ClickManager;
class MoneyAnimation;
namespace TW::UI::Main {
class Panel;
}

class StartPanel : public engine::Component {
public:
    static StartPanel* Default() { return default_; }
    // Rewritten from the store each time a start panel comes to life: 7 with the tutorial
    // disabled (and stored so), 100 in memory only with debugGiveAll.
    static inline int32_t TutorialStage = 0;
    // One stage on, stored at once. Nothing in the game calls it.
    static void ProgressTutorial();

    // ---- Authored ------------------------------------------------------------------------------
    engine::Ref<MoneyAnimation> _moneyAnimation;
    MoneyAnimation* GetMoneyAnimation() const { return _moneyAnimation.get(); }
    // Nothing in the game reads it.
    int32_t CurrentPanel = -1;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    engine::Ref<TW::UI::Main::Panel> _panel;
    engine::Ref<ClickManager> clickManager;
    engine::Subscription showHandler, hideHandler;

    static inline StartPanel* default_ = nullptr;
};
