// The windowed build: text layout and UI drawing (no GL needed), then the real program in
// a window under Xvfb, judged by its screenshot.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "e2e/run_game.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/platform/glfw_platform.h"
#include "engine/render/backends/gles3_renderer.h"
#include "engine/render/backends/scene_frame.h"
#include "engine/render/backends/text_atlas.h"
#include "engine/ui/backends/ui_draw.h"
#include "engine/ui/ui.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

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

// ---- The program in a window ---------------------------------------------------------------------------
// An X server of our own for the suite, on a display number it picks itself.
class Xvfb {
public:
    bool Start(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not start";
            Stop();
            return false;
        }
        display_ = ":" + number;
        return true;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    ~Xvfb() { Stop(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool HaveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool Load(const std::string& path) {
        int n;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!data) return false;
        px.assign(data, data + size_t(w) * h * 4);
        stbi_image_free(data);
        return true;
    }
    // Mean colour and the number of distinct colours (to 1/16 per channel) over a band of rows,
    // given as fractions of the height from the top.
    struct Band {
        float r = 0, g = 0, b = 0;
        size_t distinct = 0;
    };
    Band Rows(float from, float to) const {
        Band band;
        std::set<int> colours;
        int y0 = int(from * h), y1 = int(to * h);
        size_t n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &px[(size_t(y) * w + x) * 4];
                band.r += p[0];
                band.g += p[1];
                band.b += p[2];
                colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
                ++n;
            }
        band.r /= float(n) * 255;
        band.g /= float(n) * 255;
        band.b /= float(n) * 255;
        band.distinct = colours.size();
        return band;
    }
};

// One server for the test process, started on first use and stopped at exit.
Xvfb* SharedServer(std::string& why) {
    static std::unique_ptr<Xvfb> server;
    static std::string reason;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto s = std::make_unique<Xvfb>();
        if (s->Start(reason)) server = std::move(s);
    }
    why = reason;
    return server.get();
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); the window is not tested";
        server_ = SharedServer(why_);
        ASSERT_NE(server_, nullptr) << why_;
    }
    // Runs the windowed program with `args` on our display (or none), returning its status.
    e2e::RunResult Run(const std::string& args, bool withDisplay = true) {
        std::string env = withDisplay ? "env DISPLAY=" + server_->display() + " " : "env -u DISPLAY -u WAYLAND_DISPLAY ";
        std::string cmd = env + VOLTMERGE_BINARY + " --data-dir '" + (dir_ / "data") + "' " + args + " >'" +
                          (dir_ / "out.txt") + "' 2>'" + (dir_ / "err.txt") + "'";
        e2e::RunResult r;
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = e2e::ReadFile(dir_ / "out.txt");
        r.err = e2e::ReadFile(dir_ / "err.txt");
        return r;
    }
    e2e::TempDir dir_;
    Xvfb* server_ = nullptr;
    std::string why_;
};

TEST_F(Window, ShowcaseScreenshotShowsSkyBoardAndUi) {
    std::string png = dir_ / "showcase.png";
    auto t0 = std::chrono::steady_clock::now();
    auto r = Run("--scene showcase --screenshot '" + png + "' --frames 90");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(r.status, 0) << r.err;
    Shot shot;
    ASSERT_TRUE(shot.Load(png)) << "not a PNG: " << png;
    EXPECT_EQ(shot.w, 540);
    EXPECT_EQ(shot.h, 960);
    RecordProperty("seconds_for_90_frames", std::to_string(seconds));

    auto sky = shot.Rows(0.0f, 0.06f);
    auto board = shot.Rows(0.35f, 0.65f);
    auto ui = shot.Rows(0.88f, 1.0f);
    auto all = shot.Rows(0.0f, 1.0f);
    // A bright blue sky at the top.
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(sky.b, 0.6f);
    // The ground below it is not the sky: another hue, and many shades from light and shadow.
    EXPECT_GT(std::fabs(board.g - sky.g) + std::fabs(board.b - sky.b) + std::fabs(board.r - sky.r), 0.2f);
    EXPECT_GT(board.distinct, 40u);
    // The UI panel at the bottom: shapes and text in several colours.
    EXPECT_GT(ui.distinct, 20u);
    EXPECT_GT(all.distinct, 150u);

    // The preview card in the top-left corner shows the turntable camera's picture: its
    // cream background and the car on it.
    int cream = 0, other = 0;
    for (int y = 55; y < 105; ++y)
        for (int x = 45; x < 95; ++x) {
            const unsigned char* p = &shot.px[(size_t(y) * shot.w + x) * 4];
            bool isCream = std::abs(p[0] - 0xff) < 12 && std::abs(p[1] - 0xf4) < 12 && std::abs(p[2] - 0xd6) < 12;
            (isCream ? cream : other)++;
        }
    EXPECT_GT(cream, 200) << "no turntable background in the preview card";
    EXPECT_GT(other, 200) << "no car on the turntable";
}

