#include "game/ui/RestartButton.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_group.h"

void RestartButton::OnEnabled() { SetAlpha(1); }

void RestartButton::SetAlpha(float alpha) {
    _targetAlpha = alpha;
    if (_button) _button->interactable = alpha > 0;
}

void RestartButton::OnFrame() {
    if (!_group) return;
    // Ten times the frame's share of the way: a frame of 0.1 s or more lands on the target.
    const float t = std::min(10.0f * scene().time().deltaTime, 1.0f);
    _group->alpha = _group->alpha + (_targetAlpha - _group->alpha) * t;
}
