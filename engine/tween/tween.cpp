/*
 * Implements the calls on tween handles, the building of sequences and the factories that start
 * tweens, all working on pooled records. A handle is an index and a generation; calls look the
 * record up through Get() and do nothing when it is stale. Factories create a record in the
 * scene's TweenSystem and return a handle, and chained setters then edit that record. Sequence
 * calls work out a start time and hand the child to Adopt. Loops and delay must be set before a
 * tween joins a sequence, because they are locked afterwards.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::Record;

namespace {
// Inside a sequence a tween's timing is part of the sequence's layout.
bool TimingLocked(const Record& r, const char* what) {
    if (r.parent == tween_detail::kNone) return false;
    LogWarning(std::string("tween: ") + what + " of a tween inside a sequence cannot change");
    return true;
}

// NaN fails the comparison and infinity fails isfinite, so both become 0, as negative values do.
// One bad number would otherwise spoil the sums that place later children in a sequence.
float Seconds(float s, const char* what) {
    if (s >= 0 && std::isfinite(s)) return s;
    LogWarning(std::string("tween: ") + what + " " + std::to_string(s) + " is not a length of time; using 0");
    return 0;
}

// Whether `added` may go into `s`: `s` must be a live sequence, `added` a live tween.
bool CanAddToSequence(const Record* s, const Record* added) {
    // A stale sequence is ignored without a warning, while a dead child is reported below.
    if (!s || s->kind != Kind::Sequence) return false;
    if (!added) {
        LogWarning("tween: cannot add a finished or killed tween to a sequence");
        return false;
    }
    return true;
}
}  // namespace

// ---- Handles ------------------------------------------------------------------------------------
bool TweenHandle::IsActive() const { return Get() != nullptr; }

void TweenHandle::Kill(bool complete) const {
    if (Record* r = Get()) r->system->Kill(index_, complete);
}

float TweenHandle::Duration() const {
    Record* r = Get();
    return r ? r->duration : 0.0f;
}

float TweenHandle::Elapsed() const {
    Record* r = Get();
    return r ? float(r->elapsed) : 0.0f;
}

void TweenHandle::DoSetLoops(int loops, LoopType type) const {
    Record* r = Get();
    if (!r || TimingLocked(*r, "the loops")) return;
    if (loops == 0) {
        loops = 1;  // "no loops": play once
    } else if (loops < -1) {
        LogWarning("tween: loops " + std::to_string(loops) + " is not a count; looping endlessly (-1)");
        loops = -1;
    }
    r->loops = loops;
    r->loopType = type;
}

void TweenHandle::DoSetDelay(float seconds) const {
    Record* r = Get();
    if (!r || TimingLocked(*r, "the delay")) return;
    r->delay = Seconds(seconds, "delay");
}

void TweenHandle::DoSetUpdate(TweenUpdate mode) const {
    if (Record* r = Get()) r->update = mode;
}

void TweenHandle::DoSetRealTime(bool on) const {
    if (Record* r = Get()) r->realTime = on;
}

void TweenHandle::DoSetTarget(Tracked* target) const {
    if (Record* r = Get()) {
        r->target = target;
        // Records that a target was given; KillAll checks this flag before it compares the
        // pointer.
        r->hasTarget = target != nullptr;
    }
}

// Not locked inside a sequence, since the curve changes the values but not the length.
Tween Tween::SetEase(Ease e) const {
    if (Record* r = Get()) r->ease = e;
    return *this;
}

// ---- Sequences ------------------------------------------------------------------------------------
Sequence Sequence::Append(const TweenHandle& t) const {
    Record* s = Get();
    // The current duration is the start time: after AppendInterval(2) on a new sequence, the next
    // appended tween starts at 2.
    if (CanAddToSequence(s, t.Get())) s->system->Adopt(index_, t.index_, s->duration);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    Record* s = Get();
    // A sequence that is itself inside another cannot grow, because its parent has already laid it
    // out.
    if (!s || s->kind != Kind::Sequence || TimingLocked(*s, "the length")) return *this;
    // lastStart is left alone, so a Join after a pause lines up with the tween before the pause,
    // not with the end of it.
    s->duration += Seconds(seconds, "interval");
    return *this;
}

Sequence Sequence::Join(const TweenHandle& t) const {
    Record* s = Get();
    if (CanAddToSequence(s, t.Get())) s->system->Adopt(index_, t.index_, s->lastStart);
    return *this;
}

Sequence Sequence::Insert(float seconds, const TweenHandle& t) const {
    Record* s = Get();
    if (CanAddToSequence(s, t.Get())) s->system->Adopt(index_, t.index_, Seconds(seconds, "insert time"));
    return *this;
}

// ---- Starting tweens --------------------------------------------------------------------------------
Tween Tweens::Make(TweenSystem& sys, Kind kind, float duration, Tracked* target) {
    uint32_t i = sys.Create(kind, duration);
    // Read the generation after Create, so that the handle matches this use of the slot.
    Tween t(i, tween_detail::At(i).generation);
    if (target) t.SetTarget(*target);
    return t;
}

Tween Tweens::Interval(Scene& scene, float seconds) {
    return Make(scene.System<TweenSystem>(), Kind::Interval, seconds, nullptr);
}

Sequence Tweens::NewSequence(Scene& scene) {
    Tween t = Make(scene.System<TweenSystem>(), Kind::Sequence, 0, nullptr);
    // Same record under another handle type: index and generation carry over, and the length of 0
    // grows as children and pauses are added.
    return Sequence(t.index_, t.gen_);
}

// The lambdas hold a raw Node pointer, as in the other node helpers. The tween targets the node's
// object and so ends with it; replacing the target through SetTarget removes that tie.
Tween Tweens::Move(Node& node, Vec3 end, float duration) {
    Node* n = &node;
    return To(node.object(), [n] { return n->Position(); }, [n](Vec3 v) { n->SetPosition(v); }, end, duration);
}

Tween Tweens::MoveLocal(Node& node, Vec3 end, float duration) {
    Node* n = &node;
    return To(node.object(), [n] { return n->LocalPosition(); }, [n](Vec3 v) { n->SetLocalPosition(v); }, end,
              duration);
}

Tween Tweens::Scale(Node& node, Vec3 end, float duration) {
    Node* n = &node;
    return To(node.object(), [n] { return n->LocalScale(); }, [n](Vec3 v) { n->SetLocalScale(v); }, end, duration);
}

Tween Tweens::Scale(Node& node, float uniform, float duration) {
    return Scale(node, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tweens::Rotate(Node& node, Vec3 eulerDegrees, float duration) {
    Node* n = &node;
    return To(node.object(), [n] { return n->Rotation(); }, [n](Quat q) { n->SetRotation(q); },
              Quat::Euler(eulerDegrees), duration);
}

Tween Tweens::RotateLocal(Node& node, Vec3 eulerDegrees, float duration) {
    return RotateLocal(node, Quat::Euler(eulerDegrees), duration);
}

Tween Tweens::RotateLocal(Node& node, Quat end, float duration) {
    Node* n = &node;
    return To(node.object(), [n] { return n->LocalRotation(); }, [n](Quat q) { n->SetLocalRotation(q); }, end,
              duration);
}

// Scales the angles by the progress and rebuilds the offset from the start rotation on each
// update, instead of interpolating between two quaternions. A turn of 720 degrees is thus at 360
// when p is 0.5, while a blend towards the end rotation would see no turn at all. The begin call
// has to come first, as it captures `from`.
Tween Tweens::RotateLocalBy(Node& node, Vec3 eulerDegrees, float duration) {
    Tween t = Make(node.object().scene().System<TweenSystem>(), Kind::Value, duration, &node.object());
    Node* n = &node;
    tween_detail::At(t.index_).driver.Emplace([n, eulerDegrees, from = Quat{}](bool begin, float p) mutable {
        if (begin) from = n->LocalRotation();
        else n->SetLocalRotation(from * Quat::Euler(eulerDegrees * p));
    });
    return t;
}

// Scans the whole pool, whichever scene a record belongs to, so the cost follows the pool's
// capacity rather than the number of matching tweens.
int Tweens::KillAll(Tracked& target, bool complete) {
    // Mark first, then kill: tweens that completion callbacks start meanwhile are new
    // and stay, wherever in the pool they land.
    static uint32_t epoch = 0;
    const uint32_t mark = ++epoch;
    const uint32_t n = uint32_t(TweenSystem::PoolCapacity());
    for (uint32_t i = 0; i < n; ++i) {
        Record& r = tween_detail::At(i);
        if (r.state == tween_detail::State::Active && r.hasTarget && r.target.get() == &target) r.killMark = mark;
    }
    int killed = 0;
    for (uint32_t i = 0; i < n; ++i) {
        Record& r = tween_detail::At(i);
        // The state is checked again because an earlier Kill in this loop may have ended this
        // record too, for instance as the child of a sequence. Such records are not counted.
        if (r.state != tween_detail::State::Active || r.killMark != mark) continue;
        r.system->Kill(i, complete);
        ++killed;
    }
    return killed;
}

void Tweens::KillAll(Scene& scene) {
    if (auto* s = scene.FindSystem<TweenSystem>()) s->KillAll();
}

int Tweens::ActiveCount(Scene& scene) {
    // Null when the scene has no tween system, which counts as no active tweens.
    auto* s = scene.FindSystem<TweenSystem>();
    return s ? s->ActiveCount() : 0;
}

}  // namespace engine
