/*
 * Steps a real Scene frame by frame and checks what an AnimController, playing an AnimGraph of
 * AnimClips, does to its object: the state it is in, the pose it writes and the events it sends.
 * The fixture supplies one object with a controller and an event recorder. A test builds a graph,
 * hands it over with SetGraph, sets triggers or bools, runs frames and reads the result. Most
 * clips move x in a straight line, so x tells how far playback has come. The last test counts heap
 * allocations through a hook shared by the whole binary.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "testing/alloc_count_definition.h"

using namespace engine;

// ---- Allocation counting --------------------------------------------------------------------
// This binary's counting operator new, for every engine test that holds a steady state to
// allocating nothing.
namespace {
// Arms the shared counter for exactly as long as the object lives. Count() reads the number
// without disarming, so a test can take it while the scope is still open. The counter is one per
// binary, so two of these must not overlap.
struct AllocationCounter {
    AllocationCounter() { alloc_count::Start(); }
    ~AllocationCounter() { alloc_count::Stop(); }
    long Count() const { return alloc_count::Counted(); }
};
bool CounterWorks() { return alloc_count::Works(); }

// ---- Fixture ---------------------------------------------------------------------------------
// Frames of 1/16 s keep every sum of frame times exact.
constexpr float kDt = 1.0f / 16.0f;

// Records events in the order they arrive. The name comes as a view, so it is copied into a string
// that stays valid after the callback.
struct EventLog : Component {
    std::vector<std::string> names;
    void OnAnimEvent(std::string_view name) override { names.emplace_back(name); }
};

// The smallest component a Tint track can write to: it is found through Colorable and starts
// white, so a change of colour must have come from the clip.
struct Tinted : Component, Colorable {
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// x runs from 0 to toX over the duration, so x = toX * t / duration gives the state's time away.
// The empty path means the controller's own object. For example MoveX(1, 8) after 8 frames (0.5 s)
// stands at 4.
std::shared_ptr<AnimClip> MoveX(float duration, float toX) {
    auto c = std::make_shared<AnimClip>(duration);
    c->Position("", {{0, {0, 0, 0}}, {duration, {toX, 0, 0}}});
    return c;
}

struct AnimTest : ::testing::Test {
    // Must stay the first member: the references below are initialised in order of declaration,
    // and each is made from the scene or from the object.
    Scene scene;
    SceneObject& obj = scene.CreateObject("Athlete");
    AnimController& anim = obj.Add<AnimController>();
    EventLog& log = obj.Add<EventLog>();

    // Sixteen frames make one second at time scale 1. The frame counts in the tests are worked out
    // from that.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kDt);
    }
    float X() const { return obj.node().LocalPosition().x; }
};
}  // namespace

// ---- Clips ---------------------------------------------------------------------------------------
TEST(AnimClip, SamplesLinearlyHoldsOutsideAndStepsTheActiveFlag) {
    AnimClip clip(2);
    clip.Position("", {{1, {10, 0, 0}}, {0, {0, 0, 0}}, {2, {10, 20, 0}}});  // out of order on purpose
    clip.Active("", {{0, false}, {1, true}});
    // Tracks are stored in the order they were added: position first, active flag second.
    const AnimTrack& pos = clip.tracks[0];
    const AnimTrack& act = clip.tracks[1];
    struct Case { float t; float x, y; bool active; };
    // Between keys the position is linear: at 0.99 x is 9.9, and at 1.5 y is halfway from 0 to 20.
    // Before the first key and after the last the end values hold. The flag must not be
    // interpolated: at 0.99 a blend would already pass the 0.5 threshold, yet false is expected
    // until the key at 1.
    for (Case c : {Case{-1, 0, 0, false}, Case{0.5f, 5, 0, false}, Case{0.99f, 9.9f, 0, false},
                   Case{1, 10, 0, true}, Case{1.5f, 10, 10, true}, Case{5, 10, 20, true}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(pos.Sample(c.t).x, c.x, 1e-4f);
        EXPECT_NEAR(pos.Sample(c.t).y, c.y, 1e-4f);
        EXPECT_EQ(act.Sample(c.t).x > 0.5f, c.active);
    }
}

TEST(AnimGraph, RejectsMalformedAuthoringWithClearErrors) {
    auto clip = MoveX(1, 1);
    AnimGraph g;
    g.AddState("Idle", clip, true);
    // Runs f and demands an invalid_argument whose text contains the needle, so the message has to
    // name the offending item. No exception at all is recorded as a failure; another exception
    // type escapes and fails the test.
    auto expectThrow = [](auto&& f, const char* needle) {
        try {
            f();
            ADD_FAILURE() << "expected an error mentioning " << needle;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(needle), std::string::npos) << e.what();
        }
    };
    expectThrow([&] { g.AddTransition("Idle", "Nope"); }, "Nope");
    expectThrow([&] { g.AddState("Idle", clip); }, "twice");
    // The clip lasts 1 s, so an event at 1.5 s could not be reached and is refused while the graph
    // is being built.
    expectThrow([&] { g.AddState("Pop", clip).Event(1.5f, "Late"); }, "past the clip");
    expectThrow([&] { AnimClip c(1); c.Position("", {{-0.1f, {}}}); }, "negative");
    expectThrow([&] { g.SetEntry("Ghost"); }, "Ghost");
}

// ---- Transitions -----------------------------------------------------------------------------------
TEST_F(AnimTest, TriggerLeadsToClipThatEndsIntoTheNextState) {
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Idle", MoveX(1, 1), true);
    graph->AddState("Pop", MoveX(0.5f, 5));
    graph->AddState("After", MoveX(1, -1), true);
    graph->AddAnyTransition("Pop").Trigger("isMerged");
    graph->AddTransition("Pop", "After").AtClipEnd();
    anim.SetGraph(graph);

    Frames(2);
    EXPECT_EQ(anim.CurrentState(), "Idle");
    anim.SetTrigger("isMerged");
    EXPECT_TRUE(anim.IsTriggerSet("isMerged"));
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Pop");
    EXPECT_FALSE(anim.IsTriggerSet("isMerged")) << "a transition consumes its trigger";
    // The transition is taken before the frame's time is spent, so Pop has already played one
    // frame: 5 * 0.0625 / 0.5 = 0.625.
    EXPECT_FLOAT_EQ(X(), 5 * kDt / 0.5f);
    Frames(6);  // 7 frames in Pop = 0.4375 s
    EXPECT_EQ(anim.CurrentState(), "Pop");
    Frames(1);  // exactly 0.5 s: the clip ends and the next state starts with no time left
    EXPECT_EQ(anim.CurrentState(), "After");
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimTest, TriggerStaysSetUntilATransitionConsumesItAndResetClearsIt) {
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Busy", MoveX(0.5f, 1));
    graph->AddState("Ready", MoveX(1, 1), true);
    graph->AddState("Slap", MoveX(0.25f, 1));
    graph->AddTransition("Busy", "Ready").AtClipEnd();
    graph->AddTransition("Ready", "Slap").Trigger("Slap");
    graph->AddTransition("Slap", "Ready").AtClipEnd();
    anim.SetGraph(graph);

    anim.SetTrigger("Slap");  // nothing in Busy listens: it waits
    Frames(4);
    EXPECT_EQ(anim.CurrentState(), "Busy");
    EXPECT_TRUE(anim.IsTriggerSet("Slap"));
    Frames(5);  // Busy ends at frame 8, Ready takes the waiting trigger at the next update
    EXPECT_EQ(anim.CurrentState(), "Slap");
    EXPECT_FALSE(anim.IsTriggerSet("Slap"));
    // Slap took the whole of frame 9, so it has played 1/16 s of its 0.25 s. Three more frames end
    // it, and the fourth is spent in Ready, where the consumed trigger must not start it again.
    Frames(4);
    EXPECT_EQ(anim.CurrentState(), "Ready");
    anim.SetTrigger("Slap");
    // Both calls come before the next update, so the controller never gets to see the trigger set.
    anim.ResetTrigger("Slap");
    Frames(3);
    EXPECT_EQ(anim.CurrentState(), "Ready");
}

TEST_F(AnimTest, TransitionAddedAfterTheGraphWasHandedOverStillWorks) {
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Idle", MoveX(1, 1), true);
    graph->AddState("Open", MoveX(1, 1));
    anim.SetGraph(graph);
    Frames(1);
    // The test and the controller share this graph. The controller has already run a frame with
    // it, so nothing it worked out earlier about Idle's transitions may hide the new one.
    graph->AddTransition("Idle", "Open").Trigger("Open");  // content finishing its graph late
    anim.SetTrigger("Open");
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Open");
}

TEST_F(AnimTest, BoolsDriveTransitionsBothWays) {
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Parked", MoveX(1, 0), true);
    graph->AddState("Charging", MoveX(1, 2), true);
    graph->AddTransition("Parked", "Charging").WhenBool("Charging", true);
    graph->AddTransition("Charging", "Parked").WhenBool("Charging", false);
    anim.SetGraph(graph);

    // A bool that was never set reads as false, so the graph rests in Parked without any setup.
    EXPECT_FALSE(anim.GetBool("Charging"));
    anim.SetBool("Charging", true);
    EXPECT_TRUE(anim.GetBool("Charging"));
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Charging");
    Frames(3);
    EXPECT_EQ(anim.CurrentState(), "Charging") << "a bool keeps holding; it is not consumed";
    anim.SetBool("Charging", false);
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Parked");
}

TEST_F(AnimTest, PlayJumpsToANamedStateAndRejectsUnknownNames) {
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Idle", MoveX(1, 1), true);
    graph->AddState("Zoom", MoveX(1, 8));
    anim.SetGraph(graph);
    Frames(4);

    // Play switches at once: the new state is visible before any frame is stepped.
    EXPECT_TRUE(anim.Play("Zoom"));
    EXPECT_EQ(anim.CurrentState(), "Zoom");
    Frames(8);
    // Half a second of Zoom gives 8 * 0.5 = 4. Had Zoom inherited the 0.25 s already spent in
    // Idle, x would be 6.
    EXPECT_FLOAT_EQ(X(), 4);

    // Capturing starts before the failing call, because the check below needs its log line. The
    // failed Play also leaves the current state alone.
    LogCapture logs;
    EXPECT_FALSE(anim.Play("Missing"));
    EXPECT_EQ(anim.CurrentState(), "Zoom");
    EXPECT_TRUE(logs.Contains("Missing"));
}

// ---- Speed and time --------------------------------------------------------------------------------
TEST_F(AnimTest, SpeedTwoHalvesEveryDurationAndStateSpeedMultiplies) {
    struct Case { float controllerSpeed, stateSpeed; int framesToEnd; };
    // Frames to the end are 16 / (controller speed * state speed): 2 x 2 gives 4 and 0.5 x 1 gives
    // 32. Powers of two keep the times exact, so the state may change on that very frame and not
    // one earlier.
    for (Case c : {Case{1, 1, 16}, Case{2, 1, 8}, Case{2, 2, 4}, Case{0.5f, 1, 32}}) {
        SCOPED_TRACE(testing::Message() << c.controllerSpeed << " x " << c.stateSpeed);
        auto graph = std::make_shared<AnimGraph>();
        graph->AddState("Run", MoveX(1, 1)).Speed(c.stateSpeed);
        // A state may have no clip. Done then writes no pose, which is why x still shows the end
        // of Run, 1, after the switch.
        graph->AddState("Done", nullptr);
        graph->AddTransition("Run", "Done").AtClipEnd();
        anim.speed = c.controllerSpeed;
        anim.SetGraph(graph);
        Frames(c.framesToEnd - 1);
        EXPECT_EQ(anim.CurrentState(), "Run");
        Frames(1);
        EXPECT_EQ(anim.CurrentState(), "Done");
        EXPECT_FLOAT_EQ(X(), 1);
    }
}

TEST_F(AnimTest, LeftoverTimeCarriesAcrossClipEndsAndTimeScaleApplies) {
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("A", MoveX(0.1f, 1));
    graph->AddState("B", MoveX(1, 10));
    graph->AddTransition("A", "B").AtClipEnd();
    anim.SetGraph(graph);
    scene.Step(0.25f);  // 0.1 s in A, 0.15 s of B in the same update
    EXPECT_EQ(anim.CurrentState(), "B");
    EXPECT_NEAR(anim.StateTime(), 0.15f, 1e-5f);
    // 0.15 s into a 1 s clip that reaches 10 is 1.5. Without the carry, B would start at 0 and
    // every chain of clips would lag by part of a frame.
    EXPECT_NEAR(X(), 1.5f, 1e-4f);

    scene.time().timeScale = 0;
    Frames(4);
    EXPECT_NEAR(anim.StateTime(), 0.15f, 1e-5f) << "scaled time stopped, so did playback";
    // Unscaled time runs on although timeScale is still 0, and playback resumes from the held 0.15
    // s: four frames later it stands at 0.4 s.
    anim.useUnscaledTime = true;
    Frames(4);
    EXPECT_NEAR(anim.StateTime(), 0.15f + 4 * kDt, 1e-5f);
}

// ---- Events ---------------------------------------------------------------------------------------------
TEST_F(AnimTest, EventsFireOncePerCrossingIncludingEachLoopWrap) {
    auto graph = std::make_shared<AnimGraph>();
    // Events sit at the start, inside and at the very end of a looping clip. The end of one pass
    // and the start of the next are the same moment, so this is where an event could be lost or
    // sent twice.
    graph->AddState("Pedal", MoveX(0.5f, 1), true).Event(0, "Start").Event(0.25f, "Mid").Event(0.5f, "End");
    anim.SetGraph(graph);
    auto& second = obj.Add<EventLog>();  // every live component of the object hears it

    Frames(4);  // 0.25 s: Start at the first step, Mid exactly on the last
    EXPECT_EQ(log.names, (std::vector<std::string>{"Start", "Mid"}));
    EXPECT_EQ(second.names, log.names);
    Frames(4);  // 0.5 s: End of the first pass, nothing more
    EXPECT_EQ(log.names, (std::vector<std::string>{"Start", "Mid", "End"}));
    log.names.clear();
    // Lifts the cap on a single step; otherwise the scene could cut the 0.75 s below short.
    scene.time().maximumDeltaTime = 1;
    scene.Step(0.75f);  // one big step over a loop and a half
    // The loop point was reached before this step, but its Start was held back until time moved
    // on. From there 0.75 s crosses 0, 0.25, 0.5 (End, then Start again) and 0.25 of the next
    // pass.
    EXPECT_EQ(log.names, (std::vector<std::string>{"Start", "Mid", "End", "Start", "Mid"}));
}

TEST_F(AnimTest, EventsScaleWithSpeedAndAHandlerCanHideTheObject) {
    // Switches its own object off from inside the callback, while the controller is still in the
    // middle of its update.
    struct Hider : Component {
        void OnAnimEvent(std::string_view name) override {
            if (name == "AnimEnd") object().SetActive(false);
        }
    };
    obj.Add<Hider>();
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Popup", MoveX(1, 1)).Event(0.5f, "Half").Event(1, "AnimEnd");
    // At double speed four frames, 0.25 s, cover 0.5 s of clip. Event times are clip times, so
    // Half falls on frame 4 and AnimEnd on frame 8.
    anim.speed = 2;
    anim.SetGraph(graph);
    Frames(4);
    EXPECT_EQ(log.names, (std::vector<std::string>{"Half"}));
    Frames(4);
    EXPECT_EQ(log.names, (std::vector<std::string>{"Half", "AnimEnd"}));
    EXPECT_FALSE(obj.ActiveSelf());
    Frames(2);  // hidden: no repeats, no crash

    // Shown again, it plays from the start, as a pooled popup must.
    log.names.clear();
    obj.SetActive(true);
    Frames(8);
    EXPECT_EQ(log.names, (std::vector<std::string>{"Half", "AnimEnd"}));
}

TEST_F(AnimTest, TriggerSetWhileHiddenSurvivesTheRestartButAStaleOneDoesNot) {
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Idle", MoveX(1, 1), true);
    graph->AddState("Busy", MoveX(1, 1));
    graph->AddState("Pop", MoveX(0.5f, 5));
    graph->AddTransition("Idle", "Pop").Trigger("isMerged");
    anim.SetGraph(graph);
    // Leaves Idle, the one state that listens for isMerged, so the trigger set next stays pending
    // instead of being consumed.
    anim.Play("Busy");
    anim.SetTrigger("isMerged");  // Busy does not listen: pending when the object is hidden
    Frames(2);
    // Hidden and shown with no frame in between: the restart must not depend on an update having
    // run while the object was hidden.
    obj.SetActive(false);
    obj.SetActive(true);
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Idle") << "the stale trigger went with the old playback";

    // The order matters here: hide, set, show. A controller that cleared its triggers on being
    // shown would lose this one, so what was set before hiding and what was set after it must be
    // told apart.
    obj.SetActive(false);
    anim.SetTrigger("isMerged");  // the pool sets it, then shows the athlete
    obj.SetActive(true);
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Pop");
}

// ---- Graph swaps, disabling ------------------------------------------------------------------------------
TEST_F(AnimTest, ClearGraphKeepsTheLastPoseAndSwapsStartTheNewEntry) {
    anim.SetGraph(std::make_shared<AnimGraph>([&] {
        AnimGraph g;
        g.AddState("Move", MoveX(1, 4));
        return g;
    }()));
    Frames(8);
    EXPECT_FLOAT_EQ(X(), 2);
    // The state name becomes empty at once, but the object stays where the clip left it: x keeps
    // the 2 reached after half of a move to 4.
    anim.ClearGraph();
    EXPECT_EQ(anim.CurrentState(), "");
    Frames(8);
    EXPECT_FLOAT_EQ(X(), 2);

    auto other = std::make_shared<AnimGraph>();
    other->AddState("Collect", MoveX(1, -4));
    other->AddState("Shine", MoveX(1, 9));
    other->AddTransition("Collect", "Shine").Trigger("Collect");
    anim.SetTrigger("Collect");  // meant for no graph: dropped by the swap
    anim.SetGraph(other);
    // The first state added is the entry when SetEntry is not called, and SetGraph enters it
    // without waiting for a frame.
    EXPECT_EQ(anim.CurrentState(), "Collect");
    Frames(4);
    EXPECT_EQ(anim.CurrentState(), "Collect");
    // A quarter of the way to -4. Had the earlier trigger survived the swap, Shine would be
    // playing and x would be 2.25.
    EXPECT_FLOAT_EQ(X(), -1);
}

TEST_F(AnimTest, DisabledControllerFreezesAndRestartsWhenEnabledUnlessKeepingState) {
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Unlock", MoveX(1, 16)).Event(0.5f, "Half");
    anim.SetGraph(graph);
    Frames(4);
    EXPECT_FLOAT_EQ(X(), 4);
    anim.SetEnabled(false);
    // Long enough to pass the event at 0.5 s if time went on; playback had reached only 0.25 s, so
    // the log must stay empty.
    Frames(10);
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_TRUE(log.names.empty());

    anim.SetEnabled(true);  // restarts from the entry state
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1);

    // Set before disabling, so that this disable already keeps the state. Playback goes on from
    // 1/16 s to 2/16 s and x reaches 2; another restart would give 1 again.
    anim.keepStateOnDisable = true;
    anim.SetEnabled(false);
    Frames(5);
    anim.SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 2);
}

// ---- Tracks on children and colours -------------------------------------------------------------------------
TEST_F(AnimTest, TracksReachChildrenByPathAndColourThroughColorable) {
    SceneObject& body = scene.CreateObject("Body", &obj);
    SceneObject& badge = scene.CreateObject("Badge", &body);
    Tinted& tint = badge.Add<Tinted>();
    SceneObject& spark = scene.CreateObject("Spark", &obj);

    auto clip = std::make_shared<AnimClip>(1);
    // The keys are angles in degrees and are blended as angles. As orientations 0 and 360 are the
    // same, so blending between those would not turn the body at all.
    clip->Rotation("Body", {{0, {0, 0, 0}}, {1, {0, 360, 0}}});
    clip->Scale("Body/Badge", {{0, {1, 1, 1}}, {1, {3, 3, 3}}});
    clip->Tint("Body/Badge", {{0, Color(1, 1, 1, 1)}, {1, Color(0, 0, 0, 0)}});
    clip->Active("Spark", {{0, false}, {0.75f, true}});
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Show", clip);
    anim.SetGraph(graph);

    Frames(4);  // 0.25 s
    Vec3 fwd = body.node().LocalRotation().Rotate(Vec3::Forward());
    EXPECT_NEAR(fwd.x, 1, 1e-4f) << "a quarter of a full turn about Y";
    // A quarter of the way from 1 to 3 is 1.5. The same quarter takes alpha from 1 down to 0.75.
    EXPECT_NEAR(badge.node().LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(tint.color.a, 0.75f, 1e-5f);
    EXPECT_FALSE(spark.ActiveSelf());
    // Twelve frames in all, exactly 0.75 s, where Spark's key switches it on.
    Frames(8);
    EXPECT_TRUE(spark.ActiveSelf());
}

TEST_F(AnimTest, MissingTrackTargetWarnsOnceAndTheRestStillPlays) {
    auto clip = std::make_shared<AnimClip>(1);
    clip->Position("Nowhere", {{0, {0, 0, 0}}, {1, {1, 1, 1}}});
    clip->Position("", {{0, {0, 0, 0}}, {1, {2, 0, 0}}});
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Loop", clip, true);
    LogCapture logs;
    anim.SetGraph(graph);
    Frames(40);  // two and a half loops
    // Time 0.5 s into the third pass gives 2 * 0.5 = 1: the track without a target does not hold
    // up the one after it.
    EXPECT_FLOAT_EQ(X(), 1);
    for (int i = 0; i < 3; ++i) anim.Play("Loop");  // re-entering binds again, quietly
    int warnings = 0;
    // Adds one for each line that names the missing path. Neither the loop wraps nor the three
    // re-entries may repeat the warning.
    for (auto& l : logs.Lines()) warnings += l.find("Nowhere") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// ---- A scene nothing draws -----------------------------------------------------------------------------------
TEST_F(AnimTest, AnUndrawnSceneSkipsLookOnlyPosesButPlaysActiveKeysAndEvents) {
    SceneObject& glow = scene.CreateObject("Glow", &obj);
    auto look = MoveX(1, 4);
    look->lookOnly = true;
    look->Active("Glow", {{0, true}, {0.5f, false}});
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Bob", look, true).Event(0.25f, "Mid");
    graph->AddState("Move", MoveX(1, 8));
    graph->AddTransition("Bob", "Move").Trigger("go");
    anim.SetGraph(graph);
    // A clip with nothing but look-only poses, on a second object.
    SceneObject& other = scene.CreateObject("Other");
    auto bob = MoveX(1, 4);
    bob->lookOnly = true;
    auto plain = std::make_shared<AnimGraph>();
    plain->AddState("Bob", bob, true);
    other.Add<AnimController>().SetGraph(plain);
    // The graphs are already running when drawing is turned off, so the skipping has to follow the
    // scene's current setting and not the one seen at SetGraph.
    scene.SetDrawn(false);

    Frames(4);  // 0.25 s
    EXPECT_EQ(X(), 0);  // not posed
    EXPECT_EQ(other.node().LocalPosition().x, 0);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_EQ(log.names, (std::vector<std::string>{"Mid"}));
    Frames(4);  // 0.5 s: the active key still steps
    EXPECT_FALSE(glow.ActiveSelf());

    // Drawn again, the held pose is written in full at the next update.
    scene.SetDrawn(true);
    Frames(4);  // 0.75 s
    // Playback time ran on while undrawn: at 0.75 s the pose is 4 * 0.75 = 3, not a late start
    // from 0.
    EXPECT_NEAR(X(), 3, 1e-4f);
    EXPECT_NEAR(other.node().LocalPosition().x, 3, 1e-4f);

    // A clip that is not look-only poses in an undrawn scene.
    scene.SetDrawn(false);
    anim.SetTrigger("go");
    // Bob yields to Move in the first of these frames, which already counts for Move, so eight
    // frames are 0.5 s and x is 8 * 0.5 = 4.
    Frames(8);  // half of Move
    EXPECT_NEAR(X(), 4, 1e-4f);
}

// ---- Steady state ----------------------------------------------------------------------------------------------
TEST_F(AnimTest, SteadyPlaybackAllocatesNothing) {
    if (!CounterWorks()) GTEST_SKIP() << "operator new is replaced elsewhere in this binary";
    auto graph = std::make_shared<AnimGraph>();
    graph->AddState("Idle", MoveX(0.5f, 1), true).Event(0.25f, "Step");
    graph->AddState("Pop", MoveX(0.25f, 2)).Event(0.25f, "SpawnAnimEnd");
    graph->AddAnyTransition("Pop").Trigger("isMerged");
    graph->AddTransition("Pop", "Idle").AtClipEnd();
    // All 21 controllers share one graph, so each must keep its own playback position and
    // triggers.
    std::vector<AnimController*> many{&anim};
    for (int i = 0; i < 20; ++i) many.push_back(&scene.CreateObject("a").Add<AnimController>());
    for (auto* a : many) a->SetGraph(graph);
    // Room for the recorder itself: without it, growing the vector would be counted against the
    // controller. The event names are short enough for the usual in-string storage.
    log.names.reserve(256);
    // Warm up through every state once so the binding buffers have their size.
    anim.SetTrigger("isMerged");
    // Creates the bool during the warm-up; otherwise its first use inside the counted loop could
    // allocate.
    many[3]->SetBool("Charging", true);
    Frames(40);

    AllocationCounter count;
    for (int i = 0; i < 120; ++i) {
        // Triggers fire at steps 0, 30, 60 and 90, so the counted stretch contains transitions and
        // clip ends as well as plain looping.
        if (i % 30 == 0)
            for (auto* a : many) a->SetTrigger("isMerged");
        if (i % 7 == 0) many[3]->SetBool("Charging", i % 2);
        scene.Step(kDt);
    }
    // Read into a local first, so that whatever the checks below allocate is not counted.
    long n = count.Count();
    EXPECT_EQ(n, 0);
    // Guards against passing because nothing played. The log also holds the warm-up's events,
    // since it is not cleared.
    EXPECT_GT(log.names.size(), 10u);
}