TEST_F(Window, ClickingBuyChangesTheBalanceOnScreen) {
    std::string before = dir_ / "before.png", after = dir_ / "after.png", script = dir_ / "click.txt";
    std::ofstream(script) << "frames 60\nscreenshot " << before << "\nclick BuyButton\nframes 30\nscreenshot " << after
                          << "\n";
    auto r = Run("--scene showcase --script '" + script + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    Shot a, b;
    ASSERT_TRUE(a.Load(before));
    ASSERT_TRUE(b.Load(after));
    // The balance text in the pill at the top ("1.25K" -> "1.15K").
    int changed = 0;
    for (int y = 65; y < 120; ++y)
        for (int x = 230; x < 390; ++x) {
            size_t i = (size_t(y) * a.w + x) * 4;
            if (std::abs(a.px[i] - b.px[i]) + std::abs(a.px[i + 1] - b.px[i + 1]) + std::abs(a.px[i + 2] - b.px[i + 2]) > 60)
                ++changed;
        }
    EXPECT_GT(changed, 100);
}

// Counts pixels within `tol` of `rgb` in a box (x, y from the top-left).
int CountNear(const Shot& s, int x0, int y0, int x1, int y1, unsigned rgb, int tol = 12) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = &s.px[(size_t(y) * s.w + x) * 4];
            if (std::abs(p[0] - int(rgb >> 16 & 255)) < tol && std::abs(p[1] - int(rgb >> 8 & 255)) < tol &&
                std::abs(p[2] - int(rgb & 255)) < tol)
                ++n;
        }
    return n;
}

TEST_F(Window, IrisClosesOverTheWorldButNotOverTheHudOrTheTurntable) {
    std::string mid = dir_ / "mid.png", script = dir_ / "iris.txt";
    // The driver steps 1/60 s a frame: 26 frames is near the end of the closing.
    std::ofstream(script) << "frames 26\nscreenshot " << mid << "\n";
    auto r = Run("--scene showcase --script '" + script + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    Shot s;
    ASSERT_TRUE(s.Load(mid));
    const unsigned kIris = 0x151b34;
    EXPECT_GT(CountNear(s, 0, 300, 60, 600, kIris), 60 * 300 * 9 / 10);  // the world's edge is covered
    EXPECT_EQ(CountNear(s, 250, 460, 290, 500, kIris), 0);               // the middle still shows
    EXPECT_GT(CountNear(s, 45, 55, 95, 105, 0xfff4d6), 200);              // the turntable is not irised
    EXPECT_GT(CountNear(s, 176, 810, 200, 930, 0xff9f1c), 24 * 120 * 9 / 10);  // nor is the BUY button
}

TEST_F(Window, WindowSizeSetsTheFramebuffer) {
    std::string png = dir_ / "wide.png";
    auto r = Run("--scene showcase --window 720x1280 --screenshot '" + png + "' --frames 3");
    ASSERT_EQ(r.status, 0) << r.err;
    Shot shot;
    ASSERT_TRUE(shot.Load(png));
    EXPECT_EQ(shot.w, 720);
    EXPECT_EQ(shot.h, 1280);
}

TEST_F(Window, FailuresSayWhyInOneLine) {
    auto noDisplay = Run("--scene showcase --screenshot '" + (dir_ / "x.png") + "' --frames 1", false);
    EXPECT_EQ(noDisplay.status, 1);
    // One line of ours says why (sound libraries may print their own complaints before it).
    size_t ours = 0, at = 0;
    for (size_t p = noDisplay.err.find("voltmerge: "); p != std::string::npos; p = noDisplay.err.find("voltmerge: ", p + 1))
        ++ours, at = p;
    EXPECT_EQ(ours, 1u) << noDisplay.err;
    std::string line = noDisplay.err.substr(at, noDisplay.err.find('\n', at) - at);
    EXPECT_NE(line.find("display"), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));

    auto badPath = Run("--scene showcase --screenshot /nonexistent-dir/x.png --frames 1");
    EXPECT_EQ(badPath.status, 1);
    EXPECT_NE(badPath.err.find("cannot write"), std::string::npos) << badPath.err;
}

