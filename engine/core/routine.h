#pragma once
// Timed routines: C++20 coroutines owned by a component (or by the scene).
//
//   engine::Routine Blink() {
//       while (true) { co_await engine::Wait(0.5f); Toggle(); }
//   }
//   StartRoutine(Blink());
//
// A routine runs eagerly up to its first wait. It stops when its owner is destroyed,
// disabled or deactivated, or on StopRoutines(). Frames come from a pool so that a
// routine started in steady state allocates nothing.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/core/coroutine.h"

namespace engine {

class Component;
class RoutineScheduler;

enum class WaitKind : uint8_t { None, Scaled, Real, NextFrame };

struct RoutinePromise;
using RoutineHandle = coro::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    // What the routine waits for; set by the awaitables, read by the scheduler.
    WaitKind kind = WaitKind::None;
    float amount = 0;
    double wakeAt = 0;
    int64_t scheduledFrame = 0;

    // Ownership and scheduling links.
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    RoutinePromise* prev = nullptr;  // in the scheduler
    RoutinePromise* next = nullptr;
    RoutinePromise* ownerPrev = nullptr;  // in the owner's list
    RoutinePromise* ownerNext = nullptr;
    RoutinePromise** ownerHead = nullptr;
    bool running = false;
    bool cancelled = false;
    std::exception_ptr error;

    class Routine get_return_object();
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

// The return type of a routine. Hand it to StartRoutine; dropping it unstarted ends it.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    explicit Routine(RoutineHandle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine();
    RoutineHandle Release() {
        RoutineHandle h = h_;
        h_ = {};
        return h;
    }

private:
    RoutineHandle h_;
};

inline Routine RoutinePromise::get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }

// ---- Awaitables ---------------------------------------------------------------------
struct WaitAwaiter {
    WaitKind kind;
    float amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept {
        h.promise().kind = kind;
        h.promise().amount = amount;
    }
    void await_resume() const noexcept {}
};
// Scaled seconds; resumes in the first frame at least `seconds` later (never the same frame).
inline WaitAwaiter Wait(float seconds) { return {WaitKind::Scaled, seconds}; }
// Real seconds, unaffected by the time scale.
inline WaitAwaiter WaitReal(float seconds) { return {WaitKind::Real, seconds}; }
// The next frame's routine phase.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }

// ---- Scheduler (one per scene) --------------------------------------------------------
class RoutineScheduler {
public:
    explicit RoutineScheduler(const struct Time& time) : time_(time) {}
    ~RoutineScheduler();
    // Takes a routine that has run its first step. Returns false if it already finished.
    bool Adopt(Routine r, Component* owner, RoutinePromise** ownerHead);
    // Resumes every routine that is due this frame.
    void Run();
    // Ends every routine of `owner` (now, or right after it suspends if it is running).
    void StopOwned(RoutinePromise** ownerHead);
    void StopAll();
    int Count() const { return count_; }

private:
    void Schedule(RoutinePromise& p);
    void Unlink(RoutinePromise& p);
    void Finish(RoutinePromise& p);
    const struct Time& time_;
    RoutinePromise* head_ = nullptr;
    RoutinePromise* tail_ = nullptr;
    int count_ = 0;
    bool iterating_ = false;
};

}  // namespace engine
