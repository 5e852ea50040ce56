#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "testing/alloc_count.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

TEST(Event, ListChangesDuringANotificationTakeEffectFromTheNextOne) {
    Event<int> ev;
    Calls calls;
    Subscription second, third, late;
    auto first = ev.Subscribe([&](int n) {
        calls.push_back("first " + std::to_string(n));
        if (n == 1) {
            second.Unsubscribe();  // an earlier listener removes a later one: it still hears this
            late = ev.Subscribe([&](int m) { calls.push_back("late " + std::to_string(m)); });
        }
    });
    second = ev.Subscribe([&](int n) { calls.push_back("second " + std::to_string(n)); });
    third = ev.Subscribe([&](int n) {
        calls.push_back("third " + std::to_string(n));
        third.Unsubscribe();  // leaving from inside its own call
    });

    ev.Invoke(1);
    EXPECT_EQ(calls, (Calls{"first 1", "second 1", "third 1"}));
    EXPECT_EQ(ev.ListenerCount(), 2u);
    EXPECT_FALSE(second.Active());
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (Calls{"first 2", "late 2"}));
}

TEST(Event, AListenerRemovedInANestedNotificationStillHearsTheOuterOne) {
    Event<int> ev;
    Calls calls;
    Subscription target;
    auto outer = ev.Subscribe([&](int n) {
        calls.push_back("outer " + std::to_string(n));
        if (n == 1) ev.Invoke(2);  // raised again from inside
    });
    auto remover = ev.Subscribe([&](int n) {
        if (n == 2) target.Unsubscribe();
    });
    target = ev.Subscribe([&](int n) { calls.push_back("target " + std::to_string(n)); });

    ev.Invoke(1);
    // The inner notification still reaches it (removed during it), and so does the outer
    // one, which had begun before the removal.
    EXPECT_EQ(calls, (Calls{"outer 1", "outer 2", "target 2", "target 1"}));
    calls.clear();
    ev.Invoke(3);
    EXPECT_EQ(calls, (Calls{"outer 3"}));
}

TEST(Event, TheHandleScopesTheListener) {
    Event<> ev;
    int a = 0, b = 0, kept = 0;
    {
        auto scoped = ev.Subscribe([&] { ++a; });
        ev.Subscribe([&] { ++kept; }).Detach();  // lives as long as the event
        ev.Invoke();
    }
    ev.Invoke();  // the scoped one went with its handle
    EXPECT_EQ(a, 1);
    EXPECT_EQ(kept, 2);

    Subscription sub = ev.Subscribe([&] { ++a; });
    sub = ev.Subscribe([&] { ++b; });  // overwriting drops the old listener
    Subscription moved = std::move(sub);
    EXPECT_FALSE(sub.Active());
    EXPECT_TRUE(moved.Active());
    ev.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ev.ListenerCount(), 2u);
    EXPECT_FALSE(ev.Subscribe(nullptr).Active());  // an empty handler subscribes nothing
    EXPECT_EQ(ev.ListenerCount(), 2u);
}

TEST(Event, HandlesAndEventsMayGoInEitherOrderAndDuringANotification) {
    // A handle that outlives its event does nothing when it goes.
    Subscription orphan;
    {
        Event<> ev;
        orphan = ev.Subscribe([] {});
    }
    EXPECT_FALSE(orphan.Active());
    orphan.Unsubscribe();

    // A listener that destroys the event ends the notification there.
    auto ev = std::make_unique<Event<>>();
    int after = 0;
    auto killer = ev->Subscribe([&] { ev.reset(); });
    auto later = ev->Subscribe([&] { ++after; });
    ev->Invoke();
    EXPECT_EQ(ev, nullptr);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(later.Active());
}

TEST(Event, RaisingAllocatesNothingEvenWhileListenersLeave) {
    if (!alloc_count::Works()) GTEST_SKIP() << "operator new is replaced elsewhere in this binary";
    Event<uint64_t, uint64_t> ev;
    uint64_t sum = 0;
    std::vector<Subscription> subs;
    for (int i = 0; i < 8; ++i) subs.push_back(ev.Subscribe([&](uint64_t a, uint64_t b) { sum += a + b; }));
    Subscription leaving = ev.Subscribe([&](uint64_t, uint64_t) { subs.back().Unsubscribe(); });
    alloc_count::Start();
    for (uint64_t i = 0; i < 100; ++i) ev.Invoke(i, 1);
    EXPECT_EQ(alloc_count::Stop(), 0);
    EXPECT_GT(sum, 0u);
}

// A component that listens while enabled, the way game components do.
struct Listener : Component {
    Event<>* source = nullptr;
    Calls* calls = nullptr;
    std::string id;
    Subscription sub;
    void OnEnabled() override {
        sub = source->Subscribe([this] { calls->push_back(id); });
    }
    void OnDisabled() override { sub.Unsubscribe(); }
};

TEST(Event, AListenerDestroyedDuringANotificationIsNeverCalled) {
    Scene scene;
    Event<> ev;
    Calls calls;
    auto make = [&](const char* id) -> Listener& {
        SceneObject& o = scene.CreateObject(id);
        o.SetActive(false);
        auto& l = o.Add<Listener>();
        l.source = &ev;
        l.calls = &calls;
        l.id = id;
        o.SetActive(true);
        return l;
    };
    // The first listener disables one later listener and destroys another outright: the
    // disabled one still hears this notification, the destroyed one is skipped (its handler
    // would read freed memory).
    SceneObject* disabled = nullptr;
    SceneObject* destroyed = nullptr;
    auto first = ev.Subscribe([&] {
        calls.push_back("first");
        disabled->SetActive(false);
        scene.DestroyNow(*destroyed);
    });
    disabled = &make("disabled").object();
    destroyed = &make("destroyed").object();
    make("last");

    ev.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "disabled", "last"}));
    EXPECT_EQ(ev.ListenerCount(), 2u);
}

}  // namespace
