// Frame building without GL: text layout, UI drawing and the UI frame of a scene, as every
// renderer receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/quality_tier.h"
#include "engine/ui/ui_frame.h"
#include "engine/render/static_batcher.h"
#include "engine/render/text_atlas.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_draw.h"
#include "testing/alloc_count.h"

using namespace engine;
using namespace engine::gfx;

namespace {

// ---- Text -----------------------------------------------------------------------------------------
TEST(TextLayout, DecodesUtf8AndReplacesWhatIsMalformed) {
    const uint32_t R = 0xFFFD;
    struct Case {
        const char* text;
        std::vector<uint32_t> cps;
    } cases[] = {
        {"Ab1", {'A', 'b', '1'}},
        {"\xC3\xA9", {0xE9}},                      // é
        {"\xE2\x82\xAC", {0x20AC}},                // €
        {"\xF0\x9F\x98\x80", {0x1F600}},           // four bytes
        {"a\xFF" "b", {'a', R, 'b'}},              // invalid lead byte
        {"\x80x", {R, 'x'}},                       // stray continuation
        {"\xE2\x82", {R}},                         // cut short at the end
        {"\xE2\x82x", {R, 'x'}},                   // cut short mid-string: x survives
        {"\xC0\xAF", {R}},                         // overlong '/'
        {"\xED\xA0\x80", {R}},                     // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", {R}},                 // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.cps) << "text: " << c.text;
}

struct Box {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    int glyphs = 0;
};
Box Bounds(const std::vector<UiItem>& items, bool skipShadows = true) {
    Box b;
    for (const UiItem& it : items) {
        if (it.kind != UiKind::Glyph || (skipShadows && it.softness > 0)) continue;
        b.min = {std::min(b.min.x, it.center.x - it.half.x), std::min(b.min.y, it.center.y - it.half.y)};
        b.max = {std::max(b.max.x, it.center.x + it.half.x), std::max(b.max.y, it.center.y + it.half.y)};
        ++b.glyphs;
    }
    return b;
}

TEST(TextLayout, AlignsInsideTheBox) {
    FontAtlas& font = FontAtlas::Embedded();
    const float size = 40;
    const Vec2 lo{100, 100}, hi{400, 200};
    struct Case {
        HAlign h;
        VAlign v;
    } cases[] = {{HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Middle}, {HAlign::Right, VAlign::Bottom}};
    for (const Case& c : cases) {
        std::vector<UiItem> items;
        TextStyle style;
        style.halign = c.h;
        style.valign = c.v;
        LayoutText(font, {"HEH", lo, hi, size, style, false}, items);
        Box b = Bounds(items);
        ASSERT_EQ(b.glyphs, 3);
        // Glyph quads carry the field's padding (about 0.15 em), so edges are checked to it.
        const float pad = size * 0.2f;
        if (c.h == HAlign::Left) EXPECT_NEAR(b.min.x, lo.x, pad);
        if (c.h == HAlign::Right) EXPECT_NEAR(b.max.x, hi.x, pad);
        if (c.h == HAlign::Center) EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, (lo.x + hi.x) * 0.5f, 2.0f);
        if (c.v == VAlign::Top) EXPECT_NEAR(b.max.y, hi.y, pad);
        if (c.v == VAlign::Bottom) EXPECT_GT(b.min.y, lo.y - pad);
        if (c.v == VAlign::Middle) EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, (lo.y + hi.y) * 0.5f, size * 0.15f);
        EXPECT_GE(b.min.x, lo.x - pad);
        EXPECT_LE(b.max.x, hi.x + pad);
    }
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidthAndKeepsLongWordsWhole) {
    FontAtlas& font = FontAtlas::Embedded();
    std::vector<UiItem> items;
    TextStyle style;
    style.halign = HAlign::Left;
    float width = MeasureText(font, "charge two", 30).x + 4;
    LayoutText(font, {"charge two charge two extraordinarily", {0, 0}, {width, 300}, 30, style, true}, items);
    std::set<int> rows;
    for (const UiItem& it : items) rows.insert(int(std::lround(it.center.y - it.half.y)) / 10);
    EXPECT_GE(rows.size(), 3u);  // "charge two" / "charge two" / "extraordinarily"
    Box b = Bounds(items);
    EXPECT_GT(b.max.x, width);   // the long word is wider than the box and is not split
    // Unwrapped, the same text stays on one line.
    items.clear();
    LayoutText(font, {"charge two charge two", {0, 0}, {width, 300}, 30, style, false}, items);
    Box one = Bounds(items);
    EXPECT_LT(one.max.y - one.min.y, 40.0f);
}

