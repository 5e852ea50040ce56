#pragma once
// Shows how many frames the last real second had, in the UI text on its object. Real
// seconds: slow motion does not change what it counts.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

class FPSCounter : public engine::Component {
public:
    int Frames() const { return _frames; }

private:
    int _frames = 0;
    engine::Ref<engine::UiText> _text;

    engine::Routine ComputeFrames();

    void OnFirstFrame() override;
    void OnFrame() override { ++_frames; }
};
