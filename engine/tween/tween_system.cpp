#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {
namespace tween_detail {

// ---- The pool: chunks of records that never move --------------------------------------------
namespace {
constexpr uint32_t kChunkBits = 8;
constexpr uint32_t kChunkSize = 1u << kChunkBits;

struct Pool {
    std::vector<std::unique_ptr<Record[]>> chunks;
    uint32_t freeHead = kNone;
    uint32_t capacity = 0;
};

// Never destroyed: handles may be used from static destructors, after every scene is gone.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

uint32_t Allocate() {
    Pool& p = ThePool();
    if (p.freeHead == kNone) {
        p.chunks.push_back(std::make_unique<Record[]>(kChunkSize));
        uint32_t base = p.capacity;
        p.capacity += kChunkSize;
        // Lowest index first, so a fresh chunk hands out records in order.
        for (uint32_t j = kChunkSize; j-- > 0;) {
            p.chunks.back()[j].nextFree = p.freeHead;
            p.freeHead = base + j;
        }
    }
    uint32_t i = p.freeHead;
    p.freeHead = At(i).nextFree;
    At(i).nextFree = kNone;
    return i;
}

// Back to the free list with everything cleared but the generation.
void Recycle(uint32_t i) {
    Record& r = At(i);
    r.driver.Reset();
    r.onUpdate.Reset();
    r.onComplete.Reset();
    r.target = nullptr;
    const uint32_t gen = r.generation;
    r.state = State::Free;
    r.kind = Kind::Value;
    r.ease = kDefaultEase;
    r.loopType = LoopType::Restart;
    r.update = TweenUpdate::Frame;
    r.realTime = r.begun = r.fired = r.completing = r.hasTarget = false;
    r.calling = 0;
    r.loops = 1;
    r.pass = -1;
    r.bornIn = 0;
    r.killMark = 0;
    r.duration = r.delay = 0;
    r.elapsed = r.start = r.lastStart = 0;
    r.prev = r.next = r.parent = r.firstChild = r.lastChild = kNone;
    r.system = nullptr;
    r.generation = gen;
    Pool& p = ThePool();
    r.nextFree = p.freeHead;
    p.freeHead = i;
}
}  // namespace

Record& At(uint32_t index) { return ThePool().chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }

Record* Find(uint32_t index, uint32_t generation) {
    if (index >= ThePool().capacity) return nullptr;
    Record& r = At(index);
    if (r.generation != generation || r.state != State::Active) return nullptr;
    if (r.hasTarget && !r.target) return nullptr;  // dies at its next update
    return &r;
}

}  // namespace tween_detail

using namespace tween_detail;

namespace {

// Frame times are floats summed in doubles: a tween this close to its end has reached it,
// rather than completing a frame late on rounding noise.
constexpr double kEndSlack = 1e-6;

// Zero-length tweens play once: endless passes of nothing would never end a frame.
int LoopsOf(const Record& r) { return r.duration > 0 ? r.loops : 1; }

// Length on its own timeline, delay included (finite loops only).
double SpanOf(const Record& r) { return double(r.delay) + double(r.duration) * LoopsOf(r); }

bool Alive(uint32_t i, uint32_t gen) {
    const Record& r = At(i);
    return r.generation == gen && r.state == State::Active;
}

// Linear progress of a value tween at `u` seconds past its delay, loops and yoyo applied.
float Progress(const Record& r, double u) {
    const int loops = LoopsOf(r);
    int64_t pass = 0;
    double frac = 1;
    if (r.duration > 0) {
        double q = std::max(u, 0.0) / r.duration;
        pass = int64_t(std::floor(q));
        frac = q - double(pass);
        if (loops > 0 && pass >= loops) {
            pass = loops - 1;
            frac = 1;
        }
    } else {
        pass = loops - 1;
    }
    if (r.loopType == LoopType::Yoyo && (pass & 1)) frac = 1 - frac;
    return float(frac);
}

// User code runs guarded, as component hooks do: an error is logged and tweens go on.
template <class F>
void Guarded(F&& f) {
    GuardedCall(f, "tween callback: unknown error", "tween callback: ");
}

// Runs one of a record's callbacks; false if the record died in it.
bool Call(uint32_t i, Callback Record::*slot, uint8_t flag) {
    Record& r = At(i);
    const uint32_t gen = r.generation;
    if (!(r.*slot)) return true;
    r.calling |= flag;
    Guarded([&] { (r.*slot)(); });
    r.calling &= uint8_t(~flag);  // the record stays in place until the system flushes
    return Alive(i, gen);
}

bool Drive(uint32_t i, bool begin, float t) {
    Record& r = At(i);
    const uint32_t gen = r.generation;
    if (!r.driver) return true;
    Guarded([&] { r.driver(begin, t); });
    return Alive(i, gen);
}

void MarkDead(uint32_t i) {
    Record& r = At(i);
    if (r.state != State::Active) return;
    r.state = State::Dead;
    ++r.generation;
    for (uint32_t c = r.firstChild; c != kNone; c = At(c).next) MarkDead(c);
}

}  // namespace