// ---- The renderer on a real GLES 3 context ---------------------------------------------------------
// A hidden window of our own on the test's X server, drawing hand-made frames.
class Renderer : public ::testing::Test {
protected:
    static constexpr int kW = 200, kH = 320;

    void SetUp() override {
        if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); the renderer is not tested";
        std::string why;
        Xvfb* server = SharedServer(why);
        ASSERT_NE(server, nullptr) << why;
        setenv("DISPLAY", server->display().c_str(), 1);
        ASSERT_TRUE(glfwInit());
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window_ = glfwCreateWindow(kW, kH, "renderer test", nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        glfwMakeContextCurrent(window_);
        renderer_ = std::make_unique<Gles3Renderer>();
        std::string error;
        ASSERT_TRUE(renderer_->Init(error)) << error;
        frame_.width = kW;
        frame_.height = kH;
        frame_.world.camera.clearColor = Color(0, 0, 1, 1);
        frame_.world.camera.position = {0, 0, -5};
        frame_.world.camera.view = Mat4::LookAt({0, 0, -5}, {0, 0, 0}, Vec3::Up());
        frame_.world.camera.projection = Mat4::Perspective(60, float(kW) / kH, 0.1f, 100);
    }
    void TearDown() override {
        renderer_.reset();
        if (window_) glfwDestroyWindow(window_);
        glfwTerminate();
    }
    // Draws the frame and reads it back (rows top first).
    Shot Render() {
        renderer_->Render(frame_);
        Shot shot;
        EXPECT_TRUE(renderer_->ReadPixels(shot.px, shot.w, shot.h));
        return shot;
    }
    static const unsigned char* At(const Shot& s, int x, int yFromTop) {
        return &s.px[(size_t(yFromTop) * s.w + x) * 4];
    }
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<Gles3Renderer> renderer_;
    Frame frame_;
};

TEST_F(Renderer, ReadsBackTopRowFirstWithUiOriginAtTheBottomLeft) {
    UiDraw(frame_.ui).RoundRect({{0, kH * 0.75f}, {float(kW), float(kH)}}, 0, Color(1, 0, 0, 1));  // the top quarter
    Shot s = Render();
    ASSERT_EQ(s.w, kW);
    ASSERT_EQ(s.h, kH);
    EXPECT_EQ(At(s, kW / 2, 5)[0], 255);       // red at the top of the image
    EXPECT_EQ(At(s, kW / 2, kH - 5)[2], 255);  // the blue clear colour at the bottom
    EXPECT_EQ(At(s, kW / 2, kH - 5)[0], 0);
}

TEST_F(Renderer, RepeatedMeshesDrawInAFewInstancedCalls) {
    std::shared_ptr<const Mesh> kinds[] = {meshes::Sphere(0.05f), meshes::Box({0.08f, 0.08f, 0.08f}),
                                           meshes::Capsule(0.03f, 0.1f)};
    for (int i = 0; i < 500; ++i) {
        MeshItem m;
        m.mesh = kinds[i % 3].get();
        m.model = Mat4::TRS({float(i % 25) * 0.14f - 1.7f, float(i / 25) * 0.14f - 1.4f, 0}, {}, Vec3::One());
        m.color = Color(float(i % 7) / 7.0f, 0.5f, 0.3f, 1);
        frame_.world.meshes.push_back(m);
    }
    frame_.world.sky.enabled = true;
    Render();
    const RenderStats& st = renderer_->stats();
    EXPECT_EQ(st.meshInstances, 500);
    EXPECT_EQ(st.meshBatches, 3);        // one per mesh, whatever the colours
    EXPECT_LE(st.drawCalls, 5);          // plus the sky
    EXPECT_GT(renderer_->samples(), 0);  // multisampled where the driver can (llvmpipe can)
}

