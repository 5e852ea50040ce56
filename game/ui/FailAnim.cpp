#include "game/ui/FailAnim.h"

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/levels/LevelManager.h"
#include "game/ui/LevelSteps.h"
#include "game/ui/LevelTransitionEffect.h"
#include "game/ui/Panel.h"

void FailAnim::OnCreate() {
    if (auto* panel = Get<TW::UI::Main::Panel>()) showHandler = panel->onPanelShow.Subscribe([this] { WinAnimRoutine(); });
}

void FailAnim::WinAnimRoutine() {
    // A timer rather than a routine of this object: the hidden panel switches its object off
    // after its fade, and that must not cut the wait short.
    engine::Tweens::Interval(scene(), kDelay).SetTarget(*this).OnComplete([] {
        if (LevelManager* levels = LevelManager::Default()) levels->isWin = false;
        if (LevelTransitionEffect* effect = LevelTransitionEffect::Default())
            effect->DoTransition(TW::UI::Main::NextLevelStep);
    });
}
