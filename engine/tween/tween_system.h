#pragma once
// The scene system that runs tweens, and the pool their records live in.
//
// Game code talks to tweens through the handles and helpers of engine/tween/tween.h; this
// header is the machinery under them. Records are pooled process-wide and never move or
// get freed, so starting a tween in steady state allocates nothing, and a handle (an index
// and a generation) stays safe to use after its tween, its sequence or its scene is gone.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/inline_function.h"

namespace engine {

// What a loop does at its end: start over, or play back to the start.
enum class LoopType : uint8_t { Restart, Yoyo };
// Which clock drives a tween: the frame (after routines) or the fixed physics step.
enum class TweenUpdate : uint8_t { Frame, Physics };

class TweenSystem;

namespace tween_detail {

inline constexpr uint32_t kNone = 0xffffffffu;

enum class Kind : uint8_t { Value, Interval, Sequence };
enum class State : uint8_t { Free, Active, Dead };

// Reads the start value (begin = true) or writes the value at eased progress t.
using Driver = InlineFunction<void(bool begin, float t), 96>;
using Callback = InlineFunction<void(), 48>;

struct Record {
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    TweenUpdate update = TweenUpdate::Frame;
    bool realTime = false;
    bool begun = false;       // start value read (after the delay)
    bool fired = false;       // inside a sequence: completion ran in the current pass
    bool completing = false;  // its completion callback is running or has run
    uint8_t calling = 0;      // callbacks running now (kCallingUpdate / kCallingComplete)
    bool hasTarget = false;
    int32_t loops = 1;        // -1: endless
    int32_t pass = -1;        // sequences: the forward pass whose children's flags are current
    uint32_t bornIn = 0;      // the system's run in which it was created
    float duration = 0;       // one pass; a sequence's is the length of its layout
    float delay = 0;
    double elapsed = 0;       // on its own timeline, delay included
    double start = 0;         // inside a sequence: where it begins on the parent's timeline
    double lastStart = 0;     // sequences: where the last appended child begins (for Join)
    uint32_t prev = kNone, next = kNone;  // the system's list, or siblings in a sequence
    uint32_t parent = kNone, firstChild = kNone, lastChild = kNone;
    uint32_t nextFree = kNone;
    uint32_t killMark = 0;    // Tweens::KillAll's selection
    TweenSystem* system = nullptr;
    Ref<Tracked> target;
    Driver driver;
    Callback onUpdate;
    Callback onComplete;
};
inline constexpr uint8_t kCallingUpdate = 1;
inline constexpr uint8_t kCallingComplete = 2;

// The record behind a handle, or null when the handle is stale (finished, killed, its
// target destroyed, or its scene gone).
Record* Find(uint32_t index, uint32_t generation);
Record& At(uint32_t index);

}  // namespace tween_detail

class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    Scene& scene() const { return scene_; }

    // ---- Creating records (the helpers in tween.h wrap these) --------------------------
    uint32_t Create(tween_detail::Kind kind, float duration);

    // ---- Control -----------------------------------------------------------------------
    // Ends a tween or sequence. With `complete`, it first jumps to its end (the end of the
    // last loop; for endless loops, the end of the current forward pass), running the
    // callbacks it passes, then its completion callback.
    void Kill(uint32_t index, bool complete);
    // Kills every tween of this scene (without completing them).
    void KillAll();
    // Puts `child` into sequence `seq` at `at` seconds on the sequence's timeline. Returns
    // false (and logs why) when that cannot be done.
    bool Adopt(uint32_t seq, uint32_t child, double at);

    // Running tweens and sequences at the top level (children of sequences not counted).
    int ActiveCount() const { return count_; }

    // Records in the process-wide pool, in use or free. Steady state keeps this flat.
    static size_t PoolCapacity();

    // ---- Scene phases ------------------------------------------------------------------
    void OnPhysicsStep() override;
    void OnFrameEnd() override;
    // Before other systems of the phase: tweens place things, contacts and animation see them.
    int Order() const override { return -100; }

private:
    struct Busy;
    void Run(TweenUpdate mode);
    void Step(uint32_t i, double dt);
    bool Advance(uint32_t i, double from, double to);
    bool AdvanceValue(uint32_t i, double from, double to);
    bool AdvanceSequence(uint32_t i, double from, double to);
    bool RunPass(uint32_t i, int64_t pass, double a, double b);
    bool RunChildren(uint32_t i, double a, double b);
    void Complete(uint32_t i);
    void Release(uint32_t i);
    void Flush();
    void FreeSlot(uint32_t i, bool unlink);
    void LinkTop(uint32_t i);
    void UnlinkTop(uint32_t i);

    Scene& scene_;
    uint32_t head_ = tween_detail::kNone, tail_ = tween_detail::kNone;
    uint32_t cursor_ = tween_detail::kNone;
    uint32_t runs_ = 0;
    int count_ = 0;
    int busy_ = 0;
    std::vector<uint32_t> pendingFree_;
};

}  // namespace engine
