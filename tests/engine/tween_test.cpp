#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/colorable.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// A scene stepped at a fixed frame time, with a float the tweens drive.
struct TweenFixture : ::testing::Test {
    Scene scene;
    float value = 0;
    std::vector<std::string> events;

    Tween ValueTo(float end, float duration) {
        return Tweens::To(scene, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    auto Note(std::string what) {
        return [this, what = std::move(what)] { events.push_back(what); };
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }
};

struct Tint : Component, Colorable {
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

struct Destroyer : Component {
    SceneObject* victim = nullptr;
    void OnFrame() override {
        if (victim) scene().Destroy(*victim);
        victim = nullptr;
    }
};

}  // namespace

// ---- Eases ---------------------------------------------------------------------------------------
TEST(TweenEase, EveryCurveAtKnownPoints) {
    struct Case {
        Ease ease;
        float mid;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},
        {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},
        {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},   {Ease::InOutSine, 0.5f},
        {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},   {Ease::InOutCirc, 0.5f},
        {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},
        {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
        {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
    };
    ASSERT_EQ(std::size(cases), size_t(kEaseCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1), 1);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.mid, 1e-5f);
        // Out of range and NaN progress clamp to the ends.
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, -0.5f), 0);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1.5f), 1);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, std::nanf("")), 0);
        // Names round-trip, so authored data can pick a curve.
        Ease parsed = Ease::Linear;
        EXPECT_TRUE(ParseEase(EaseName(c.ease), parsed));
        EXPECT_EQ(parsed, c.ease);
    }
    Ease unused;
    EXPECT_FALSE(ParseEase("outquad", unused));
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(TweenEase, OvershootCurvesLeaveTheUnitRange) {
    float backMin = 1, elasticMax = 0, bounceMin = 1, bounceMax = 0;
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        backMin = std::min(backMin, ApplyEase(Ease::InBack, t));
        elasticMax = std::max(elasticMax, ApplyEase(Ease::OutElastic, t));
        bounceMin = std::min(bounceMin, ApplyEase(Ease::OutBounce, t));
        bounceMax = std::max(bounceMax, ApplyEase(Ease::OutBounce, t));
    }
    EXPECT_LT(backMin, -0.09f);  // dips about 10% below the start
    EXPECT_GT(elasticMax, 1.3f);
    EXPECT_GE(bounceMin, 0.0f);  // bounce stays inside
    EXPECT_LE(bounceMax, 1.0f);
}

// ---- Value tweens ---------------------------------------------------------------------------------
TEST_F(TweenFixture, DefaultEaseIsOutQuadAndCompletionRunsOnce) {
    value = 2;
    int completed = 0;
    Tween t = ValueTo(6, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(Tweens::ActiveCount(scene), 1);
    Frames(5);
    EXPECT_NEAR(value, 2 + 4 * 0.75f, 1e-5f);
    EXPECT_TRUE(t.IsActive());
    Frames(5);
    EXPECT_FLOAT_EQ(value, 6);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(scene), 0);
    Frames(5);
    EXPECT_EQ(completed, 1);
    t.Kill(true);  // finished handle: nothing happens
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    ValueTo(10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0);
    value = 4;  // changed during the delay: the tween starts from here
    Frames(2);  // 0.5 s: started, progress 0
    EXPECT_FLOAT_EQ(value, 4);
    Frames(5);  // 1.0 s: halfway
    EXPECT_NEAR(value, 7, 1e-4f);
}

TEST_F(TweenFixture, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        std::vector<float> samples;  // every 0.25 s over two 1 s passes
        float final;
    };
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 1.0f},
        {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        value = 0;
        int completed = 0;
        Tween t = ValueTo(1, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completed; });
        for (size_t i = 0; i < c.samples.size(); ++i) {
            scene.Step(0.25f);
            EXPECT_NEAR(value, c.samples[i], 1e-5f) << "sample " << i;
            EXPECT_EQ(completed, i + 1 == c.samples.size() ? 1 : 0);
        }
        EXPECT_FALSE(t.IsActive());
        EXPECT_FLOAT_EQ(value, c.final);
    }
}

