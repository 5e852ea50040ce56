/*
 * Starts one yoyo scale tween at the first frame, with -1 loops meaning endless.
 */
#include "game/ambient/PulseAnim.h"

#include "engine/tween/tween.h"

void PulseAnim::OnFirstFrame() {
    engine::Tweens::Scale(node(), 1.2f, 3.0f).SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
}