// An income popup measures its amount each time it shows: that must not allocate in play.
TEST(TextLayout, MeasuringAllocatesNothingOnceItsScratchHasGrown) {
    if (!alloc_count::Works()) GTEST_SKIP() << "operator new is replaced elsewhere in this binary";
    FontAtlas& font = FontAtlas::Embedded();
    const Vec2 two = MeasureText(font, "+156.6K\n+9", 100);  // the glyphs baked, the scratch grown
    alloc_count::Start();
    const Vec2 wide = MeasureText(font, "+156.6K", 100);
    const Vec2 narrow = MeasureText(font, "+9", 100);
    EXPECT_EQ(alloc_count::Stop(), 0);
    EXPECT_FLOAT_EQ(wide.x, two.x);
    EXPECT_LT(narrow.x, wide.x / 2);
    EXPECT_LT(wide.y, two.y);  // one line, not two
}

// Glyphs baked ahead in an atlas of its own (the window bakes the first screen's on another
// thread) are the ones an atlas takes over, pixels and rows to upload included; an atlas
// that already drew text keeps its own.
TEST(TextLayout, AFreshAtlasTakesOverGlyphsBakedAhead) {
    FontAtlas baked(FontAtlas::EmbeddedFontData());
    const FontAtlas::Glyph seven = baked.Get('7'), dollar = baked.Get('$');
    FontAtlas fresh(FontAtlas::EmbeddedFontData());
    int first = 0, end = 0;
    fresh.TakeDirtyRows(first, end);  // as a renderer's first upload leaves it
    ASSERT_TRUE(fresh.TakeGlyphsOf(baked));
    EXPECT_EQ(fresh.glyphCount(), 2u);
    const FontAtlas::Glyph& taken = fresh.Get('7');
    EXPECT_EQ(taken.uv.x, seven.uv.x);
    EXPECT_EQ(taken.uv.w, seven.uv.w);
    EXPECT_EQ(taken.advance, seven.advance);
    ASSERT_TRUE(fresh.TakeDirtyRows(first, end)) << "the taken rows must go up with the next frame";
    const int top = int(seven.uv.w * FontAtlas::kAtlasSize), bottom = int(dollar.uv.y * FontAtlas::kAtlasSize);
    EXPECT_LE(first, std::min(top, bottom));
    EXPECT_GE(end, std::max(top, bottom));
    size_t inked = 0;
    for (uint8_t p : fresh.pixels()) inked += p > 128;
    EXPECT_GT(inked, 100u) << "the glyphs' pixels come along";
    // A new glyph goes beside them, not over them.
    const FontAtlas::Glyph& next = fresh.Get('8');
    EXPECT_TRUE(next.uv.x >= std::max(seven.uv.z, dollar.uv.z) || next.uv.w >= std::max(seven.uv.y, dollar.uv.y));

    FontAtlas more(FontAtlas::EmbeddedFontData());
    more.Get('9');
    EXPECT_FALSE(fresh.TakeGlyphsOf(more)) << "an atlas holding glyphs keeps its own";
    EXPECT_EQ(fresh.glyphCount(), 3u);
}

