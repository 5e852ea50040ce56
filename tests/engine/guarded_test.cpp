// Errors thrown by game code inside the engine's loops are logged, with where they came from,
// and the loop goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

struct ThrowsOnFrame : Component {
    bool standard = true;
    void OnFrame() override {
        if (standard) throw std::runtime_error("frame boom");
        throw 7;
    }
};

struct CountsFrames : Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
};

struct ThrowingRoutines : Component {
    Routine ThrowsAtOnce() {
        throw 7;
        // Never reached, but it makes the function a coroutine. Without it the throw would leave
        // the plain call, before StartRoutine had a routine to run.
        co_return;
    }
    Routine ThrowsAfterAWait() {
        // Puts the throw behind a resume, so this error surfaces while the scene is stepping and
        // not inside StartRoutine.
        co_await Wait(0.01f);
        throw std::runtime_error("routine boom");
    }
};

}  // namespace

TEST(Guarded, LogsTheMessageBehindItsPrefixOrTheUnknownLineAndSwallowsTheError) {
    struct Case {
        const char* name;
        void (*thrower)();
        const char* prefix;
        const char* want;
    };
    const Case cases[] = {
        {"std error, no prefix", [] { throw std::runtime_error("bad"); }, "", "error: bad"},
        {"std error, prefix", [] { throw std::logic_error("bad"); }, "tween callback: ", "error: tween callback: bad"},
        {"not a std error", [] { throw 42; }, "tween callback: ", "error: what went wrong is unknown"},
        {"nothing thrown", [] {}, "", nullptr},
    };
    SetLogEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Set only if the thrower returns, which tells a call that was cut short from one that ran
        // to its end.
        bool after = false;
        // The prefix goes only before a standard error's message: the int case passes one too, yet
        // its fallback line is expected without it.
        EXPECT_NO_THROW(GuardedCall([&] { c.thrower(); after = true; }, "what went wrong is unknown", c.prefix));
        if (c.want) {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.want});
            EXPECT_FALSE(after);
        } else {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_TRUE(after);
        }
    }
    SetLogEcho(true);
}

TEST(Guarded, ThrowingHooksAndRoutinesAreLoggedAndTheFrameGoesOn) {
    SetLogEcho(false);
    LogCapture log;
    Scene scene;
    auto& o = scene.CreateObject("o");
    o.Add<ThrowsOnFrame>();
    o.Add<ThrowsOnFrame>().standard = false;
    // Added behind both throwers on the same object, so a count of 2 after two steps shows that
    // neither throw kept the frame from reaching it.
    auto& counter = o.Add<CountsFrames>();
    auto& routines = o.Add<ThrowingRoutines>();
    routines.StartRoutine(routines.ThrowsAtOnce());  // its first step runs here
    routines.StartRoutine(routines.ThrowsAfterAWait());
    scene.Step(0.016f);
    scene.Step(0.016f);
    EXPECT_EQ(counter.frames, 2);
    // The first line comes from StartRoutine, before any step. Each step then adds one line per
    // throwing hook, in the order of adding, and the awaited routine's error falls between the two
    // pairs.
    const std::vector<std::string> want = {
        "error: routine: unknown error",
        "error: frame boom",
        "error: unknown error in a component hook",
        "error: routine: routine boom",
        "error: frame boom",
        "error: unknown error in a component hook",
    };
    EXPECT_EQ(log.Lines(), want);
    SetLogEcho(true);
}
