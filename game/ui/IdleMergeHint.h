#pragma once
// A nudge for a player who has stopped: when two equal athletes could merge and nothing has
// been pressed for a few seconds, the swiping hand shows the pair, from the later seat onto
// the earlier one. It stays until the next press, which also starts the wait again; it
// waits while the first-run lessons run (they carry their own merge hint), while the first
// full car's hand is up and while anything covers the play screen.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/HintSpace.h"

class MergedObj;
class SendHint;

class IdleMergeHint : public engine::Component {
public:
    // The first swipe a player sees starts four and a half seconds after the last press:
    // long enough that a player who is thinking is left alone, short enough that one who is
    // stuck is not left waiting. The swiping hand's first pass is a quiet one (it dips and
    // fades at the start, FloatingHandSwiping), so the hand comes up that much earlier.
    static constexpr float kIdleSeconds = 4.5f;
    static constexpr float kQuietPass = 2.0f;
    static constexpr float kShowAfter = kIdleSeconds - kQuietPass;

    // ---- Authored ------------------------------------------------------------------------------
    // The swiping hand: shown with the hint.
    engine::Ref<engine::SceneObject> Hand;
    // The first full car's hand: one hand at a time, and sending that car comes first.
    engine::Ref<SendHint> SendHand;

    // ---- State -------------------------------------------------------------------------------------
    bool Shown() const { return from && to; }
    // The pair shown: the athlete the swipe starts on, and the one it ends on (null when hidden).
    const MergedObj* From() const { return from.get(); }
    const MergedObj* To() const { return to.get(); }
    // Where the swipe runs, a little above the two heads; false while hidden.
    bool Ends(engine::Vec3& start, engine::Vec3& end) const;
    // Seconds since the last press.
    float Idle() const { return idle; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    // The first two athletes of one level on the board that can merge, in board order.
    bool FindPair(engine::Ref<MergedObj>& later, engine::Ref<MergedObj>& earlier) const;
    void Hide();

    HintSpace space;
    float idle = 0;
    engine::Ref<MergedObj> from;
    engine::Ref<MergedObj> to;
};
