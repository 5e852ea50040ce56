/*
 * Pins down the order in which a scene calls its components, systems and routines, and what
 * happens to them on deactivation and destruction. Components append their hook names to one
 * global log, which a test clears and then compares with the full expected sequence, so both a
 * missing and an extra call fail. Routines are followed by counters that show how far they got and
 * by the scene's count of running ones. The remaining tests cover systems kept per scene and the
 * listing of objects made after a given point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

using namespace engine;

namespace {
// Shared by the tests in this process, so each one that reads it has to clear it first.
std::vector<std::string> g_events;

// The id is a constructor argument because OnCreate may run inside Add, before the caller could
// set a field.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void OnCreate() override { g_events.push_back(id + ".create"); }
    void OnEnabled() override { g_events.push_back(id + ".enable"); }
    void OnDisabled() override { g_events.push_back(id + ".disable"); }
    void OnFirstFrame() override { g_events.push_back(id + ".first"); }
    void OnFrame() override { g_events.push_back(id + ".frame"); }
    void OnLateFrame() override { g_events.push_back(id + ".late"); }
    void OnDestroyed() override { g_events.push_back(id + ".destroy"); }
};

// A lower priority runs earlier: this one goes before a plain Recorder even when added after it.
struct Early : Recorder {
    static constexpr int kPriority = -10;
    using Recorder::Recorder;
};

// The value of steps tells where the routine is suspended: 1 in the one-second wait, 2 waiting for
// the next frame, 3 when finished.
struct Waiter : Component {
    int steps = 0;
    Routine Run() {
        ++steps;  // eager first step
        co_await Wait(1.0f);
        ++steps;
        co_await NextFrame();
        ++steps;
    }
};
}  // namespace

TEST(Scene, HooksRunInFrameOrderWithPriorityThenCreation) {
    g_events.clear();
    Scene scene;
    auto& a = scene.CreateObject("a");
    a.Add<Recorder>("r1");
    a.Add<Early>("e1");
    scene.Step(0.016f);
    scene.Step(0.016f);
    // Create and enable come straight from Add, in order of adding, whatever the priority.
    // Priority counts within a frame, where each phase goes through both components before the
    // next phase starts. The second frame has no "first" entries.
    std::vector<std::string> want = {"r1.create", "r1.enable", "e1.create", "e1.enable", "e1.first",
                                     "r1.first",  "e1.frame",  "r1.frame",  "e1.late",   "r1.late",
                                     "e1.frame",  "r1.frame",  "e1.late",   "r1.late"};
    EXPECT_EQ(g_events, want);
}

TEST(Scene, InstantiateRunsCreationAfterTheWholeTreeIsBuilt) {
    g_events.clear();
    // While the template function runs, Add holds back the creation hooks. They follow once it has
    // returned, parent before child, so OnCreate can rely on the whole tree being there.
    Templates::Register("test_pair", [](Scene& s, SceneObject* parent) -> SceneObject& {
        auto& root = s.CreateObject("root", parent);
        root.Add<Recorder>("root");
        g_events.push_back("built-root");
        auto& child = s.CreateObject("child", &root);
        child.Add<Recorder>("child");
        g_events.push_back("built-child");
        return root;
    });
    Scene scene;
    scene.Instantiate("test_pair");
    std::vector<std::string> want = {"built-root", "built-child", "root.create", "root.enable", "child.create",
                                     "child.enable"};
    EXPECT_EQ(g_events, want);
    EXPECT_THROW(scene.Instantiate("nope"), std::runtime_error);
}

TEST(Scene, RefsGoNullOnDestroyAndDeactivationDisables) {
    g_events.clear();
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b", &a);
    auto& r = b.Add<Recorder>("b");
    Ref<Recorder> ref(r);
    Ref<SceneObject> objRef(b);
    // Only the parent is switched off; the child follows because being active in the scene depends
    // on its ancestors too.
    a.SetActive(false);
    EXPECT_FALSE(b.ActiveInScene());
    EXPECT_FALSE(r.IsLive());
    a.SetActive(true);
    EXPECT_TRUE(r.IsLive());
    scene.Destroy(a);  // outside a frame: at once
    // From here on the plain references r and b must not be used; the Refs can still be asked and
    // answer null.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // The second disable comes from Destroy, which disables a live component before destroying it.
    std::vector<std::string> want = {"b.create", "b.enable", "b.disable", "b.enable", "b.disable", "b.destroy"};
    EXPECT_EQ(g_events, want);
}

TEST(Routines, EagerFirstStepWaitsAndStopOnDeactivate) {
    Scene scene;
    auto& o = scene.CreateObject("o");
    auto& w = o.Add<Waiter>();
    w.StartRoutine(w.Run());
    EXPECT_EQ(w.steps, 1);
    for (int i = 0; i < 30; ++i) scene.Step(0.02f);  // 0.6 s
    EXPECT_EQ(w.steps, 1);
    // 51 steps make 1.02 s; the one beyond 50 leaves room for rounding in the sum of 0.02. The
    // count is 2 and not 3 because the wait for the next frame takes a further step.
    for (int i = 0; i < 21; ++i) scene.Step(0.02f);  // past 1 s
    EXPECT_EQ(w.steps, 2);
    scene.Step(0.02f);
    EXPECT_EQ(w.steps, 3);
    // A second run on the same component. The count of 1 shows that the finished first run was
    // removed.
    w.StartRoutine(w.Run());
    EXPECT_EQ(scene.routines().Count(), 1);
    o.SetActive(false);
    EXPECT_EQ(scene.routines().Count(), 0);
}

namespace {
// Reads its child while going down: the child must still be there.
bool g_childAliveAtDisable = false;
struct ReadsChildOnDisable : Component {
    Ref<Recorder> child;
    // The answer goes to a global because this component is itself freed before the test can look.
    // A destroyed child would make the Ref null and a disabled one would not be live, so true
    // means the parent went first.
    void OnDisabled() override { g_childAliveAtDisable = bool(child) && child->IsLive(); }
};
}  // namespace

TEST(Scene, DestroyingATreeDisablesTopDownBeforeAnythingIsDestroyed) {
    g_events.clear();
    Scene scene;
    auto& root = scene.CreateObject("root");
    auto& reader = root.Add<ReadsChildOnDisable>();
    auto& child = scene.CreateObject("child", &root);
    reader.child = &child.Add<Recorder>("child");
    auto& grandchild = scene.CreateObject("grandchild", &child);
    grandchild.Add<Recorder>("grand");
    // Drops the creation entries, leaving only what Destroy causes.
    g_events.clear();
    g_childAliveAtDisable = false;
    scene.Destroy(root);  // outside a frame: at once, and the objects are freed
    EXPECT_TRUE(g_childAliveAtDisable);
    // Disabling goes through the whole tree before the first destroy. The root adds no entries,
    // since its component does not log.
    std::vector<std::string> want = {"child.disable", "grand.disable", "child.destroy", "grand.destroy"};
    EXPECT_EQ(g_events, want);
}

namespace {
// The loop has no exit of its own, so its routine leaves the scene's count only when something
// stops it.
struct Looper : Component {
    int wakes = 0;
    Routine Loop() {
        while (true) {
            co_await NextFrame();
            ++wakes;
        }
    }
};
}  // namespace

TEST(Routines, StopOnDestroyDisableDeactivateAndStopRoutines) {
    struct Case {
        const char* how;
        void (*stop)(Scene&, Looper&);
    } cases[] = {
        {"destroyed", [](Scene& s, Looper& l) { s.Destroy(l); }},
        {"disabled", [](Scene&, Looper& l) { l.SetEnabled(false); }},
        {"object deactivated", [](Scene&, Looper& l) { l.object().SetActive(false); }},
        {"parent deactivated", [](Scene&, Looper& l) { l.object().Parent()->SetActive(false); }},
        {"StopRoutines", [](Scene&, Looper& l) { l.StopRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new scene for each case, as one way of stopping would leave the objects unusable for
        // the next.
        Scene scene;
        auto& parent = scene.CreateObject("parent");
        auto& looper = scene.CreateObject("looper", &parent).Add<Looper>();
        looper.StartRoutine(looper.Loop());
        scene.Step(0.02f);
        scene.Step(0.02f);
        // Starting runs the routine up to its first co_await without a wake; each of the two steps
        // then wakes it once.
        EXPECT_EQ(looper.wakes, 2);
        EXPECT_EQ(scene.routines().Count(), 1);
        c.stop(scene, looper);
        // Asked of the scene, since the looper no longer exists in the "destroyed" case.
        EXPECT_EQ(scene.routines().Count(), 0);
    }
}

TEST(Routines, RealTimeWaitsIgnoreTheTimeScaleAndDelayedCallsDieWithTheirComponent) {
    Scene scene;
    scene.time().timeScale = 0.0f;
    auto& o = scene.CreateObject("o");
    auto& w = o.Add<Waiter>();
    int realWakes = 0, invoked = 0;
    struct Real : Component {
        // Points to a local of the test, so the count does not depend on the component.
        int* wakes;
        Routine Run() {
            co_await WaitReal(0.5f);
            ++*wakes;
        }
    };
    auto& r = o.Add<Real>();
    r.wakes = &realWakes;
    r.StartRoutine(r.Run());
    w.StartRoutine(w.Run());  // scaled: frozen at time scale 0
    // 0.6 s of real time passes the 0.5 s wait, while scaled time stands still and the Waiter
    // stays at its eager first step.
    for (int i = 0; i < 30; ++i) scene.Step(0.02f);
    EXPECT_EQ(realWakes, 1);
    EXPECT_EQ(w.steps, 1);

    scene.time().timeScale = 1.0f;
    auto& other = scene.CreateObject("other").Add<Waiter>();
    // The two calls add different amounts so that the sum names the one that ran: 10 is the
    // survivor alone, 1 the destroyed one alone, 11 both.
    other.Invoke([&] { ++invoked; }, 0.1f);
    w.Invoke([&] { invoked += 10; }, 0.1f);
    scene.Destroy(other);
    for (int i = 0; i < 10; ++i) scene.Step(0.02f);
    EXPECT_EQ(invoked, 10);
}

TEST(Scene, PhasesRunInFrameOrder) {
    g_events.clear();
    struct Phases : Component {
        void OnPhysicsStep() override { g_events.push_back("physics"); }
        void OnFrame() override {
            g_events.push_back("frame");
            // Without the flag each frame would start another routine. The one started in the
            // first frame suspends at once and logs from the second frame on.
            if (!started) {
                started = true;
                StartRoutine(Tick());
            }
        }
        void OnLateFrame() override { g_events.push_back("late"); }
        Routine Tick() {
            while (true) {
                co_await NextFrame();
                g_events.push_back("routine");
            }
        }
        bool started = false;
    };
    struct Sys : SceneSystem {
        explicit Sys(Scene&) {}
        void OnPhysicsStep() override { g_events.push_back("sys.physics"); }
        void OnPointerPhase() override { g_events.push_back("sys.pointer"); }
        void OnFrameEnd() override { g_events.push_back("sys.frameEnd"); }
    };
    Scene scene;
    scene.System<Sys>();
    scene.CreateObject("o").Add<Phases>();
    scene.Step(0.02f);  // first frame: no physics hook yet (not started), first-frame then frame
    g_events.clear();
    scene.Step(0.02f);
    // Routines resume after OnFrame, and a system's OnFrameEnd comes before the components'
    // OnLateFrame despite its name. In the physics phase components go before systems.
    std::vector<std::string> want = {"physics", "sys.physics", "sys.pointer", "frame",
                                     "routine", "sys.frameEnd", "late"};
    EXPECT_EQ(g_events, want);
}

TEST(Scene, EachSceneHasItsOwnSystemOfAClass) {
    struct Counter : SceneSystem {
        explicit Counter(Scene&) {}
        int n = 0;
    };
    struct Other : SceneSystem {
        explicit Other(Scene&) {}
    };
    Scene first, second;
    // FindSystem only looks and returns null when there is none; System makes one on first use and
    // gives the same one back later, as the kept value 3 shows.
    EXPECT_EQ(first.FindSystem<Counter>(), nullptr);
    first.System<Counter>().n = 3;
    EXPECT_EQ(second.FindSystem<Counter>(), nullptr);  // another scene's does not count
    second.System<Counter>().n = 5;
    second.System<Other>();
    EXPECT_EQ(first.System<Counter>().n, 3);
    EXPECT_EQ(second.FindSystem<Counter>()->n, 5);
    EXPECT_EQ(first.FindSystem<Other>(), nullptr);
    EXPECT_NE(second.FindSystem<Other>(), nullptr);
}

TEST(Scene, ObjectsMadeSinceACountAreTheNewOnesInCreationOrder) {
    Scene scene;
    scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    const uint64_t seen = scene.ObjectsMade();
    EXPECT_EQ(seen, 2u);
    // Joins the names in the order visited, so one comparison checks both which objects are listed
    // and their order.
    auto names = [&](uint64_t since) {
        std::string out;
        scene.ForEachObjectMadeSince(since, [&](SceneObject& o) { out += o.name; });
        return out;
    };
    EXPECT_EQ(names(seen), "");
    scene.CreateObject("c");
    SceneObject& d = scene.CreateObject("d");
    scene.CreateObject("e");
    // The mark counts objects made, not places among those alive. After both removals a, c, e
    // remain, and skipping two places would give "e" where "ce" is right.
    scene.DestroyNow(b);  // an old one going changes nothing here
    scene.DestroyNow(d);  // a new one going is not listed
    EXPECT_EQ(names(seen), "ce");
    EXPECT_EQ(names(0), "ace");
    // Five were made although three are left: destroying does not lower the number, so an earlier
    // mark stays valid.
    EXPECT_EQ(scene.ObjectsMade(), 5u);
}