// Layouts are kept per text: what is drawn again must still follow the text's content (a
// buffer changed in place), its size, its place and its wrap width.
TEST(TextLayout, ACachedLayoutFollowsTheTextItsSizePlaceAndWrapWidth) {
    FontAtlas& font = FontAtlas::Embedded();
    TextStyle style;
    style.halign = HAlign::Left;
    auto lay = [&](std::string_view text, Vec2 at, float size, float width, bool wrap) {
        std::vector<UiItem> items;
        LayoutText(font, {text, at, at + Vec2(width, 200), size, style, wrap}, items);
        return items;
    };
    std::string label = "1.25K";
    const auto first = lay(label, {0, 0}, 40, 300, false);
    label[0] = '9';  // the same buffer, another text
    const auto changed = lay(label, {0, 0}, 40, 300, false);
    ASSERT_EQ(changed.size(), first.size());
    EXPECT_NE(changed[0].uv.x, first[0].uv.x);  // another first glyph
    EXPECT_EQ(changed[1].uv.x, first[1].uv.x);

    // Twice the size, elsewhere: the same glyphs, twice as large and as far apart.
    const auto big = lay(label, {50, 10}, 80, 600, false);
    ASSERT_EQ(big.size(), changed.size());
    for (size_t i = 0; i < big.size(); ++i) {
        EXPECT_NEAR(big[i].half.x, changed[i].half.x * 2, 1e-3f);
        EXPECT_NEAR(big[i].center.x - 50, changed[i].center.x * 2, 1e-2f);
    }

    // A narrower box breaks the same text into more lines.
    const char* words = "one two three four";
    auto rows = [](const std::vector<UiItem>& items) {  // glyph centres more than half a line apart
        std::vector<float> ys;
        for (const UiItem& it : items) ys.push_back(it.center.y);
        std::sort(ys.begin(), ys.end());
        size_t n = ys.empty() ? 0 : 1;
        for (size_t i = 1; i < ys.size(); ++i) n += ys[i] - ys[i - 1] > 15 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rows(lay(words, {0, 0}, 30, 1000, true)), 1u);
    EXPECT_GE(rows(lay(words, {0, 0}, 30, 120, true)), 2u);
}

TEST(TextLayout, ShadowsGoUnderEveryGlyphAndEmptyTextDrawsNothing) {
    FontAtlas& font = FontAtlas::Embedded();
    std::vector<UiItem> items;
    TextStyle style;
    style.shadow = true;
    style.outline = 0.08f;
    LayoutText(font, {"A B", {0, 0}, {200, 50}, 32, style, false}, items);
    ASSERT_EQ(items.size(), 4u);  // two shadows, then two glyphs (the space draws nothing)
    EXPECT_GT(items[0].softness, 0);
    EXPECT_GT(items[1].softness, 0);
    EXPECT_EQ(items[2].softness, 0);
    EXPECT_GT(items[2].outline, 0);
    items.clear();
    LayoutText(font, {"", {0, 0}, {200, 50}, 32, style, false}, items);
    style.color.a = 0;
    LayoutText(font, {"hidden", {0, 0}, {200, 50}, 32, style, false}, items);
    EXPECT_TRUE(items.empty());
}

TEST(TextLayout, AFullAtlasDrawsNoNewGlyphsButKeepsTheOldOnes) {
    FontAtlas font(FontAtlas::EmbeddedFontData());
    const auto& a = font.Get('A');
    ASSERT_TRUE(a.visible);
    uint32_t cp = 0x100;
    while (!font.full() && cp < 0x3000) font.Get(cp++);
    ASSERT_TRUE(font.full()) << "the atlas took " << font.glyphCount() << " glyphs";
    const auto& late = font.Get(0x4E00 + 7);  // after it is full
    EXPECT_FALSE(late.visible);
    EXPECT_GT(late.advance, 0);  // the layout still moves on by its width
    EXPECT_TRUE(font.Get('A').visible);
    int first = 0, end = 0;
    ASSERT_TRUE(font.TakeDirtyRows(first, end));
    EXPECT_LE(end, FontAtlas::kAtlasSize);
}

// ---- UI drawing ------------------------------------------------------------------------------------
TEST(UiDrawing, KnownIconsDrawInsideTheirRectAndUnknownOnesDrawNothing) {
    const UiRect r{{100, 100}, {200, 160}};  // wide: the icon is fitted square in the middle
    for (const char* name : {"coin", "bolt", "athlete", "trophy", "lock", "battery", "hand", "arrowUp"}) {
        std::vector<UiItem> items;
        UiDraw d(items);
        EXPECT_TRUE(d.Icon(name, r, Color::White())) << name;
        ASSERT_FALSE(items.empty()) << name;
        for (const UiItem& it : items) {
            // A turned item (a limb) may reach as far as its longer half in any direction.
            float reach = it.rotation != 0 ? std::max(it.half.x, it.half.y) : it.half.x;
            EXPECT_GE(it.center.x - reach, 100 + 20 - 1) << name;
            EXPECT_LE(it.center.x + reach, 200 - 20 + 1) << name;
            EXPECT_GE(it.center.y - std::min(it.half.x, it.half.y), 100 - 1) << name;
        }
    }
    std::vector<UiItem> items;
    UiDraw d(items);
    EXPECT_FALSE(d.Icon("sparkle", r, Color::White()));
    EXPECT_FALSE(d.Icon("", r, Color::White()));
    EXPECT_TRUE(items.empty());
}

