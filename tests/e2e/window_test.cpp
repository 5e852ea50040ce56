// The windowed build: the real program in a window under Xvfb, judged by its screenshot,
// and the GLES 3 renderer drawing hand-made frames and small scenes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "e2e/run_game.h"
#include "e2e/xvfb.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "app/window_icon.h"
#include "engine/platform/glfw_platform.h"
#include "engine/render/backends/gles3_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/render/static_batcher.h"
#include "engine/render/text_atlas.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

using namespace engine;
using namespace engine::gfx;
using e2e::HaveXvfb;
using e2e::Xvfb;

namespace {

// ---- The program in a window ---------------------------------------------------------------------------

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

TEST_F(Window, AScreenshotShowsTheGroundTheBoardAndTheHud) {
    std::string png = dir_ / "game.png";
    auto t0 = std::chrono::steady_clock::now();
    auto r = Run("--screenshot '" + png + "' --frames 90");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(r.status, 0) << r.err;
    Shot shot;
    ASSERT_TRUE(shot.Load(png)) << "not a PNG: " << png;
    EXPECT_EQ(shot.w, 540);
    EXPECT_EQ(shot.h, 960);
    RecordProperty("seconds_for_90_frames", std::to_string(seconds));

    auto board = shot.Rows(0.35f, 0.65f);
    auto hud = shot.Rows(0.82f, 0.97f);
    auto all = shot.Rows(0.0f, 1.0f);
    // The ground is grass under a lit court: green above all, in many shades of light and shade.
    EXPECT_GT(board.g, board.r) << "board " << board.r << " " << board.g << " " << board.b;
    EXPECT_GT(board.distinct, 40u);
    // The buttons along the bottom: shapes and text in several colours, BUY in orange.
    EXPECT_GT(hud.distinct, 20u);
    EXPECT_GT(CountNear(shot, 200, 800, 340, 850, 0xff9f1c, 40), 500) << "no orange BUY button";
    EXPECT_GT(all.distinct, 150u);
}

TEST_F(Window, ClickingBuyChangesTheBalanceOnScreen) {
    std::string before = dir_ / "before.png", after = dir_ / "after.png", script = dir_ / "click.txt";
    std::ofstream(script) << "frames 60\nscreenshot " << before << "\nclick BuyButton\nframes 30\nscreenshot " << after
                          << "\n";
    auto r = Run("--script '" + script + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    Shot a, b;
    ASSERT_TRUE(a.Load(before));
    ASSERT_TRUE(b.Load(after));
    // The balance in the pill at the top ("200" -> "100").
    int changed = 0;
    for (int y = 65; y < 120; ++y)
        for (int x = 230; x < 390; ++x) {
            size_t i = (size_t(y) * a.w + x) * 4;
            if (std::abs(a.px[i] - b.px[i]) + std::abs(a.px[i + 1] - b.px[i + 1]) + std::abs(a.px[i + 2] - b.px[i + 2]) > 60)
                ++changed;
        }
    EXPECT_GT(changed, 100);
}


TEST_F(Window, TheIrisBetweenScreensCoversTheWholeGameInEveryShape) {
    // Closed (the collection opening from the menu), the iris leaves nothing of the game
    // showing, in a tall phone, a tablet and a landscape window alike; the landscape
    // window's game is its centred 3:4 column, the window's navy beside it.
    struct Case {
        const char* size;
        int columnLeft, columnWidth;
    };
    for (const Case& c : {Case{"540x1200", 0, 540}, Case{"900x1200", 0, 900}, Case{"1280x720", 370, 540}}) {
        SCOPED_TRACE(c.size);
        std::string png = dir_ / (std::string("iris-") + c.size + ".png"), script = dir_ / "iris.txt";
        std::ofstream(script) << "wait 2\nclick CollectionButton\nwait 0.5\nscreenshot " << png << "\n";
        auto r = Run(std::string("--window ") + c.size + " --script '" + script + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        Shot shot;
        ASSERT_TRUE(shot.Load(png));
        const int right = c.columnLeft + c.columnWidth;
        EXPECT_EQ(CountNear(shot, c.columnLeft, 0, right, shot.h, 0x151b34, 6), c.columnWidth * shot.h);
        EXPECT_EQ(CountNear(shot, 0, 0, c.columnLeft, shot.h, 0x1d2a44, 3) +
                      CountNear(shot, right, 0, shot.w, shot.h, 0x1d2a44, 3),
                  (shot.w - c.columnWidth) * shot.h);
    }
}

TEST_F(Window, ALandscapeWindowPlaysThePortraitGameInItsColumn) {
    // The driver's pointer is in window pixels: where `aim` says BUY is, a tap buys.
    std::string aimScript = dir_ / "aim.txt", tapScript = dir_ / "tap.txt", png = dir_ / "landscape.png";
    std::ofstream(aimScript) << "frames 60\naim BuyButton\ndump\nscreenshot " << png << "\n";
    auto aimed = Run("--window 1280x720 --script '" + aimScript + "'");
    ASSERT_EQ(aimed.status, 0) << aimed.err;
    const auto aim = nlohmann::json::parse(aimed.out.substr(0, aimed.out.find('\n')));
    const auto column = e2e::RunResult{0, aimed.out.substr(aimed.out.find('\n') + 1), ""}.Dumps().at(0)["column"];
    EXPECT_EQ(column, nlohmann::json::parse(R"({"left": 370, "bottom": 0, "width": 540, "height": 720,
                                                "surface": [1280, 720]})"));
    const float x = aim["x"], y = aim["y"];
    EXPECT_GT(x, 370 + 100);
    EXPECT_LT(x, 370 + 540 - 100);

    // Everything of the game is in the column: the orange BUY where `aim` points, navy beside it.
    Shot shot;
    ASSERT_TRUE(shot.Load(png));
    const int top = 720 - int(y);
    EXPECT_GT(CountNear(shot, int(x) - 60, top - 30, int(x) + 60, top + 30, 0xff9f1c, 40), 500) << "no BUY there";
    EXPECT_EQ(CountNear(shot, 0, 0, 370, 720, 0x1d2a44, 3), 370 * 720);

    std::ofstream(tapScript) << "frames 60\ntap " << x << " " << y << "\nframes 5\ndump\n";
    auto tapped = Run("--window 1280x720 --script '" + tapScript + "'");
    ASSERT_EQ(tapped.status, 0) << tapped.err;
    const auto dump = tapped.Dumps().at(0);
    EXPECT_EQ(dump["money"]["balance"], 100) << dump["money"].dump();
    EXPECT_EQ(dump["board"]["lines"][0]["seats"][0], 1) << dump["board"].dump();
}

TEST_F(Window, WindowSizeSetsTheFramebuffer) {
    std::string png = dir_ / "wide.png";
    auto r = Run("--window 720x1280 --screenshot '" + png + "' --frames 3");
    ASSERT_EQ(r.status, 0) << r.err;
    Shot shot;
    ASSERT_TRUE(shot.Load(png));
    EXPECT_EQ(shot.w, 720);
    EXPECT_EQ(shot.h, 1280);
}

TEST_F(Window, FailuresSayWhyInOneLine) {
    auto noDisplay = Run("--screenshot '" + (dir_ / "x.png") + "' --frames 1", false);
    EXPECT_EQ(noDisplay.status, 1);
    // One line of ours says why (sound libraries may print their own complaints before it).
    size_t ours = 0, at = 0;
    for (size_t p = noDisplay.err.find("voltmerge: "); p != std::string::npos; p = noDisplay.err.find("voltmerge: ", p + 1))
        ++ours, at = p;
    EXPECT_EQ(ours, 1u) << noDisplay.err;
    std::string line = noDisplay.err.substr(at, noDisplay.err.find('\n', at) - at);
    EXPECT_NE(line.find("display"), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));

    auto badPath = Run("--screenshot /nonexistent-dir/x.png --frames 1");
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
    // The scene's frame, drawn and read back; the scene's camera stands where `frame_`'s does.
    Shot RenderScene() {
        Screen::width = kW;
        Screen::height = kH;
        builder_.Build(scene_, frame_);
        return Render();
    }
    Camera& SceneCamera(Vec3 at, Vec3 euler) {
        SceneObject& o = scene_.CreateObject("Camera");
        o.tag = "MainCamera";
        o.node().SetLocalPosition(at);
        o.node().SetLocalEuler(euler);
        Camera& c = o.Add<Camera>();
        c.nearClip = 0.1f;
        c.farClip = 100;
        c.clearColor = Color(0, 0, 1, 1);
        return c;
    }
    MeshRenderer& AddMesh(std::shared_ptr<const Mesh> mesh, Vec3 at, Vec3 scale, Color c, bool lit = true) {
        SceneObject& o = scene_.CreateObject("mesh");
        o.node().SetLocalPosition(at);
        o.node().SetLocalScale(scale);
        Material m{c};
        m.lit = lit;
        return o.Add<MeshRenderer>(std::move(mesh), m);
    }
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<Gles3Renderer> renderer_;
    Frame frame_;
    Scene scene_;
    FrameBuilder builder_;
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

// The second launch loads the programs the first one linked, and draws the same; a cache
// that the driver cannot use is compiled over.
TEST_F(Renderer, ASecondStartLoadsItsShadersFromTheCache) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vm-shaders-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    UiDraw(frame_.ui).RoundRect({{0, 0}, {float(kW), float(kH) / 2}}, 0, Color(1, 0, 0, 1));  // the lower half
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        if (launch == 2) {  // the same size and header, other bytes: the driver refuses them
            std::fstream f(dir / "shader-programs.bin", std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(40);
            for (int i = 0; i < 64; ++i) f.put(char(0x5a));
        }
        renderer_ = std::make_unique<Gles3Renderer>();
        std::string error;
        ASSERT_TRUE(renderer_->Init(error, dir.string())) << error;
        EXPECT_EQ(renderer_->programsFromCache() > 0, launch == 1);
        EXPECT_TRUE(std::filesystem::exists(dir / "shader-programs.bin"));
        Shot s = Render();
        EXPECT_EQ(At(s, kW / 2, kH - 5)[0], 255);
        EXPECT_EQ(At(s, kW / 2, 5)[2], 255);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(Renderer, RepeatedMeshesDrawInAFewInstancedCalls) {
    SceneCamera({0, 0, -5}, {0, 0, 0});
    scene_.CreateObject("Sky").Add<engine::Sky>();
    std::shared_ptr<const Mesh> kinds[] = {meshes::Sphere(0.05f), meshes::Box({0.08f, 0.08f, 0.08f}),
                                           meshes::Capsule(0.03f, 0.1f)};
    for (int i = 0; i < 500; ++i)
        AddMesh(kinds[i % 3], {float(i % 25) * 0.14f - 1.7f, float(i / 25) * 0.14f - 1.4f, 0}, Vec3::One(),
                Color(float(i % 7) / 7.0f, 0.5f, 0.3f, 1));
    RenderScene();
    const RenderStats& st = renderer_->stats();
    EXPECT_EQ(st.meshInstances, 500);
    EXPECT_EQ(st.meshBatches, 3);        // one per mesh, whatever the colours
    EXPECT_LE(st.drawCalls, 5);          // plus the sky
    // llvmpipe under Xvfb is a software rasterizer: no multisampling there.
    EXPECT_TRUE(renderer_->tier().software);
    EXPECT_EQ(renderer_->samples(), 0);
}

TEST_F(Renderer, TrianglesWithIndicesOutOfRangeAreDroppedAndTheRestDrawn) {
    SceneCamera({0, 0, -5}, {0, 0, 0});
    auto bad = std::make_shared<Mesh>();
    bad->positions = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    bad->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    bad->indices = {0, 2, 1, 0, 1, 9999, 7};  // one good triangle, one reaching past the end, a stray index
    bad->RecomputeBounds();
    AddMesh(bad, {}, Vec3::One(), Color(0, 1, 0, 1), false);
    Shot s = RenderScene();
    const unsigned char* centre = At(s, kW / 2, kH / 2);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
    // A small moving mesh, merged for the frame: only the good triangle reaches the GPU.
    EXPECT_EQ(renderer_->stats().movingItems, 1);
    EXPECT_EQ(renderer_->stats().triangles, 1);
}

// Merged still geometry is updated in place as items leave and join it (blanked triangles,
// geometry added at the end of the copy the GPU holds): the picture is the one a renderer
// that uploads everything at once draws of the same scene.
TEST_F(Renderer, MergedGeometryUpdatedInPlaceDrawsWhatAWholeUploadDraws) {
    SceneCamera({0, 2, -6}, {15, 0, 0});
    // The last is most of the merged geometry, so what leaves is blanked rather than packed.
    std::shared_ptr<const Mesh> kinds[] = {meshes::Box(), meshes::Sphere(0.5f, 12, 8), meshes::Cylinder(),
                                           meshes::Sphere(0.5f, 48, 32)};
    MeshRenderer* parts[4];
    for (int i = 0; i < 4; ++i)
        parts[i] = &AddMesh(kinds[i], {float(i) * 1.4f - 2.1f, 0, 0}, Vec3::One() * 0.8f, Color(0.2f * float(i), 0.8f, 0.4f, 1));
    auto settle = [&] {
        for (int i = 0; i <= StaticBatcher::kStillFrames; ++i) RenderScene();
    };
    settle();
    ASSERT_EQ(renderer_->stats().staticItems, 4);
    parts[1]->node().SetLocalPosition({-0.7f, 1.2f, 0.5f});  // leaves, then joins where it went
    settle();
    parts[0]->SetEnabled(false);  // leaves for good
    RenderScene();
    Shot inPlace = RenderScene();
    ASSERT_EQ(renderer_->stats().staticItems, 3);

    renderer_ = std::make_unique<Gles3Renderer>();
    std::string error;
    ASSERT_TRUE(renderer_->Init(error)) << error;
    builder_ = FrameBuilder{};
    settle();
    Shot whole = RenderScene();
    ASSERT_EQ(renderer_->stats().staticItems, 3);
    ASSERT_EQ(inPlace.px.size(), whole.px.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.px.size(); ++i) differing += inPlace.px[i] != whole.px[i];
    EXPECT_EQ(differing, 0u);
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

// A pulse rides a wire just above the ground; its halo is wider than that height. The ground
// must not cut the halo's lower half away (a flat-bottomed half disc), while a wall in front
// still hides it.
TEST_F(Renderer, HaloJustAboveTheGroundIsRoundAndHiddenOnlyByWhatIsInFront) {
    auto cube = meshes::Box();
    const Camera& camera = SceneCamera({0, 3, -3}, {45, 0, 0});  // looking down at the origin
    AddMesh(cube, {0, -0.5f, 0}, {20, 1, 20}, Color(0, 0, 0, 1), false);  // the ground
    MeshRenderer& pulse = AddMesh(meshes::Sphere(0.5f, 16, 12), {0, 0.1f, 0}, Vec3::One() * 0.3f, Color(0, 0, 0, 1), false);
    pulse.materials[0].emissive = Color(1, 1, 1, 1);
    pulse.glow = true;

    Screen::width = kW;
    Screen::height = kH;
    Vec4 clip = camera.ViewProjection().Transform({0, 0.1f, 0, 1});
    const int cx = int((clip.x / clip.w * 0.5f + 0.5f) * kW), cy = int((0.5f - clip.y / clip.w * 0.5f) * kH);
    // Lit pixels of the halo on the column through its centre, above and below the centre.
    auto lit = [&](const Shot& s, int dir) {
        int n = 0;
        for (int d = 1; d < 60; ++d) {
            int y = cy + dir * d;
            if (y >= 0 && y < kH && At(s, cx, y)[0] > 20) ++n;
        }
        return n;
    };
    Shot open = RenderScene();
    const int up = lit(open, -1), down = lit(open, 1);
    ASSERT_GT(up, 8);
    EXPECT_GE(down, up * 8 / 10) << "halo cut by the ground: " << up << " lit pixels above, " << down << " below";

    // A wall between the camera and the pulse hides it, halo and all.
    AddMesh(cube, {0, 1.0f, -1.2f}, {3, 2, 0.1f}, Color(0, 0, 0, 1), false);
    Shot hidden = RenderScene();
    EXPECT_EQ(lit(hidden, -1) + lit(hidden, 1), 0);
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

// The window as the desktop sees it: the class the launcher entry names and the game's icon.
TEST(WindowPlatform, CarriesTheLauncherClassAndTheGameIcon) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); the window is not tested";
    if (std::system("command -v xprop >/dev/null") != 0) GTEST_SKIP() << "xprop (x11-utils) is not installed";
    std::string why;
    Xvfb* server = SharedServer(why);
    ASSERT_NE(server, nullptr) << why;
    setenv("DISPLAY", server->display().c_str(), 1);
    const auto icons = app::WindowIcons();
    ASSERT_FALSE(icons.empty()) << "built without Node.js: no icon was drawn";
    auto platform = MakeWindowPlatform(300, 400, "", icons);
    std::string error;
    ASSERT_TRUE(platform->Init(error)) << error;
    PlatformEvents ev;
    platform->Poll(ev);

    const std::string cmd = "xprop -display " + server->display() + " -name Voltmerge WM_CLASS _NET_WM_ICON";
    std::string props;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) props.append(buf, n);
        pclose(p);
    }
    EXPECT_NE(props.find("WM_CLASS(STRING) = \"voltmerge\", \"Voltmerge\""), std::string::npos) << props.substr(0, 300);
    // Each size in the property: width, height, then its pixels.
    for (const char* size : {"Icon (32 x 32)", "Icon (64 x 64)", "Icon (128 x 128)"})
        EXPECT_NE(props.find(size), std::string::npos) << size << "\n" << props.substr(0, 300);
}

}  // namespace
