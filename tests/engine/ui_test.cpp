#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {
void SetScreen(int w, int h) {
    Screen::width = w;
    Screen::height = h;
}

void ExpectRect(const UiRect& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

struct UiScene {
    Scene scene;
    SceneObject& canvas = scene.CreateObject("canvas");
    UiScene() { canvas.Add<Canvas>(); }
    RectNode& Element(const char* name, SceneObject* parent = nullptr, Vec2 size = {100, 100}) {
        auto& o = scene.CreateObject(name, parent ? parent : &canvas);
        auto& r = o.Add<RectNode>();
        r.sizeDelta = size;
        return r;
    }
};
}  // namespace

TEST(Canvas, ScaleFitsTheReferenceByDefault) {
    struct Case {
        int w, h;
        Canvas::Match match;
        float matchWidthOrHeight;
        float scale;
    };
    using M = Canvas::Match;
    const Case cases[] = {
        {1080, 1920, M::Expand, 1, 1.0f},
        {540, 960, M::Expand, 1, 0.5f},
        {1920, 1080, M::Expand, 1, 0.5625f},   // landscape: the height limits
        {1000, 1920, M::Expand, 1, 1000.0f / 1080},  // narrow phone: the width limits
        {1000, 1920, M::Shrink, 1, 1.0f},
        {2160, 1920, M::WidthOrHeight, 0, 2.0f},
        {2160, 1920, M::WidthOrHeight, 1, 1.0f},
        {2160, 1920, M::WidthOrHeight, 0.5f, std::sqrt(2.0f)},  // half-way in log space
        {0, 0, M::Expand, 1, 1.0f / 1920},  // a minimised window stays finite
    };
    Scene scene;
    auto& c = scene.CreateObject("c").Add<Canvas>();
    for (const Case& k : cases) {
        c.screenMatch = k.match;
        c.matchWidthOrHeight = k.matchWidthOrHeight;
        EXPECT_NEAR(c.ScaleFactorFor(k.w, k.h), k.scale, 1e-5f) << k.w << "x" << k.h;
    }
    SetScreen(540, 960);
    c.screenMatch = M::Expand;
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 0.5f);
    EXPECT_NEAR(c.Size().x, 1080, 1e-3f);
    EXPECT_NEAR(c.Size().y, 1920, 1e-3f);
    SetScreen(1920, 1080);
    EXPECT_NEAR(c.Size().x, 1920 / 0.5625f, 1e-2f);  // the wider window shows more canvas
    EXPECT_NEAR(c.Size().y, 1920, 1e-3f);
}

TEST(RectLayout, AnchorsPivotsAndOffsets) {
    // On a 1080 x 1920 window the canvas scale is 1: reference pixels are screen pixels.
    SetScreen(1080, 1920);
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Vec2 min, max;
    };
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 50}, {500, 915}, {600, 965}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {860, 1790}, {1060, 1890}},
        {"bottom-left, pivot at its centre", {0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {80, 80}, {60, 60}, {140, 140}},
        {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -60}, {20, 30}, {1060, 1890}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 200}, {0, 1710}, {1080, 1910}},
        // The pivot at the left: the size lost to sizeDelta comes off the right side only.
        {"stretched, pivot at the left", {0, 0}, {1, 0}, {0, 0}, {0, 0}, {-80, 100}, {0, 0}, {1000, 100}},
    };
    for (const Case& c : cases) {
        UiScene ui;
        RectNode& r = ui.Element("e");
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.sizeDelta = c.size;
        r.SetAnchoredPosition(c.pos);
        ExpectRect(r.ScreenRect(), c.min, c.max, c.what);
        EXPECT_EQ(r.AnchoredPosition(), c.pos) << c.what;
    }
}

TEST(RectLayout, ChildrenHangInTheirParentsScaledRect) {
    SetScreen(540, 960);  // scale 0.5
    UiScene ui;
    RectNode& panel = ui.Element("panel", nullptr, {600, 400});
    panel.SetAnchorPoint({0, 0});  // bottom-left corner of the screen
    panel.SetAnchoredPosition({100, 200});
    RectNode& child = ui.Element("child", &panel.object(), {0, 0});
    child.Stretch(50);
    RectNode& badge = ui.Element("badge", &child.object(), {40, 40});
    badge.SetAnchorPoint({1, 1});
    // Panel: (100, 200)..(700, 600) reference px = (50, 100)..(350, 300) px.
    ExpectRect(panel.ScreenRect(), {50, 100}, {350, 300}, "panel");
    ExpectRect(child.ScreenRect(), {75, 125}, {325, 275}, "child");
    ExpectRect(badge.ScreenRect(), {305, 255}, {325, 275}, "badge");
    // A node scale grows the rect about its pivot, and its children with it.
    panel.node().SetLocalScale({2, 2, 1});
    ExpectRect(panel.ScreenRect(), {50, 100}, {650, 500}, "scaled panel");
    // The badge sits at (510, 310)..(550, 350) reference px from the panel's pivot.
    ExpectRect(badge.ScreenRect(), {560, 410}, {600, 450}, "badge of the scaled panel");
}

