/*
 * Runs coroutines in step with the game's frames and recycles their memory. Each promise sits in
 * the scheduler's linked list and, if it has an owner list, in that one too, so either side can
 * find and remove it. Adopt links a routine after its first step, Run resumes those that are due,
 * and Finish unlinks and destroys them. While Run walks the list, stops only set a flag, so no
 * entry vanishes under the walk. The free lists are global and unlocked, so routines must stay on
 * one thread.
 */
#include "engine/core/routine.h"

#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// ---- Frame pool: free lists by 64-byte size class -------------------------------------
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB per frame from the pool
// The link is stored inside the freed block itself, so the pool needs no memory of its own for
// bookkeeping.
struct FreeNode {
    FreeNode* next;
};
FreeNode* g_free[kClasses] = {};
}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
    // Rounds up to whole 64-byte units: a 200-byte frame gives class 4 and a 256-byte block, which
    // any later frame of that class can reuse.
    std::size_t c = (size + kClass - 1) / kClass;
    if (c < kClasses && g_free[c]) {
        FreeNode* n = g_free[c];
        g_free[c] = n->next;
        return n;
    }
    if (c >= kClasses) return ::operator new(size);
    return ::operator new(c * kClass);
}

void RoutinePromise::operator delete(void* p, std::size_t size) {
    // Must match the rounding in operator new, or a block would land in the list of another size.
    std::size_t c = (size + kClass - 1) / kClass;
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = g_free[c];
    g_free[c] = n;
}

// Only a routine nobody released still has a handle; Adopt empties it, and the scheduler then owns
// the frame.
Routine::~Routine() {
    if (h_) h_.destroy();
}

// ---- Scheduler ------------------------------------------------------------------------
RoutineScheduler::~RoutineScheduler() { StopAll(); }

void RoutineScheduler::Schedule(RoutinePromise& p) {
    // Recording the frame number keeps even a zero-second wait from resuming in the same frame. A
    // scaled wait of 0.5 begun at time 10 wakes in the first later frame whose time is at least
    // 10.5.
    p.scheduledFrame = time_.frameCount;
    switch (p.kind) {
        case WaitKind::Scaled: p.wakeAt = time_.time + p.amount; break;
        case WaitKind::Real: p.wakeAt = time_.unscaledTime + p.amount; break;
        default: p.wakeAt = 0; break;
    }
}

// The routine has already run up to its first wait, so it may have finished or thrown. Both end at
// the final suspend point, where done() is true and the frame is freed here.
bool RoutineScheduler::Adopt(Routine r, Component* owner, RoutinePromise** ownerHead) {
    RoutineHandle h = r.Release();
    if (!h) return false;
    RoutinePromise& p = h.promise();
    if (p.error) LogException(p.error, "routine: ", "routine: unknown error");
    if (h.done()) {
        h.destroy();
        return false;
    }
    p.owner = owner;
    p.scheduler = this;
    p.prev = tail_;
    p.next = nullptr;
    if (tail_) tail_->next = &p; else head_ = &p;
    tail_ = &p;
    // Without an owner list only StopAll can end the routine early. New entries go to the front of
    // the owner's list but to the tail of the scheduler's, so Run keeps starting order.
    if (ownerHead) {
        p.ownerHead = ownerHead;
        p.ownerNext = *ownerHead;
        if (*ownerHead) (*ownerHead)->ownerPrev = &p;
        *ownerHead = &p;
    }
    ++count_;
    Schedule(p);
    return true;
}

void RoutineScheduler::Unlink(RoutinePromise& p) {
    // A missing neighbour means the entry was at an end, so the head or tail pointer is moved
    // instead.
    if (p.prev) p.prev->next = p.next; else head_ = p.next;
    if (p.next) p.next->prev = p.prev; else tail_ = p.prev;
    if (p.ownerHead) {
        if (p.ownerPrev) p.ownerPrev->ownerNext = p.ownerNext; else *p.ownerHead = p.ownerNext;
        if (p.ownerNext) p.ownerNext->ownerPrev = p.ownerPrev;
    }
    p.prev = p.next = p.ownerPrev = p.ownerNext = nullptr;
    p.ownerHead = nullptr;
    --count_;
}

void RoutineScheduler::Finish(RoutinePromise& p) {
    // The links live inside the coroutine frame, so unlinking has to come before destroy frees it.
    Unlink(p);
    RoutineHandle::from_promise(p).destroy();
}

void RoutineScheduler::Run() {
    // Routines adopted while this runs are appended and wait at least until next frame.
    // Nothing is destroyed by others while this walks the list: stops only mark routines
    // cancelled, and the walk (or the sweep after it) ends them.
    RoutinePromise* last = tail_;
    RoutinePromise* p = head_;
    iterating_ = true;
    while (p) {
        // Both values are read before Finish can free p.
        RoutinePromise* next = p->next;
        bool isLast = (p == last);
        if (p->cancelled) {
            Finish(*p);
            if (isLast) break;
            p = next;
            continue;
        }
        bool due = false;
        if (p->scheduledFrame < time_.frameCount) {
            switch (p->kind) {
                case WaitKind::Scaled: due = time_.time >= p->wakeAt; break;
                case WaitKind::Real: due = time_.unscaledTime >= p->wakeAt; break;
                default: due = true; break;
            }
        }
        if (due) {
            RoutineHandle h = RoutineHandle::from_promise(*p);
            p->running = true;
            h.resume();
            p->running = false;
            next = p->next;  // the routine may have started others after it
            if (p->error) LogException(p->error, "routine: ", "routine: unknown error");
            // A routine may stop its own owner while running; it is then marked cancelled and
            // ended here, once suspended.
            if (h.done() || p->cancelled) {
                Finish(*p);
            } else {
                Schedule(*p);
            }
        }
        if (isLast) break;
        p = next;
    }
    iterating_ = false;
    // Catches routines cancelled after the walk had passed them, and ones added and cancelled
    // during the same walk.
    for (p = head_; p;) {
        RoutinePromise* n = p->next;
        if (p->cancelled) Finish(*p);
        p = n;
    }
}

// Entries that are only marked stay in the owner's list until Finish, so the pointer behind
// ownerHead must remain valid until then.
void RoutineScheduler::StopOwned(RoutinePromise** ownerHead) {
    RoutinePromise* p = *ownerHead;
    while (p) {
        RoutinePromise* n = p->ownerNext;
        if (p->running || iterating_) {
            p->cancelled = true;
        } else {
            Finish(*p);
        }
        p = n;
    }
}

void RoutineScheduler::StopAll() {
    RoutinePromise* p = head_;
    while (p) {
        // Taken first, since Finish frees p along with its links.
        RoutinePromise* n = p->next;
        if (p->running || iterating_) p->cancelled = true; else Finish(*p);
        p = n;
    }
}

}  // namespace engine