// Frees wait until no tween code is on the stack, so links walked by a loop stay valid
// while callbacks kill, create or nest tweens.
struct TweenSystem::Busy {
    TweenSystem& s;
    explicit Busy(TweenSystem& sys) : s(sys) { ++s.busy_; }
    ~Busy() {
        if (--s.busy_ == 0) s.Flush();
    }
};

TweenSystem::TweenSystem(Scene& scene) : scene_(scene) {}

TweenSystem::~TweenSystem() { KillAll(); }

size_t TweenSystem::PoolCapacity() { return ThePool().capacity; }

// ---- Records ----------------------------------------------------------------------------------
uint32_t TweenSystem::Create(Kind kind, float duration) {
    if (!(duration >= 0) || !std::isfinite(duration)) {
        LogWarning("tween: duration " + std::to_string(duration) + " is not a length of time; using 0");
        duration = 0;
    }
    uint32_t i = Allocate();
    Record& r = At(i);
    r.state = State::Active;
    r.kind = kind;
    r.duration = duration;
    r.system = this;
    r.bornIn = runs_;
    LinkTop(i);
    ++count_;
    return i;
}

void TweenSystem::LinkTop(uint32_t i) {
    Record& r = At(i);
    r.prev = tail_;
    r.next = kNone;
    if (tail_ != kNone) At(tail_).next = i; else head_ = i;
    tail_ = i;
}

void TweenSystem::UnlinkTop(uint32_t i) {
    Record& r = At(i);
    if (cursor_ == i) cursor_ = r.next;
    if (r.prev != kNone) At(r.prev).next = r.next; else head_ = r.next;
    if (r.next != kNone) At(r.next).prev = r.prev; else tail_ = r.prev;
    r.prev = r.next = kNone;
}

void TweenSystem::Release(uint32_t i) {
    Record& r = At(i);
    if (r.state != State::Active) return;
    MarkDead(i);
    if (r.parent == kNone) --count_;
    pendingFree_.push_back(i);
    if (busy_ == 0) Flush();
}

void TweenSystem::Flush() {
    ++busy_;  // a destructor of captured state that kills a tween lands in this same loop
    while (!pendingFree_.empty()) {
        uint32_t i = pendingFree_.back();
        pendingFree_.pop_back();
        if (At(i).state == State::Dead) FreeSlot(i, true);
    }
    --busy_;
}

void TweenSystem::FreeSlot(uint32_t i, bool unlink) {
    Record& r = At(i);
    if (unlink) {
        if (r.parent == kNone) {
            UnlinkTop(i);
        } else {
            Record& p = At(r.parent);
            if (r.prev != kNone) At(r.prev).next = r.next; else p.firstChild = r.next;
            if (r.next != kNone) At(r.next).prev = r.prev; else p.lastChild = r.prev;
        }
    }
    for (uint32_t c = r.firstChild; c != kNone;) {
        uint32_t next = At(c).next;
        FreeSlot(c, false);
        c = next;
    }
    Recycle(i);
}

// ---- Control ----------------------------------------------------------------------------------
void TweenSystem::Kill(uint32_t i, bool complete) {
    Busy busy(*this);
    Record& r = At(i);
    if (r.state != State::Active) return;
    if (!complete || r.completing || (r.hasTarget && !r.target)) {
        Release(i);
        return;
    }
    const uint32_t gen = r.generation;
    double end;
    if (LoopsOf(r) > 0) {
        end = SpanOf(r);
    } else {
        // Endless: the end of this forward pass (or of the next one, if playing back).
        double u = std::max(r.elapsed - r.delay, 0.0);
        double pass = std::floor(u / r.duration);
        if (r.loopType == LoopType::Yoyo && std::fmod(pass, 2.0) != 0) pass += 1;
        end = r.delay + (pass + 1) * r.duration;
    }
    if (!Advance(i, r.elapsed, std::max(end, r.elapsed)) || !Alive(i, gen)) return;
    if (r.parent == kNone) {
        Complete(i);
        return;
    }
    if (!r.fired) {
        r.fired = true;
        r.completing = true;
        if (!Call(i, &Record::onComplete, kCallingComplete)) return;
    }
    Release(i);
}

