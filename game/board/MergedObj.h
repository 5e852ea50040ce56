#pragma once
// The athlete: a pooled object the player drags. Dropped on an athlete of the same level it
// merges into one of the next level on that athlete's seat; dropped on a free seat of an
// unlocked line it moves there; dropped anywhere else it jumps back to where it was picked up.
//
// Fields keep their declared order; the drag state is private to the drag itself.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AnimController;
class ParticleEmitter;
}  // namespace engine
class PoolContainer;
class GeneratorSeat;
class HandScript;

class MergedObj : public engine::Component {
private:
    // Athlete position minus the pointer's point on the drag plane, taken at the press.
    engine::Vec3 offset;
    // Where the athlete goes back to when dropped on nothing.
    engine::Vec3 startPoint;

public:
    engine::Ref<PoolContainer> poolContainer;
    // The seat the athlete sits on.
    engine::Ref<GeneratorSeat> seat;

private:
    // The free seat currently under the dragged athlete.
    engine::Ref<GeneratorSeat> newSeat;

public:
    // Counted from 1; authored per template.
    int32_t WalkerLevel = 1;

private:
    bool isDrag = false;
    bool isTriggered = false;
    bool isNewSeat = false;
    // The merge partner under the dragged athlete.
    engine::Ref<MergedObj> mergedObj;

public:
    bool isMaxLevel = false;
    // Also driven by the tap boost.
    engine::Ref<engine::AnimController> anim;

private:
    // World height while dragged.
    float holdPosY = 0;

public:
    // Plays when a bought athlete is placed.
    engine::Ref<engine::ParticleEmitter> SpawnParticle;

private:
    engine::Ref<HandScript> handScript;
    // The pointer has not left the athlete since the last release: a press is still a tap.
    bool isClick = true;

public:
    // Playing its appearance animation; cannot be moved or dropped until it ends.
    bool isSpawning = false;

private:
    // The pick-up sound is still due for this drag.
    bool isSelect = true;

public:
    // Animation event at the end of the appearance animation.
    void SpawnAnimEnd();

    // Read-only views of the drag state, for the driver and tests.
    bool IsDragging() const { return isDrag; }
    // The press has not left the athlete yet, so it still counts as a tap, not a carry.
    bool IsTap() const { return isClick; }
    engine::Vec3 StartPoint() const { return startPoint; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;
    void OnContactStay(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    void OnAnimEvent(std::string_view name) override;

    engine::Vec3 GetPointerPosition() const;
    void ShowPromoHand();
    // Ends the tutorial unconditionally; kept for authored events, nothing calls it.
    void TutorialChange();
    void Merge();
    void MoveToNewSeat();
    // Clears the drop candidates (free seat, merge partner) the contacts recorded.
    void ForgetDrop();
};