TEST_F(TweenFixture, EndlessYoyoNeverCompletesAndStaysExactOverLongSessions) {
    int completed = 0;
    Tween t = ValueTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // An hour of 0.05 s frames: 72000 frames, 7200 passes.
    for (int i = 0; i < 72000; ++i) scene.Step(0.05f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(value, 0, 1e-3f);  // an even number of passes: back at the start
    Frames(3, 0.125f);             // 0.375 s into a forward pass
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    EXPECT_LT(t.Elapsed(), 1.01f);  // the clock wraps instead of growing
}

// ---- Sequences ----------------------------------------------------------------------------------------
TEST_F(TweenFixture, SequenceRunsIntervalTweensAndCallbacksInOrder) {
    float other = 0;
    Sequence s = Tweens::NewSequence(scene);
    s.AppendInterval(1.0f)
        .Append(ValueTo(1, 1.0f).SetEase(Ease::Linear).OnComplete(Note("first")))
        .Join(Tweens::To(scene, [&] { return other; }, [&](float v) { other = v; }, 5, 0.5f).OnComplete(Note("joined")))
        .AppendCallback(Note("callback"))
        .Append(ValueTo(3, 0.5f).SetEase(Ease::Linear).OnComplete(Note("second")))
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(scene), 1);  // children belong to the sequence

    Frames(10);  // the interval
    EXPECT_NEAR(value, 0, 1e-5f);
    EXPECT_TRUE(events.empty());
    Frames(5);  // 1.5 s: first halfway, joined done
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(other, 5);
    EXPECT_EQ(events, std::vector<std::string>{"joined"});
    Frames(5);  // 2.0 s
    EXPECT_EQ(events, (std::vector<std::string>{"joined", "first", "callback"}));
    Frames(2);  // 2.2 s: the second tween starts from where the first left the value
    EXPECT_NEAR(value, 1 + 2 * 0.4f, 1e-4f);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"joined", "first", "callback", "second", "sequence"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, OneLongFrameCrossesTheWholeSequenceInOrder) {
    scene.time().maximumDeltaTime = 10;
    Sequence s = Tweens::NewSequence(scene);
    s.Append(ValueTo(1, 0.5f).OnComplete(Note("a")))
        .AppendCallback(Note("b"))
        .AppendInterval(0.5f)
        .Append(ValueTo(2, 0.5f).OnComplete(Note("c")))
        .OnComplete(Note("done"));
    scene.Step(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "done"}));
    EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(TweenFixture, EndlessYoyoSequencePulsesBetweenItsValues) {
    // The "tap me" pulse: scale between 1 and 0.8, 0.6 s each way.
    value = 1;
    Sequence s = Tweens::NewSequence(scene);
    s.Append(ValueTo(0.8f, 0.6f).SetEase(Ease::Linear).OnComplete(Note("in"))).SetLoops(-1, LoopType::Yoyo);
    Frames(3, 0.2f);
    EXPECT_NEAR(value, 0.8f, 1e-5f);
    Frames(3, 0.2f);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    Frames(3, 0.2f);
    EXPECT_NEAR(value, 0.8f, 1e-5f);
    // The child completes on each forward pass only.
    EXPECT_EQ(events, (std::vector<std::string>{"in", "in"}));
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenFixture, SequenceRestartLoopsReplayChildrenAndTheirCallbacks) {
    Sequence s = Tweens::NewSequence(scene);
    s.AppendCallback(Note("start")).Append(ValueTo(1, 0.5f).SetEase(Ease::Linear).OnComplete(Note("end")));
    s.SetLoops(2).OnComplete(Note("done"));
    Frames(3, 0.25f);  // 0.75 s: second pass, halfway
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Frames(1, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end", "done"}));
}

TEST_F(TweenFixture, NestedSequencePlaysInsideItsParent) {
    Sequence inner = Tweens::NewSequence(scene);
    inner.AppendInterval(0.5f).Append(ValueTo(1, 0.5f).SetEase(Ease::Linear)).OnComplete(Note("inner"));
    Sequence outer = Tweens::NewSequence(scene);
    outer.Append(inner).Append(ValueTo(2, 1.0f).SetEase(Ease::Linear)).OnComplete(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    Frames(7);
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    Frames(8);
    EXPECT_NEAR(value, 1.5f, 1e-4f);
    EXPECT_EQ(events, std::vector<std::string>{"inner"});
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
}

// ---- Kill and handles --------------------------------------------------------------------------------
TEST_F(TweenFixture, KillWithAndWithoutComplete) {
    int completed = 0;
    Tween a = ValueTo(10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(3);
    a.Kill();
    EXPECT_NEAR(value, 3, 1e-4f);
    EXPECT_FALSE(a.IsActive());
    Frames(10);
    EXPECT_NEAR(value, 3, 1e-4f);
    EXPECT_EQ(completed, 0);
    a.Kill(true);  // already dead: no effect
    EXPECT_EQ(completed, 0);

    // With complete: straight to the end of the last loop (yoyo twice ends at the start).
    Tween b = ValueTo(20, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(3);
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_EQ(completed, 1);

    // Endless loops complete at the end value, even from a backward pass.
    Tween c = ValueTo(7, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(15);
    c.Kill(true);
    EXPECT_FLOAT_EQ(value, 7);
    EXPECT_EQ(completed, 2);

    // A tween that never ran (still in its delay) jumps to its end too.
    value = 0;
    ValueTo(5, 1.0f).SetDelay(3).OnComplete([&] { ++completed; }).Kill(true);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completed, 3);
}

TEST_F(TweenFixture, KillCompleteOnASequenceRunsWhatIsLeftInOrder) {
    Sequence s = Tweens::NewSequence(scene);
    s.Append(ValueTo(1, 1.0f).OnComplete(Note("a")))
        .AppendCallback(Note("b"))
        .Append(ValueTo(2, 1.0f).OnComplete(Note("c")))
        .OnComplete(Note("done"));
    Frames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
    s.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "done"}));
    EXPECT_FLOAT_EQ(value, 2);

    // Without complete nothing more runs, and the children die with the sequence.
    events.clear();
    Tween child = ValueTo(9, 1.0f).OnComplete(Note("child"));
    Sequence t = Tweens::NewSequence(scene);
    t.Append(child).OnComplete(Note("t"));
    Frames(2);
    t.Kill();
    EXPECT_FALSE(child.IsActive());
    Frames(20);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenFixture, StaleHandlesNeverReachTheTweenThatReusesTheirRecord) {
    Tween old = ValueTo(1, 1.0f);
    old.Kill();
    // The freed record is handed out again; the old handle must not reach the new tween.
    float other = 0;
    Tween fresh = Tweens::To(scene, [&] { return other; }, [&](float v) { other = v; }, 1, 1.0f);
    old.Kill();
    old.SetLoops(5);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(fresh.Duration(), 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(other, 1);
    Tween none;
    none.Kill(true);  // a default handle is just as safe
    EXPECT_FALSE(none);

    // A handle that outlives its scene.
    Tween orphan;
    {
        Scene gone;
        auto& obj = gone.CreateObject("obj");
        orphan = Tweens::Move(obj.node(), {1, 2, 3}, 1.0f).SetLoops(-1).OnComplete(Note("orphan"));
        gone.Step(0.1f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenFixture, CallbacksMayKillAndStartTweens) {
    // Killing itself from its own update stops it on the spot.
    Tween self;
    int updates = 0;
    self = ValueTo(10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    Frames(5);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(value, 2, 1e-4f);

    // Kill(true) from its own completion does not complete it twice.
    int completed = 0;
    Tween once;
    once = ValueTo(0, 0.2f).OnComplete([&] {
        ++completed;
        once.Kill(true);
    });
    Frames(3);
    EXPECT_EQ(completed, 1);

    // A tween started by a completion waits for the next frame's update.
    value = 0;
    Tween next;
    ValueTo(1, 0.1f).OnComplete([&] { next = ValueTo(5, 1.0f).SetEase(Ease::Linear); });
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(next.IsActive());
    Frames(1);
    EXPECT_NEAR(value, 1.4f, 1e-4f);
}

// ---- Targets ------------------------------------------------------------------------------------------
TEST_F(TweenFixture, TweensDieSilentlyWithTheirTarget) {
    auto& obj = scene.CreateObject("obj");
    int completed = 0, updates = 0;
    Tween move = Tweens::Move(obj.node(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tween scale = Tweens::Scale(obj.node(), 2.0f, 1.0f).OnUpdate([&] { ++updates; });
    Frames(2);
    int updatesBefore = updates;

    // Destroyed in the middle of a frame (deferred to the frame's end).
    auto& killer = scene.CreateObject("killer").Add<Destroyer>();
    killer.victim = &obj;
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    move.Kill(true);  // safe, and no completion for a dead target
    Frames(20);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(updates, updatesBefore + 1);  // the update of the frame it was destroyed in
    EXPECT_EQ(Tweens::ActiveCount(scene), 0);

    // Inside a sequence only the dead target's tween goes; the sequence carries on.
    auto& gone = scene.CreateObject("gone");
    Sequence s = Tweens::NewSequence(scene);
    s.Append(Tweens::MoveLocal(gone.node(), {1, 1, 1}, 1.0f).OnComplete(Note("gone")))
        .Append(ValueTo(1, 0.5f).OnComplete(Note("value")))
        .OnComplete(Note("sequence"));
    Frames(2);
    scene.DestroyNow(gone);
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"value", "sequence"}));
}

TEST_F(TweenFixture, KillAllByTarget) {
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    auto& tint = a.Add<Tint>();
    int completed = 0;
    Tweens::Move(a.node(), {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(a.node(), 3.0f, 1.0f).OnComplete([&] {
        ++completed;
        // Started while KillAll runs: not one of the tweens it was asked to kill.
        Tweens::MoveLocal(a.node(), {0, 5, 0}, 1.0f);
    });
    Tweens::ColorTo(tint, Color::Red(), 1.0f);
    Tween onB = Tweens::Move(b.node(), {2, 0, 0}, 1.0f);
    Frames(2);
    EXPECT_EQ(Tweens::KillAll(a, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(a.node().Position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(a.node().LocalScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(Tweens::KillAll(tint), 1);
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(scene), 2);  // b's move and the one started by the callback
}

// ---- Helpers -------------------------------------------------------------------------------------------
TEST_F(TweenFixture, NodeAndColourHelpersReachTheirEnds) {
    auto& parent = scene.CreateObject("parent");
    parent.node().SetLocalPosition({10, 0, 0});
    auto& obj = scene.CreateObject("obj", &parent);
    auto& tint = obj.Add<Tint>();
    tint.color = Color(1, 1, 1, 1);

    Tweens::Move(obj.node(), {0, 2, 0}, 1.0f);       // world
    Tweens::Scale(obj.node(), {1, 2, 3}, 1.0f);
    Tweens::RotateLocalBy(obj.node(), {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::ColorTo(tint, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(tint, 0.2f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(5);
    // Halfway through a full turn faces backwards, something a shortest-way tween cannot do.
    Vec3 fwd = obj.node().LocalRotation().Rotate(Vec3::Forward());
    EXPECT_NEAR(fwd.z, -1, 1e-4f);
    EXPECT_NEAR(tint.color.b, 1, 1e-5f);
    EXPECT_NEAR(tint.color.r, 0.5f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(Distance(obj.node().Position(), {0, 2, 0}), 0, 1e-4f);
    EXPECT_NEAR(obj.node().LocalPosition().x, -10, 1e-4f);
    EXPECT_EQ(obj.node().LocalScale(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(obj.node().LocalRotation().Rotate(Vec3::Forward()).z, 1, 1e-4f);
    // The colour and the fade share the colour; the fade only touched alpha.
    EXPECT_FLOAT_EQ(tint.color.r, 0);
    EXPECT_FLOAT_EQ(tint.color.a, 0.2f);

    Tweens::MoveLocal(obj.node(), {1, 1, 1}, 1.0f);
    Tweens::RotateLocal(obj.node(), Vec3{0, 90, 0}, 1.0f);
    Tweens::Rotate(parent.node(), Vec3{0, 0, 90}, 1.0f);
    Frames(10);
    EXPECT_NEAR(Distance(obj.node().LocalPosition(), {1, 1, 1}), 0, 1e-5f);
    EXPECT_NEAR(obj.node().LocalRotation().Rotate(Vec3::Forward()).x, 1, 1e-4f);
    EXPECT_NEAR(parent.node().Rotation().Rotate(Vec3::Right()).y, 1, 1e-4f);
}

TEST(TweenStorage, TypicalCapturesStayInsideTheRecord) {
    // What game code hands to OnComplete / OnUpdate: `this`, a pointer or two, a Ref, numbers.
    struct Owner : Component {};
    Owner* self = nullptr;
    Ref<Owner> ref;
    float a = 0, b = 0;
    auto small = [self, &a] { (void)self; a = 1; };
    auto withRef = [self, ref, a, b] { (void)self; (void)ref; (void)a; (void)b; };
    static_assert(tween_detail::Callback::FitsInline<decltype(small)>());
    static_assert(tween_detail::Callback::FitsInline<decltype(withRef)>());
    static_assert(tween_detail::Callback::FitsInline<std::function<void()>>());
    // A getter/setter pair over a Vec3 with its start and end values.
    Node* node = nullptr;
    auto drive = [get = [node] { return node->Position(); }, set = [node](Vec3 v) { node->SetPosition(v); },
                  from = Vec3{}, end = Vec3{}](bool, float) mutable { (void)get; (void)set; (void)from; (void)end; };
    static_assert(tween_detail::Driver::FitsInline<decltype(drive)>());
}

TEST_F(TweenFixture, RecordsAreReusedInSteadyState) {
    size_t capacity = 0;
    for (int round = 0; round < 50; ++round) {
        if (round == 1) capacity = TweenSystem::PoolCapacity();  // after one round of warm-up
        for (int i = 0; i < 300; ++i) {
            Sequence s = Tweens::NewSequence(scene);
            if (i % 3 == 0) s.Append(ValueTo(1, 0.05f)).AppendCallback([this] { value += 0; });
        }
        for (int i = 0; i < 100; ++i) ValueTo(1, 0.05f);
        Frames(1);
        EXPECT_EQ(Tweens::ActiveCount(scene), 0);
    }
    EXPECT_EQ(TweenSystem::PoolCapacity(), capacity);
}

// ---- Update modes and clocks ----------------------------------------------------------------------------
TEST_F(TweenFixture, PhysicsTweensStepWithThePhysicsClock) {
    float physics = 0;
    Tweens::To(scene, [&] { return physics; }, [&](float v) { physics = v; }, 1, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::Physics);
    ValueTo(1, 1.0f).SetEase(Ease::Linear);
    // Frames of 0.05 s run 0.02 s physics steps: 2, then 3, then 2...
    scene.Step(0.05f);
    EXPECT_NEAR(physics, 0.04f, 1e-5f);
    EXPECT_NEAR(value, 0.05f, 1e-5f);
    scene.Step(0.05f);
    EXPECT_NEAR(physics, 0.10f, 1e-5f);
    EXPECT_NEAR(value, 0.10f, 1e-5f);
    scene.Step(0.01f);  // no physics step fits
    EXPECT_NEAR(physics, 0.10f, 1e-5f);
    EXPECT_NEAR(value, 0.11f, 1e-5f);
}

TEST_F(TweenFixture, RealTimeTweensIgnoreTheTimeScale) {
    float real = 0, physics = 0;
    Tweens::To(scene, [&] { return real; }, [&](float v) { real = v; }, 1, 1.0f).SetEase(Ease::Linear).SetRealTime();
    Tweens::To(scene, [&] { return physics; }, [&](float v) { physics = v; }, 1, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::Physics);
    ValueTo(1, 1.0f).SetEase(Ease::Linear);
    scene.time().timeScale = 0;
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FLOAT_EQ(physics, 0);
    EXPECT_NEAR(real, 0.5f, 1e-5f);
    scene.time().timeScale = 2;
    Frames(1);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_NEAR(real, 0.6f, 1e-5f);
}

// ---- Bad input ------------------------------------------------------------------------------------------
TEST_F(TweenFixture, EveryWayIntoASequenceRefusesADeadTweenAndADeadSequenceTakesNothing) {
    SetLogEcho(false);
    struct Case {
        const char* name;
        void (*add)(const Sequence&, const Tween&);
    };
    const Case cases[] = {
        {"Append", [](const Sequence& s, const Tween& t) { s.Append(t); }},
        {"Join", [](const Sequence& s, const Tween& t) { s.Join(t); }},
        {"Insert", [](const Sequence& s, const Tween& t) { s.Insert(0.5f, t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Sequence s = Tweens::NewSequence(scene);
        s.AppendInterval(1);
        Tween dead = ValueTo(1, 2.0f);
        dead.Kill();
        c.add(s, dead);
        EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"warning: tween: cannot add a finished or killed tween to a sequence"});

        // A killed sequence: the live tween stays on its own, and nothing is said.
        log.Take();
        s.Kill();
        Tween live = ValueTo(1, 2.0f);
        c.add(s, live);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(s.IsActive());
        Frames(20);
        EXPECT_FLOAT_EQ(value, 1.0f);  // it played by itself
        value = 0;
        live.Kill();
    }
    SetLogEcho(true);
}

TEST_F(TweenFixture, BadInputIsReportedAndNothingBreaks) {
    LogCapture log;
    SetLogEcho(false);
    int completed = 0;
    ValueTo(3, -1.0f).OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_TRUE(log.Contains("not a length of time"));

    // A dead tween, a sequence in itself, a tween already in a sequence: refused.
    Tween dead = ValueTo(1, 1.0f);
    dead.Kill();
    Sequence s = Tweens::NewSequence(scene);
    Tween inside = ValueTo(1, 1.0f);
    s.Append(dead).Append(s).Append(inside);
    Sequence other = Tweens::NewSequence(scene);
    other.Append(inside);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    EXPECT_TRUE(log.Contains("finished or killed"));
    EXPECT_TRUE(log.Contains("cannot contain itself"));
    EXPECT_TRUE(log.Contains("already in a sequence"));
    // Its timing is the sequence's now.
    inside.SetDelay(5).SetLoops(3);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_TRUE(log.Contains("inside a sequence cannot change"));

    // A callback that throws is logged; the other tweens go on.
    float other2 = 0;
    ValueTo(1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::To(scene, [&] { return other2; }, [&](float v) { other2 = v; }, 2, 0.1f);
    Frames(1);
    EXPECT_TRUE(log.Contains("tween callback: boom"));
    EXPECT_FLOAT_EQ(other2, 2);
    SetLogEcho(true);
}