void TweenSystem::KillAll() {
    Busy busy(*this);
    for (uint32_t i = head_; i != kNone; i = At(i).next) Release(i);
}

bool TweenSystem::Adopt(uint32_t seq, uint32_t child, double at) {
    Record& s = At(seq);
    Record& c = At(child);
    if (s.state != State::Active || s.kind != Kind::Sequence) return false;
    if (c.state != State::Active) {
        LogWarning("tween: cannot add a finished or killed tween to a sequence");
        return false;
    }
    if (c.system != this) {
        LogWarning("tween: cannot add a tween of another scene to a sequence");
        return false;
    }
    if (c.parent != kNone) {
        LogWarning("tween: the tween is already in a sequence");
        return false;
    }
    for (uint32_t p = seq; p != kNone; p = At(p).parent)
        if (p == child) {
            LogWarning("tween: a sequence cannot contain itself");
            return false;
        }
    if (s.parent != kNone) {
        LogWarning("tween: a sequence inside another sequence cannot grow");
        return false;
    }
    if (!(at >= 0)) at = 0;

    UnlinkTop(child);
    --count_;
    c.parent = seq;
    c.start = at;
    c.elapsed = 0;
    c.begun = c.fired = false;
    c.pass = -1;
    if (c.loops < 0) {
        LogWarning("tween: endless loops inside a sequence play once");
        c.loops = 1;
    }
    // Children stay sorted by start time; equal starts keep the order they were added in.
    uint32_t after = s.lastChild;
    while (after != kNone && At(after).start > at) after = At(after).prev;
    c.prev = after;
    c.next = after == kNone ? s.firstChild : At(after).next;
    if (c.prev != kNone) At(c.prev).next = child; else s.firstChild = child;
    if (c.next != kNone) At(c.next).prev = child; else s.lastChild = child;

    s.duration = float(std::max(double(s.duration), at + SpanOf(c)));
    s.lastStart = at;
    return true;
}

// ---- Running ----------------------------------------------------------------------------------
void TweenSystem::OnPhysicsStep() { Run(TweenUpdate::Physics); }
void TweenSystem::OnFrameEnd() { Run(TweenUpdate::Frame); }

void TweenSystem::Run(TweenUpdate mode) {
    if (head_ == kNone) return;
    Busy busy(*this);
    const Time& time = scene_.time();
    // Tweens started by callbacks of this run wait for the next one.
    const uint32_t run = ++runs_;
    cursor_ = head_;
    while (cursor_ != kNone) {
        uint32_t i = cursor_;
        Record& r = At(i);
        cursor_ = r.next;
        if (r.state != State::Active || r.bornIn == run || r.update != mode) continue;
        double dt = mode == TweenUpdate::Physics ? time.fixedDeltaTime
                    : r.realTime                 ? time.unscaledDeltaTime
                                                 : time.deltaTime;
        Step(i, dt);
    }
}

void TweenSystem::Step(uint32_t i, double dt) {
    Record& r = At(i);
    const uint32_t gen = r.generation;
    double to = r.elapsed + dt;
    const bool finite = LoopsOf(r) > 0;
    const bool ends = finite && to + kEndSlack >= SpanOf(r);
    if (ends) to = std::max(to, SpanOf(r));
    if (!Advance(i, r.elapsed, to) || !Alive(i, gen)) return;
    if (finite) {
        if (ends) Complete(i);
        return;
    }
    // Endless: keep the clock within two passes so progress stays exact in long sessions.
    const double period = 2.0 * r.duration;
    const double u = r.elapsed - r.delay;
    if (u >= period) {
        double k = std::floor(u / period);
        r.elapsed -= k * period;
        if (r.pass >= 0) r.pass = int32_t(r.pass - int64_t(2 * k));
    }
}

void TweenSystem::Complete(uint32_t i) {
    Record& r = At(i);
    const uint32_t gen = r.generation;
    r.completing = true;
    if (!Call(i, &Record::onComplete, kCallingComplete)) return;
    if (Alive(i, gen)) Release(i);
}

bool TweenSystem::Advance(uint32_t i, double from, double to) {
    Record& r = At(i);
    if (r.state != State::Active) return false;
    if (r.hasTarget && !r.target) {
        Release(i);  // its target is gone: no value, no callbacks
        return false;
    }
    r.elapsed = to;
    return r.kind == Kind::Sequence ? AdvanceSequence(i, from, to) : AdvanceValue(i, from, to);
}

