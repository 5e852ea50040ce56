/*
 * Offsets the arrow from its first-frame position instead of its current one, so the bobbing never
 * drifts.
 */
#include "game/ui/TutorialArrow.h"

#include <cmath>

#include "engine/core/time.h"

void TutorialArrow::OnFirstFrame() {
    if (RT) _startPosition = RT->AnchoredPosition();
}

void TutorialArrow::OnFrame() {
    if (!RT) return;
    const float t = float(time().time);
    RT->SetAnchoredPosition({_startPosition.x, _startPosition.y - 10.0f * std::sin(2.0f * t)});
}