TEST(RectLayout, AnchoredPositionSurvivesLayoutChangesAndFollowsTheNode) {
    SetScreen(1080, 1920);
    UiScene ui;
    RectNode& r = ui.Element("corner", nullptr, {100, 100});
    r.SetAnchorPoint({1, 1});
    r.SetAnchoredPosition({-10, -10});
    ExpectRect(r.ScreenRect(), {970, 1810}, {1070, 1910}, "before");

    // A wider window: still 10 px in from the top-right corner (the scale stays 1).
    SetScreen(2000, 1920);
    ExpectRect(r.ScreenRect(), {1890, 1810}, {1990, 1910}, "after resize");
    EXPECT_EQ(r.AnchoredPosition(), (Vec2{-10, -10}));

    // Changing the anchors keeps the anchored position too.
    r.anchorMin = r.anchorMax = {0, 1};
    ExpectRect(r.ScreenRect(), {-110, 1810}, {-10, 1910}, "anchors moved");

    // Moving the node in screen pixels (as a money badge does) moves the anchored position.
    r.node().SetPosition({500, 600, 0});
    EXPECT_EQ(r.ScreenRect().max, (Vec2{500, 600}));  // the pivot is its top-right corner
    Vec2 ap = r.AnchoredPosition();
    EXPECT_NEAR(ap.x, 500, 1e-3f);
    EXPECT_NEAR(ap.y, 600 - 1920, 1e-3f);
    SetScreen(2000, 1000);  // and from there on it is kept against layout changes
    EXPECT_NEAR(r.ScreenRect().max.y, 1000 - 1320 * (1000.0f / 1920), 1e-2f);

    // An element whose node x/y was set before any layout takes it as its anchored position.
    SetScreen(1080, 1920);
    auto& o = ui.scene.CreateObject("late", &ui.canvas);
    o.node().SetLocalPosition({30, 40, 0});
    auto& late = o.Add<RectNode>();
    late.anchorMin = late.anchorMax = {0, 0};
    late.sizeDelta = {10, 10};
    ExpectRect(late.ScreenRect(), {25, 35}, {35, 45}, "late");

    // Reparenting keeps the placement on screen.
    RectNode& box = ui.Element("box", nullptr, {200, 200});
    box.SetAnchoredPosition({300, 0});
    UiRect before = late.ScreenRect();
    o.SetParent(&box.object(), true);
    ExpectRect(late.ScreenRect(), before.min, before.max, "reparented");
}

TEST(UiHits, TopmostElementThatTakesInput) {
    SetScreen(1080, 1920);
    UiScene ui;
    UiSystem& sys = UiSystem::Of(ui.scene);
    RectNode& back = ui.Element("back", nullptr, {800, 800});
    back.object().Add<Image>();
    RectNode& child = ui.Element("child", &back.object(), {100, 100});
    child.object().Add<Image>();
    RectNode& sibling = ui.Element("sibling", nullptr, {300, 300});
    sibling.object().Add<Image>();
    const Vec2 c{540, 960};

    // The later sibling is drawn over the first and its child.
    EXPECT_EQ(sys.HitTest(c), &sibling.object());
    EXPECT_EQ(sys.HitTest(c + Vec2{200, 0}), &back.object());
    sibling.object().SetActive(false);
    EXPECT_EQ(sys.HitTest(c), &child.object());  // a child over its parent
    child.object().Get<Image>()->SetEnabled(false);
    EXPECT_EQ(sys.HitTest(c), &back.object());
    EXPECT_EQ(sys.HitTest({5, 5}), nullptr);

    // A canvas of higher sorting order lies over the first one.
    auto& top = ui.scene.CreateObject("top");
    top.Add<Canvas>().sortingOrder = 5;
    auto& over = ui.scene.CreateObject("over", &top);
    over.Add<RectNode>().sizeDelta = {50, 50};
    over.Add<Image>();
    EXPECT_EQ(sys.HitTest(c), &over);
    top.Get<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(sys.HitTest(c), &back.object());

    // Draw order is the reverse of the hit order: back to front.
    sibling.object().SetActive(true);
    child.object().Get<Image>()->SetEnabled(true);
    std::vector<UiGraphic*> drawn;
    sys.CollectDrawList(drawn);
    std::vector<std::string> names;
    for (UiGraphic* g : drawn) names.push_back(g->object().name);
    EXPECT_EQ(names, (std::vector<std::string>{"over", "back", "child", "sibling"}));
}

TEST(UiGroups, AlphaMultipliesAndFlagsReachDescendants) {
    UiScene ui;
    RectNode& outer = ui.Element("outer");
    RectNode& inner = ui.Element("inner", &outer.object());
    RectNode& leaf = ui.Element("leaf", &inner.object());
    auto& g1 = outer.object().Add<UiGroup>();
    auto& g2 = inner.object().Add<UiGroup>();
    g1.alpha = 0.5f;
    g2.alpha = 0.4f;
    EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(leaf.object()), 0.2f);
    EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(outer.object()), 0.5f);
    g1.interactable = false;
    g2.blocksRaycasts = false;
    EXPECT_FALSE(UiGroup::Interactable(leaf.object()));
    EXPECT_FALSE(UiGroup::BlocksRaycasts(leaf.object()));
    EXPECT_TRUE(UiGroup::BlocksRaycasts(outer.object()));
    g1.SetEnabled(false);  // a disabled group has no effect
    EXPECT_TRUE(UiGroup::Interactable(leaf.object()));
    EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(leaf.object()), 0.4f);
}

TEST(Buttons, ClickFiresOnlyWhileInteractable) {
    // Click() fires only while the button is interactable.
    Scene scene;
    auto& b = scene.CreateObject("b").Add<Button>();
    int n = 0;
    auto counting = b.onClick.Subscribe([&] { ++n; });
    EXPECT_TRUE(b.Click());
    b.interactable = false;
    EXPECT_FALSE(b.Click());
    b.interactable = true;
    b.object().SetActive(false);
    EXPECT_FALSE(b.Click());
    EXPECT_EQ(n, 1);
}