bool TweenSystem::AdvanceValue(uint32_t i, double from, double to) {
    Record& r = At(i);
    const double u = to - r.delay;
    if (to >= from) {
        if (u < 0) return true;  // still in its delay
    } else if (!r.begun) {
        return true;  // played back before it ever started
    }
    if (!r.begun) {
        r.begun = true;
        if (!Drive(i, true, 0)) return false;
    }
    if (!Drive(i, false, ApplyEase(r.ease, Progress(r, u)))) return false;
    return Call(i, &Record::onUpdate, kCallingUpdate);
}

bool TweenSystem::AdvanceSequence(uint32_t i, double from, double to) {
    Record& r = At(i);
    const double D = r.duration;
    const int loops = LoopsOf(r);
    double u0 = from - r.delay, u1 = to - r.delay;
    if (u1 >= u0) {
        if (u1 < 0) return true;
        r.begun = true;
        if (D <= 0) {
            if (!RunPass(i, 0, 0, 0)) return false;
        } else {
            u0 = std::max(u0, 0.0);
            int64_t p0 = int64_t(std::floor(u0 / D)), p1 = int64_t(std::floor(u1 / D));
            if (loops > 0) {
                p0 = std::min<int64_t>(p0, loops - 1);
                p1 = std::min<int64_t>(p1, loops - 1);
            }
            for (int64_t p = p0; p <= p1; ++p) {
                double a = p == p0 ? std::clamp(u0 - p * D, 0.0, D) : 0.0;
                double b = std::clamp(u1 - p * D, 0.0, D);
                if (!RunPass(i, p, a, b)) return false;
            }
        }
    } else {
        // Played back by a yoyo parent.
        if (!r.begun || u0 < 0 || D <= 0) return true;
        if (loops > 0) u0 = std::min(u0, D * loops);
        u1 = std::max(u1, 0.0);
        int64_t p0 = int64_t(std::floor(u0 / D)), p1 = int64_t(std::floor(u1 / D));
        if (loops > 0) {
            p0 = std::min<int64_t>(p0, loops - 1);
            p1 = std::min<int64_t>(p1, loops - 1);
        }
        for (int64_t p = p0; p >= p1; --p) {
            double a = p == p0 ? std::clamp(u0 - p * D, 0.0, D) : D;
            double b = std::clamp(u1 - p * D, 0.0, D);
            if (!RunPass(i, p, a, b)) return false;
        }
    }
    return Call(i, &Record::onUpdate, kCallingUpdate);
}

// One pass of a sequence from a to b (pass-local seconds); yoyo passes run mirrored.
bool TweenSystem::RunPass(uint32_t i, int64_t pass, double a, double b) {
    Record& r = At(i);
    if (r.loopType == LoopType::Yoyo && (pass & 1)) {
        a = r.duration - a;
        b = r.duration - b;
    }
    if (b >= a && r.pass != pass) {
        // A new forward pass: every child may complete again.
        r.pass = int32_t(pass);
        for (uint32_t c = r.firstChild; c != kNone; c = At(c).next) {
            At(c).fired = false;
            At(c).pass = -1;
        }
    }
    return RunChildren(i, a, b);
}

bool TweenSystem::RunChildren(uint32_t i, double a, double b) {
    const uint32_t gen = At(i).generation;
    if (b >= a) {
        // Forward: in start order, so later tweens of the same value win.
        for (uint32_t c = At(i).firstChild; c != kNone; c = At(c).next) {
            Record& k = At(c);
            const double ca = a - k.start, cb = b - k.start;
            if (cb < 0) break;  // this and every later child have not begun
            if (k.state != State::Active || k.fired) continue;
            const double span = SpanOf(k);
            const bool ends = cb + kEndSlack >= span;
            const uint32_t kgen = k.generation;
            bool ok = Advance(c, std::min(ca, span), ends ? span : cb);
            if (!Alive(i, gen)) return false;
            if (!ok || !Alive(c, kgen)) continue;
            if (ends) {
                k.fired = true;
                Call(c, &Record::onComplete, kCallingComplete);
                if (!Alive(i, gen)) return false;
            }
        }
    } else {
        // Backward: in reverse, so the earliest tween sets the value last.
        for (uint32_t c = At(i).lastChild; c != kNone; c = At(c).prev) {
            Record& k = At(c);
            const double ca = a - k.start, cb = b - k.start;
            if (ca < 0 || k.state != State::Active) continue;  // not reached going forward
            const double span = SpanOf(k);
            if (cb >= span) continue;  // still past its end
            Advance(c, std::min(ca, span), std::max(cb, 0.0));
            if (!Alive(i, gen)) return false;
        }
    }
    return true;
}

}  // namespace engine