TEST_F(Renderer, TrianglesWithIndicesOutOfRangeAreDroppedAndTheRestDrawn) {
    Mesh bad;
    bad.positions = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    bad.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    bad.indices = {0, 2, 1, 0, 1, 9999, 7};  // one good triangle, one reaching past the end, a stray index
    bad.RecomputeBounds();
    MeshItem m;
    m.mesh = &bad;
    m.color = Color(0, 1, 0, 1);
    m.lit = false;
    frame_.world.meshes.push_back(m);
    Shot s = Render();
    const unsigned char* centre = At(s, kW / 2, kH / 2);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(renderer_->stats().meshInstances, 1);
}

TEST_F(Renderer, IrisMaskCoversAllButItsHole) {
    struct Case {
        float radius;
        bool centreOpen;
    } cases[] = {{60, true}, {0, false}};
    for (const Case& c : cases) {
        frame_.world.overlay.clear();
        UiItem iris;
        iris.kind = UiKind::Mask;
        iris.center = {kW / 2.0f, kH / 2.0f};
        iris.half = {2000, 2000};
        iris.radius = c.radius;
        iris.color = Color(0, 0, 0, 1);
        frame_.world.overlay.push_back(iris);
        Shot s = Render();
        EXPECT_EQ(At(s, kW / 2, kH / 2)[2], c.centreOpen ? 255 : 0) << "radius " << c.radius;
        EXPECT_EQ(At(s, 2, 2)[2], 0) << "radius " << c.radius;  // a corner is always covered
    }
}

TEST_F(Renderer, OutlinedShadowedTextLeavesTheRestOfItsQuadsClear) {
    TextStyle style;
    style.outline = 0.12f;  // wide, on a glyph with much empty field around the ink
    style.shadow = true;
    UiDraw(frame_.ui).Text("-", {{0, 0}, {float(kW), float(kH)}}, 90, style);
    ASSERT_FALSE(frame_.ui.empty());
    const UiItem& dash = frame_.ui.back();
    Shot s = Render();
    // Just inside the corners of the dash's quad (which the shadow's quad, shifted down a
    // little, overlaps at the bottom): far from the ink, so the background.
    for (float dx : {-1.0f, 1.0f})
        for (float dy : {-1.0f, 1.0f}) {
            int x = int(dash.center.x + dx * (dash.half.x - 1));
            int y = int(kH - (dash.center.y + dy * (dash.half.y - 1)));
            const unsigned char* p = At(s, x, y);
            EXPECT_EQ(p[2], 255) << "at " << x << "," << y;
            EXPECT_EQ(p[0], 0) << "at " << x << "," << y;
        }
}

// ---- The window platform in this process ------------------------------------------------------------
TEST(WindowPlatform, ReportsFramebufferSizePointerFromBottomLeftAndCloseAsQuit) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); the window is not tested";
    std::string why;
    Xvfb* server = SharedServer(why);
    ASSERT_NE(server, nullptr) << why;
    setenv("DISPLAY", server->display().c_str(), 1);
    auto platform = MakeWindowPlatform(300, 400);
    std::string error;
    ASSERT_TRUE(platform->Init(error)) << error;
    EXPECT_TRUE(platform->HasWindow());
    GLFWwindow* window = glfwGetCurrentContext();  // the platform's own
    ASSERT_NE(window, nullptr);

    PlatformEvents ev;
    platform->Poll(ev);
    EXPECT_EQ(ev.width, 300);
    EXPECT_EQ(ev.height, 400);
    EXPECT_EQ(Screen::width, 300);
    EXPECT_FALSE(ev.quitRequested);

    // GLFW counts the cursor from the top-left; the game from the bottom-left.
    glfwSetCursorPos(window, 40, 100);
    platform->Poll(ev);
    EXPECT_NEAR(ev.pointer.x, 40, 0.5f);
    EXPECT_NEAR(ev.pointer.y, 300, 0.5f);
    EXPECT_FALSE(ev.pointerHeld);

    std::string shotError;
    EXPECT_FALSE(platform->Screenshot((std::filesystem::temp_directory_path() / "never.png").string(), shotError));
    EXPECT_NE(shotError.find("no frame"), std::string::npos) << shotError;

    glfwSetWindowShouldClose(window, GLFW_TRUE);
    platform->Poll(ev);
    EXPECT_TRUE(ev.quitRequested);
}

}  // namespace
