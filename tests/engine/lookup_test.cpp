// Typed component lookup: a class found as itself, as a base, as an interface beside
// Component (where the pointer moves), and never as a type it is not, whatever the order in
// which the questions first came.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"

using namespace engine;

namespace {
struct Shape : Component {
    int sides = 0;
};
struct Square : Shape {};
// An interface beside Component, with data of its own so that it sits away from the
// Component part of the object.
struct Labelled {
    virtual ~Labelled() = default;
    int label = 0;
};
struct Tagged : Component, Labelled {
    int payload = 0;
};
struct Plain : Component {};
}  // namespace

TEST(Lookup, ClassesAnswerAsThemselvesTheirBasesAndTheirInterfaces) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    Plain& plain = a.Add<Plain>();
    Square& square = a.Add<Square>();
    Tagged& tagged = a.Add<Tagged>();
    square.sides = 4;
    tagged.label = 7;

    // Asked twice: once to fill the tables, once to read them.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.Get<Plain>(), &plain);
        EXPECT_EQ(a.Get<Square>(), &square);
        EXPECT_EQ(a.Get<Shape>(), static_cast<Shape*>(&square));
        EXPECT_EQ(a.Get<Tagged>(), &tagged);
        Labelled* l = a.Get<Labelled>();
        ASSERT_EQ(l, static_cast<Labelled*>(&tagged));
        EXPECT_EQ(l->label, 7);
        EXPECT_EQ(a.Get<Shape>()->sides, 4);
    }
    // A Plain asked for a Shape says no, though a Square on the same object says yes.
    auto& b = scene.CreateObject("b");
    b.Add<Plain>();
    EXPECT_EQ(b.Get<Shape>(), nullptr);
    EXPECT_EQ(b.Get<Labelled>(), nullptr);

    std::vector<Component*> all;
    a.GetAll(all);
    EXPECT_EQ(all, (std::vector<Component*>{&plain, &square, &tagged}));
    const Component& asComponent = tagged;
    EXPECT_EQ(asComponent.As<Labelled>(), static_cast<const Labelled*>(&tagged));
    EXPECT_EQ(asComponent.As<Shape>(), nullptr);
}

TEST(Lookup, DestroyedComponentsAreNotFoundAndTheNextOneIs) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    Square& first = a.Add<Square>();
    Square& second = a.Add<Square>();
    EXPECT_EQ(a.Get<Shape>(), &first);
    scene.DestroyNow(first);
    EXPECT_EQ(a.Get<Shape>(), &second);
    EXPECT_EQ(scene.Find<Square>(), &second);
}