// The hints' hand must read on the light pillar as on the grass: the plain hand drawn over a
// dark rim that stands out round every one of its parts.
TEST(UiDrawing, TheOutlinedHandIsThePlainHandOverADarkRim) {
    const UiRect r{{100, 100}, {270, 270}};
    std::vector<UiItem> plain, outlined;
    UiDraw p(plain), o(outlined);
    ASSERT_TRUE(p.Icon("hand", r, Color::White()));
    ASSERT_TRUE(o.Icon("handOutlined", r, Color::White()));
    ASSERT_EQ(outlined.size(), 2 * plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        const UiItem& rim = outlined[i];
        const UiItem& hand = outlined[plain.size() + i];
        EXPECT_EQ(hand.center, plain[i].center);
        EXPECT_EQ(hand.half, plain[i].half);
        EXPECT_EQ(hand.color, Color::White());
        EXPECT_EQ(rim.center, hand.center) << i;
        EXPECT_GT(rim.half.x, hand.half.x + 4) << i;
        EXPECT_GT(rim.half.y, hand.half.y + 4) << i;
        EXPECT_LT(rim.color.r + rim.color.g + rim.color.b, 0.6f) << i;
        EXPECT_EQ(rim.color.a, 1.0f) << i;
    }
}

// A canvas with one button (an image with a label under it) inside a UI group.
struct ButtonFixture : ::testing::Test {
    Scene scene;
    Image* image = nullptr;
    UiText* label = nullptr;
    Button* button = nullptr;
    UiGroup* group = nullptr;

    void SetUp() override {
        Screen::width = 540;
        Screen::height = 960;
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.Add<Canvas>();
        group = &canvas.Add<UiGroup>();
        SceneObject& b = scene.CreateObject("Button", &canvas);
        auto& rect = b.Add<RectNode>();
        rect.sizeDelta = {400, 200};
        rect.SetAnchoredPosition({0, -600});
        image = &b.Add<Image>();
        image->color = Color::Hex(0x38b6ff);
        image->cornerRadius = 40;
        button = &b.Add<Button>();
        SceneObject& t = scene.CreateObject("Label", &b);
        t.Add<RectNode>().Stretch();
        label = &t.Add<UiText>();
        label->text = "BUY";
        label->fontSize = 60;
    }

    Frame Draw() {
        Frame f;
        BuildUi(scene, f);
        return f;
    }
    // The first item of a kind (shadows under text are passed over).
    static const UiItem& First(const Frame& f, UiKind k) {
        for (const UiItem& it : f.ui)
            if (it.kind == k && it.softness == 0) return it;
        throw std::runtime_error("no such item");
    }
};

TEST_F(ButtonFixture, DrawsTheImageScaledFromTheReferenceCanvas) {
    Frame f = Draw();
    const UiItem& rr = First(f, UiKind::RoundRect);
    // 1080 x 1920 reference on a 540 x 960 window: half size.
    EXPECT_NEAR(rr.half.x, 100, 0.01f);
    EXPECT_NEAR(rr.half.y, 50, 0.01f);
    EXPECT_NEAR(rr.center.x, 270, 0.01f);
    EXPECT_NEAR(rr.center.y, 480 - 300, 0.01f);
    EXPECT_NEAR(rr.radius, 20, 0.01f);
    EXPECT_EQ(rr.color, image->color);
    EXPECT_GT(Bounds(f.ui).glyphs, 0);
}

