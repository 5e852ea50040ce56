/*
 * Steers the hand image from pointer input, either by easing it toward a target or by running a
 * tap sequence. OnFrame updates the target and trail first, then starts a gesture on a tap, and
 * follows the target only while no gesture runs. _clickSeq is the switch between the two modes, so
 * its completion must clear it.
 */
#include "game/ui/TutorialHand.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/core/time.h"

namespace {

engine::Vec2 Xy(engine::Vec3 v) { return {v.x, v.y}; }

// A tap without movement: the pointer is back where it went down.
bool SamePoint(engine::Vec2 a, engine::Vec2 b) {
    // Compares squares, so 1e-10 means a distance under 0.00001 units.
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

void TutorialHand::OnFirstFrame() {
    // The target starts at the hand itself, so it stays put until the pointer is first held.
    if (_handImage) _targetPosition = Xy(_handImage->node().Position());
}

// Needs _handImage set; OnFrame checks it before calling.
void TutorialHand::SpawnTrail() {
    if (_trailTemplate.empty()) return;
    engine::SceneObject& mark = scene().Instantiate(_trailTemplate, _trailHolder.get());
    mark.node().SetPosition(_handImage->node().Position());
    if (auto* img = mark.Get<engine::Image>()) engine::Tweens::Fade(*img, 0.0f, _trailLifeTime);
    engine::Ref<engine::SceneObject> ref(&mark);
    Invoke(
        [this, ref] {
            // The mark may already be gone when the delay ends, for instance with its holder.
            if (ref) scene().Destroy(*ref);
        },
        _trailLifeTime);
}

void TutorialHand::OnFrame() {
    if (!_handImage) return;
    const engine::InputSystem& input = scene().System<engine::InputSystem>();
    const engine::Vec2 pointer = input.PointerPosition();
    engine::Node& hand = _handImage->node();

    if (input.PointerHeld()) _targetPosition = pointer;
    if (_useTrail) {
        // Adds the gap between hand and target each frame, not the path travelled. With a spacing
        // of 40 and a steady gap of 15 the sum goes 15, 30, 45, so the third frame leaves a mark
        // and the count restarts at 0.
        _distance += Distance(Xy(hand.Position()), _targetPosition);
        if (_distance >= _trailSpawnDistance) {
            _distance = 0;
            SpawnTrail();
        }
    }
    if (input.PointerDown()) _clickPosition = pointer;
    if (input.PointerUp() && SamePoint(pointer, _clickPosition) && !_clickSeq) {
        _clickSeq = engine::Tweens::NewSequence(scene())
                        .Append(engine::Tweens::Move(hand, {pointer.x, pointer.y, 0}, _clickMoveTime)
                                    .SetEase(engine::Ease::OutCubic))
                        .Append(engine::Tweens::Scale(hand, {0.5f, 0.5f, 0.5f}, 0.25f).SetEase(engine::Ease::InOutCubic))
                        .Append(engine::Tweens::Scale(hand, {1, 1, 1}, 0.25f).SetEase(engine::Ease::OutBack))
                        .SetTarget(*this)
                        .OnComplete([this, pointer] {
                            _clickSeq = {};
                            // Keeps the hand at the tap when following resumes, instead of
                            // returning to an older target.
                            _targetPosition = pointer;
                        });
        return;
    }
    if (_clickSeq) return;
    if (SamePoint(pointer, _clickPosition)) return;

    const float dt = time().deltaTime;
    // The share of the gap closed this frame: at 0.02 s it is 0.3, so a gap of 100 shrinks to 70.
    // The clamp makes frames longer than 1/15 s land on the target instead of overshooting.
    const float c = std::clamp(dt * 15.0f, 0.0f, 1.0f);
    const engine::Vec3 at = hand.Position();
    const engine::Vec2 next{at.x + (_targetPosition.x - at.x) * c, at.y + (_targetPosition.y - at.y) * c};
    hand.SetPosition({next.x, next.y, 0});
    const bool pressedOnTarget = Distance(next, _targetPosition) <= 10.0f && input.PointerHeld();
    const engine::Vec3 want = pressedOnTarget ? engine::Vec3{0.6f, 0.6f, 0.6f} : engine::Vec3{1, 1, 1};
    const float k = std::clamp(dt * 5.0f, 0.0f, 1.0f);
    hand.SetLocalScale(engine::Lerp(hand.LocalScale(), want, k));
}
