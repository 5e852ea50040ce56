// Scene-wide hooks reach only the classes that override them, whichever way they do it, and
// frame order holds across the per-hook lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

using namespace engine;

namespace {
// Shared by the hooks below and outliving each scene, so a test that reads it clears it before
// recording.
std::vector<std::string> g_calls;

struct Quiet : Component {
    void OnCreate() override {}  // not a scene-wide hook
};
struct PrivateFrame : Component {
    std::string id = "frame";
private:
    // Private here, so code outside the class cannot name the override, yet the mask still has to
    // include it.
    void OnFrame() override { g_calls.push_back(id + ".frame"); }
};
struct ProtectedLate : Component {
    std::string id = "late";
protected:
    void OnLateFrame() override { g_calls.push_back(id + ".late"); }
};
// Overrides nothing itself: inherits the frame hook of its base.
struct InheritsFrame : PrivateFrame {
    // Lower numbers run earlier within a phase, so this class goes ahead of its base even when it
    // is added later.
    static constexpr int kPriority = -5;
};
struct Listener : Component {
    std::string id = "listener";
    void OnAppPause(bool paused) override { g_calls.push_back(id + (paused ? ".pause" : ".resume")); }
    void OnAppQuit() override { g_calls.push_back(id + ".quit"); }
};
struct Physics : Component {
    void OnFirstFrame() override { g_calls.push_back("physics.first"); }
    void OnPhysicsStep() override { g_calls.push_back("physics.step"); }
};
}  // namespace

TEST(Hooks, TheMaskNamesExactlyTheHooksAClassOverrides) {
    struct Case {
        const char* name;
        uint32_t got, want;
    };
    const Case cases[] = {
        {"none", HooksOf<Quiet>(), 0u},
        {"private", HooksOf<PrivateFrame>(), kHookFrame},
        {"protected", HooksOf<ProtectedLate>(), kHookLateFrame},
        {"inherited", HooksOf<InheritsFrame>(), kHookFrame},
        {"app", HooksOf<Listener>(), kHookAppPause | kHookAppQuit},
        {"physics", HooksOf<Physics>(), kHookFirstFrame | kHookPhysicsStep},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    Scene scene;
    // A live component must report the same mask as its type, the inherited hook included.
    EXPECT_EQ(scene.CreateObject("o").Add<InheritsFrame>().hooks(), kHookFrame);
}

TEST(Hooks, EachHookRunsOnItsOverridersInFrameOrder) {
    g_calls.clear();
    Scene scene;
    auto& o = scene.CreateObject("o");
    o.Add<Quiet>();
    // Added before the frame component yet expected last: the late phase follows the frame phase,
    // whatever the order of adding.
    o.Add<ProtectedLate>().id = "late";
    o.Add<PrivateFrame>().id = "frame";
    o.Add<InheritsFrame>().id = "early";  // priority -5: first in its phase
    o.Add<Listener>();
    scene.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.frame", "frame.frame", "late.late"}));

    g_calls.clear();
    scene.SendAppPause(true);
    scene.SendAppQuit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"listener.pause", "listener.quit"}));
}

TEST(Hooks, ObjectsThatComeUpLaterAndPhysicsStepsStillStartFirst) {
    g_calls.clear();
    Scene scene;
    auto& o = scene.CreateObject("o");
    // Switched off before the components arrive, so the first step calls nothing and the
    // first-frame hook is still owed when the object comes up.
    o.SetActive(false);
    o.Add<PrivateFrame>().id = "pooled";
    o.Add<Physics>();
    scene.Step(0.016f);
    EXPECT_TRUE(g_calls.empty());
    o.SetActive(true);
    scene.Step(0.02f);  // one physics step; the first-frame hook waits for the frame phase
    // No physics.step here: the component gets no physics step until its first-frame hook has run.
    // That hook also precedes pooled.frame, although PrivateFrame was added earlier.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"physics.first", "pooled.frame"}));
    g_calls.clear();
    scene.Step(0.02f);
    // With the first-frame hook done, the same 0.02 step now delivers the physics step, ahead of
    // the frame hook.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"physics.step", "pooled.frame"}));
}