TEST_F(ButtonFixture, PressedIsDarkerAndSmallerDisabledIsGreyedGroupAlphaFades) {
    Frame normal = Draw();
    const UiItem base = First(normal, UiKind::RoundRect);
    Box baseText = Bounds(normal.ui);

    button->OnPointerEnter();
    button->OnPointerDown();
    Frame pressed = Draw();
    const UiItem& p = First(pressed, UiKind::RoundRect);
    EXPECT_NEAR(p.half.x, base.half.x * 0.95f, 0.01f);
    EXPECT_NEAR(p.center.x, base.center.x, 0.01f);
    EXPECT_LT(p.color.r + p.color.g + p.color.b, base.color.r + base.color.g + base.color.b);
    Box pressedText = Bounds(pressed.ui);
    EXPECT_LT(pressedText.max.x - pressedText.min.x, baseText.max.x - baseText.min.x);  // the label shrinks too

    // Still held, but the button can no longer be used: greyed, and it no longer looks pressed.
    button->interactable = false;
    Frame off = Draw();
    EXPECT_NEAR(First(off, UiKind::RoundRect).color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(First(off, UiKind::RoundRect).half.x, base.half.x, 0.01f);
    button->interactable = true;
    button->OnPointerUp();
    button->OnPointerExit();

    group->alpha = 0.4f;
    Frame faded = Draw();
    EXPECT_NEAR(First(faded, UiKind::RoundRect).color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(First(faded, UiKind::Glyph).color.a, 0.4f * label->color.a, 1e-5f);
    group->alpha = 0;
    EXPECT_TRUE(Draw().ui.empty());
}

TEST_F(ButtonFixture, FillAmountKeepsTheLeftPart) {
    image->fillAmount = 0.25f;
    image->cornerRadius = 0;
    Frame f = Draw();
    const UiItem& rr = First(f, UiKind::RoundRect);
    EXPECT_NEAR(rr.center.x - rr.half.x, 270 - 100, 0.01f);
    EXPECT_NEAR(rr.half.x * 2, 50, 0.01f);
    image->fillAmount = 0;
    for (const UiItem& it : Draw().ui) EXPECT_NE(it.kind, UiKind::RoundRect);
}

}  // namespace

namespace {

// ---- Quality tier ------------------------------------------------------------------------------------
TEST(QualityTier, SoftwareRasterizersDrawWithoutMultisamplingOthersWithUpToFour) {
    struct Case {
        const char* renderer;
        int maxSamples;
        bool software;
        int samples;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, true, 0},
        {"Google SwiftShader", 4, true, 0},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", 4, true, 0},
        {"softpipe", 4, true, 0},
        {"Mali-G57", 16, false, 4},
        {"AMD Radeon Graphics (radeonsi, renoir)", 8, false, 4},
        {"WebKit WebGL", 2, false, 2},
        {"", 0, false, 0},
    };
    for (const Case& c : cases) {
        QualityTier t = ChooseQualityTier(c.renderer, c.maxSamples);
        EXPECT_EQ(t.software, c.software) << c.renderer;
        EXPECT_EQ(t.samples, c.samples) << c.renderer;
    }
}

}  // namespace

namespace {

// ---- Static batching ------------------------------------------------------------------------------------
struct Batching : ::testing::Test {
    std::shared_ptr<const Mesh> tree = meshes::Box({1, 1, 1}), bench = meshes::Sphere(0.5f, 8, 6), rock = meshes::Cylinder();
    std::vector<MeshItem> items;
    StaticBatcher batcher;
    std::vector<uint32_t> order, dynamic;

