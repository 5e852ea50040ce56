/*
 * Every real second a routine writes the frame tally to the label, zeroes it and starts itself
 * again.
 */
#include "game/ambient/FPSCounter.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"

void FPSCounter::OnFirstFrame() {
    _text = Get<engine::UiText>();
    StartRoutine(ComputeFrames());
}

engine::Routine FPSCounter::ComputeFrames() {
    co_await engine::WaitReal(1.0f);
    if (_text) _text->text = std::to_string(_frames);
    _frames = 0;
    StartRoutine(ComputeFrames());
}
