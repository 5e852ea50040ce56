#pragma once
// While the player carries an athlete it rises off the board, leans a little towards the
// camera and swells, so the figure in the hand reads as picked up; the blob shadow stays on
// the ground under it and grows softer with the height. Set down, it settles back. Only the
// figure and its badge move: the athlete's own node, its trigger and its seat stay where the
// drag rules put them.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}
class MergedObj;

namespace content {

class CarryLift : public engine::Component {
public:
    engine::Ref<MergedObj> athlete;
    engine::Ref<engine::SceneObject> figure;  // the scaled model
    engine::Ref<engine::SceneObject> badge;
    float rest = 1.0f;        // the figure's scale on the seat
    float badgeY = 0;         // the badge's height on the seat

    static constexpr float kLift = 0.7f;      // world units above the hold height
    static constexpr float kSwell = 1.1f;     // size while carried, times the rest size
    static constexpr float kLean = -14.0f;    // degrees about x, the top towards the camera
    static constexpr float kRate = 14.0f;     // how fast it follows (per second)

    float Amount() const { return amount_; }  // 0 on the seat, 1 fully lifted

private:
    float amount_ = 0;

    void OnDisabled() override;
    void OnLateFrame() override;
    void Apply();
};

}  // namespace content