    void SetUp() override {
        items.push_back({tree.get(), 0, Mat4::TRS({5, 0, 0}, {}, {2, 2, 2}), Color(1, 0, 0, 1)});
        items.push_back({bench.get(), 0, Mat4::TRS({0, 0, 3}, {}, Vec3::One()), Color(0, 1, 0, 1)});
        MeshItem glowing{rock.get(), 0, Mat4::TRS({-2, 0, 0}, {}, Vec3::One()), Color(1, 1, 1, 1)};
        glowing.emissive = Color(0, 0, 1, 1);
        items.push_back(glowing);
        order = {0, 1, 2};
    }
    // Frames with nothing changed; true when any of them rebuilt the groups.
    bool Frames(int n) {
        bool rebuilt = false;
        for (int i = 0; i < n; ++i) rebuilt |= batcher.Update(items, order, dynamic);
        return rebuilt;
    }
};

TEST_F(Batching, StillItemsMergePerMaterialInWorldSpaceAndAMovedOneLeavesAtOnce) {
    Frames(StaticBatcher::kStillFrames - 1);
    EXPECT_EQ(dynamic.size(), 3u);  // not still long enough yet
    EXPECT_TRUE(Frames(2));
    EXPECT_TRUE(dynamic.empty());
    ASSERT_EQ(batcher.groups().size(), 2u);  // plain lit, and the glowing one
    const StaticBatcher::Group& plain = batcher.groups()[0];
    EXPECT_EQ(plain.indices.size(), tree->indices.size() + bench->indices.size());
    // The tree's first corner, placed and coloured as the item was.
    Vec3 p = Mat4::TRS({5, 0, 0}, {}, {2, 2, 2}).TransformPoint(tree->positions[0]);
    EXPECT_FLOAT_EQ(plain.vertices[0], p.x);
    EXPECT_FLOAT_EQ(plain.vertices[1], p.y);
    EXPECT_FLOAT_EQ(plain.vertices[6], 1.0f);  // red
    EXPECT_FLOAT_EQ(plain.vertices[7], 0.0f);
    EXPECT_FLOAT_EQ(batcher.groups()[1].emissive.b, 1.0f);
    EXPECT_FALSE(Frames(10));  // a still scene rebuilds nothing

    items[1].model = Mat4::TRS({0, 0.5f, 3}, {}, Vec3::One());  // the bench moves
    EXPECT_TRUE(Frames(1));
    EXPECT_EQ(dynamic, std::vector<uint32_t>{1});
    EXPECT_EQ(batcher.groups()[0].indices.size(), tree->indices.size());
}

// A leaving item's triangles are blanked where they lie and a joining one goes at the end,
// nothing else rewritten, and the changed ranges say so; a group mostly blank is packed.
TEST_F(Batching, OnlyWhatChangesIsRewrittenAndAMostlyBlankGroupIsPacked) {
    Frames(StaticBatcher::kStillFrames + 1);
    const StaticBatcher::Group& plain = batcher.groups()[0];  // the tree (36 indices), then the bench
    const std::vector<float> vertices = plain.vertices;
    const size_t indexCount = plain.indices.size();
    const uint64_t settled = plain.revision;
    EXPECT_FALSE(Frames(1));
    EXPECT_EQ(plain.revision, settled);

    const Mat4 moved = Mat4::TRS({5, 1, 0}, {}, {2, 2, 2});
    items[0].model = moved;  // the tree moves
    EXPECT_TRUE(Frames(1));
    EXPECT_EQ(plain.baseRevision, settled);
    EXPECT_NE(plain.revision, settled);
    EXPECT_EQ(plain.vertices, vertices);
    EXPECT_EQ(plain.dirtyVertices[0], plain.dirtyVertices[1]) << "no vertex written";
    EXPECT_EQ(plain.dirtyIndices[0], 0u);
    EXPECT_EQ(plain.dirtyIndices[1], tree->indices.size());
    ASSERT_EQ(plain.indices.size(), indexCount);
    for (size_t i = 0; i < tree->indices.size(); ++i) EXPECT_EQ(plain.indices[i], 0u);

    EXPECT_FALSE(Frames(StaticBatcher::kStillFrames - 1));
    EXPECT_TRUE(Frames(1));  // still again where it went: it joins at the end
    ASSERT_EQ(plain.vertices.size(), vertices.size() + tree->positions.size() * 10);
    EXPECT_TRUE(std::equal(vertices.begin(), vertices.end(), plain.vertices.begin()));
    EXPECT_EQ(plain.dirtyVertices[0], vertices.size());
    EXPECT_EQ(plain.dirtyVertices[1], plain.vertices.size());
    EXPECT_EQ(plain.dirtyIndices[0], indexCount);
    EXPECT_FLOAT_EQ(plain.vertices[vertices.size() + 1], moved.TransformPoint(tree->positions[0]).y);

    items[1].model = Mat4::TRS({0, 0.5f, 3}, {}, Vec3::One());  // the bench, most of the group, moves
    EXPECT_TRUE(Frames(1));
    EXPECT_EQ(plain.baseRevision, 0u) << "packed: a copy is replaced whole";
    EXPECT_EQ(plain.indices.size(), tree->indices.size());
    ASSERT_EQ(plain.vertices.size(), tree->positions.size() * 10);
    EXPECT_FLOAT_EQ(plain.vertices[1], moved.TransformPoint(tree->positions[0]).y);
}

TEST_F(Batching, LongRunsOfOneMeshStayInstanced) {
    items.resize(1);
    order.clear();
    for (uint32_t i = 0; i <= StaticBatcher::kMaxRun; ++i) {
        items.push_back({bench.get(), 0, Mat4::TRS({float(i), 0, 0}, {}, Vec3::One()), Color(0, 1, 0, 1)});
        order.push_back(i + 1);
    }
    order.push_back(0);
    Frames(StaticBatcher::kStillFrames + 1);
    EXPECT_EQ(dynamic.size(), StaticBatcher::kMaxRun + 1);
    EXPECT_EQ(batcher.mergedItems(), 1u);  // the one tree
}

TEST_F(Batching, SmallMovingMeshesMergeWhereTheyAreEachFrameBigOnesAndLongRunsStayInstanced) {
    auto big = meshes::Sphere(0.5f, 64, 32);
    ASSERT_GT(big->positions.size(), StaticBatcher::kMovingRunVertices);
    items.push_back({big.get(), 0, Mat4::TRS({0, 0, -4}, {}, Vec3::One()), Color(1, 1, 1, 1)});  // 3
    // Benches enough that, with the first, their run is over the limit though each is small.
    const size_t more = StaticBatcher::kMovingRunVertices / bench->positions.size();
    order = {0, 1};
    for (size_t i = 0; i < more; ++i) {
        order.push_back(uint32_t(items.size()));
        items.push_back({bench.get(), 0, Mat4::TRS({float(i), 0, 6}, {}, Vec3::One()), Color(0, 1, 0, 1)});
    }
    order.push_back(2);
    order.push_back(3);
    std::vector<uint32_t> instanced(order.begin() + 1, order.end() - 2);
    instanced.push_back(3);

    Frames(1);  // everything has just appeared, so everything moves
    batcher.MergeMoving(items, dynamic);
    EXPECT_EQ(dynamic, instanced);
    const std::vector<StaticBatcher::Group>& moving = batcher.moving();
    ASSERT_EQ(moving.size(), 2u);  // the tree (plain lit), and the glowing rock
    EXPECT_EQ(moving[0].indices.size(), tree->indices.size());
    EXPECT_EQ(moving[1].indices.size(), rock->indices.size());
    EXPECT_FLOAT_EQ(moving[1].emissive.b, 1.0f);

    // The next frame's merge holds the tree where it is now, and nothing of the last one.
    const Mat4 moved = Mat4::TRS({7, 1, 0}, {}, {2, 2, 2});
    items[0].model = moved;
    Frames(1);
    batcher.MergeMoving(items, dynamic);
    EXPECT_EQ(dynamic, instanced);
    ASSERT_EQ(moving[0].indices.size(), tree->indices.size());
    EXPECT_EQ(moving[0].vertices.size(), tree->positions.size() * 10);
    EXPECT_FLOAT_EQ(moving[0].vertices[0], moved.TransformPoint(tree->positions[0]).x);
    EXPECT_FLOAT_EQ(moving[0].vertices[1], moved.TransformPoint(tree->positions[0]).y);

    // Once all keep still they are in the still set, and nothing is left to merge as moving.
    Frames(StaticBatcher::kStillFrames + 1);
    batcher.MergeMoving(items, dynamic);
    EXPECT_TRUE(dynamic.empty());
    for (const StaticBatcher::Group& g : moving) EXPECT_TRUE(g.indices.empty());
}

// A burst of moving parts (a scene that has just appeared) does not leave its storage held
// once far fewer move.
TEST_F(Batching, MovingMergeGivesBackStorageABurstLeft) {
    std::vector<std::shared_ptr<const Mesh>> parts;
    items.clear();
    order.clear();
    for (int i = 0; i < 40; ++i) {  // forty one-off small meshes, all new
        parts.push_back(meshes::Sphere(0.5f + 0.01f * float(i), 8, 6));  // each its own mesh
        items.push_back({parts.back().get(), 0, Mat4::TRS({float(i), 0, 0}, {}, Vec3::One()), Color(0, 1, 0, 1)});
        order.push_back(uint32_t(i));
    }
    Frames(1);
    batcher.MergeMoving(items, dynamic);
    ASSERT_EQ(batcher.moving().size(), 1u);
    const size_t burst = batcher.HeldBytes();
    const size_t used = batcher.moving()[0].vertices.size() * sizeof(float);
    EXPECT_GE(burst, used);

    items.resize(1);  // one moves on
    order.resize(1);
    items[0].model = Mat4::TRS({0, 1, 0}, {}, Vec3::One());
    Frames(1);
    batcher.MergeMoving(items, dynamic);
    EXPECT_EQ(batcher.moving()[0].vertices.size(), parts[0]->positions.size() * 10);
    EXPECT_LT(batcher.HeldBytes(), burst / 4);
}

}  // namespace
