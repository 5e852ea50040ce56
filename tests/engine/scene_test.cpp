#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

using namespace engine;

namespace {
std::vector<std::string> g_events;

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

struct Early : Recorder {
    static constexpr int kPriority = -10;
    using Recorder::Recorder;
};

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
    std::vector<std::string> want = {"r1.create", "r1.enable", "e1.create", "e1.enable", "e1.first",
                                     "r1.first",  "e1.frame",  "r1.frame",  "e1.late",   "r1.late",
                                     "e1.frame",  "r1.frame",  "e1.late",   "r1.late"};
    EXPECT_EQ(g_events, want);
}

TEST(Scene, InstantiateRunsCreationAfterTheWholeTreeIsBuilt) {
    g_events.clear();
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
    a.SetActive(false);
    EXPECT_FALSE(b.ActiveInScene());
    EXPECT_FALSE(r.IsLive());
    a.SetActive(true);
    EXPECT_TRUE(r.IsLive());
    scene.Destroy(a);  // outside a frame: at once
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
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
    for (int i = 0; i < 21; ++i) scene.Step(0.02f);  // past 1 s
    EXPECT_EQ(w.steps, 2);
    scene.Step(0.02f);
    EXPECT_EQ(w.steps, 3);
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
    g_events.clear();
    g_childAliveAtDisable = false;
    scene.Destroy(root);  // outside a frame: at once, and the objects are freed
    EXPECT_TRUE(g_childAliveAtDisable);
    std::vector<std::string> want = {"child.disable", "grand.disable", "child.destroy", "grand.destroy"};
    EXPECT_EQ(g_events, want);
}
