#pragma once
// The answer to a press that cannot act (BUY without the money, a locked line's sign or an
// upgrade out of reach): a soft "No" and a quick sideways shake of what was pressed, so the
// press reads as heard and refused. The shake moves a UI element by its anchored position and
// a world object by its local position, and adds only its own offset, so whatever else moves
// the object (the safe area, an animation) keeps working.
#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class PressShake : public engine::Component {
public:
    static constexpr float kDuration = 0.36f;    // seconds
    static constexpr float kShakes = 3;          // back-and-forths in that time
    static constexpr float kUiAmplitude = 16;    // reference pixels
    static constexpr float kWorldAmplitude = 0.1f;

    // Plays "No" and starts the shake on `pressed` (again from the start if it was shaking).
    static void Refuse(engine::SceneObject& pressed);

    bool Shaking() const { return elapsed_ < kDuration; }
    // How far the object stands off its place now.
    float Offset() const { return applied_; }

private:
    void OnFrame() override;
    void OnDisabled() override;
    void MoveBy(float dx);

    float elapsed_ = kDuration;
    float applied_ = 0;
};
