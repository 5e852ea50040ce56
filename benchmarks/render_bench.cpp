// The GLES 3 renderer's cost: draw calls and CPU time for drawing a busy frame of 500
// objects, the same built from its scene every frame, and the real game with a full board (draw calls, and heap
// allocations per rendered frame: the frame built from the scene, drawn and shown). Needs
// a display (run it under `xvfb-run -a -s "-screen 0 1280x1024x24"`); without one every case
// is skipped.
//
//   VOLTMERGE_BENCH_PNG=out.png render_bench   also writes the 500-object frame as a PNG
#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/options.h"
#include "app/session.h"
#include "app/startup.h"
#include "benchmarks/alloc_counter.h"
#include "benchmarks/full_board.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/platform/glfw_platform.h"
#include "engine/render/backends/gles3_renderer.h"
#include "engine/render/frame_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/render/mesh.h"
#include "engine/render/text_atlas.h"
#include "engine/ui/ui_draw.h"

using namespace engine;
using namespace engine::gfx;

namespace {

// ---- A context of our own for drawing hand-built frames --------------------------------------
struct Context {
    // Stays null when set-up stops early, and the destructor then has no window to destroy.
    GLFWwindow* window = nullptr;
    // A null renderer is the one sign of a failed set-up. The cases test this pointer and pass
    // `error` on as the reason for the skip.
    std::unique_ptr<Gles3Renderer> renderer;
    std::string error;

    Context() {
        // Without DISPLAY the test ends before glfwInit is called. The destructor's glfwTerminate
        // still runs then and has no effect on a library that was not initialised.
        if (!std::getenv("DISPLAY") || !glfwInit()) {
            error = "no display (run under xvfb-run)";
            return;
        }
        // Hints apply to the next window created, so all of them have to be set before
        // glfwCreateWindow.
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(540, 960, "bench", nullptr, nullptr);
        if (!window) {
            error = "no GLES 3 context";
            return;
        }
        glfwMakeContextCurrent(window);
        // Interval 0 keeps glfwSwapBuffers from waiting for the display's refresh, which would
        // otherwise end up in every measured frame. It acts on the current context, hence after
        // glfwMakeContextCurrent.
        glfwSwapInterval(0);
        renderer = std::make_unique<Gles3Renderer>();
        if (!renderer->Init(error)) renderer.reset();
    }
    ~Context() {
        // Reset by hand because members are destroyed only after this body has run, when the
        // window and its GL context would already be gone.
        renderer.reset();
        if (window) glfwDestroyWindow(window);
        glfwTerminate();
    }
};

Context& Ctx() {
    // Built on the first call and shared by the cases, so the window and the renderer are set up
    // once per process. A failed set-up is not tried again.
    static Context c;
    return c;
}

// A busy board: 500 objects of three geometries casting shadows, a wire with glowing pulses,
// a label; flattened once, with a HUD drawn over it.
void BuildBusyFrame(Scene& scene, Frame& f) {
    SceneObject& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.node().SetLocalPosition({0, 14, -12});
    cam.node().SetLocalEuler({50, 0, 0});
    cam.Add<Camera>();
    scene.CreateObject("Sky").Add<engine::Sky>();
    auto sphere = meshes::Sphere(), box = meshes::RoundedBox({1, 1, 1}, 0.15f);
    auto add = [&](std::shared_ptr<const Mesh> mesh, Vec3 at, Quat turn, Vec3 scale, Color c) -> MeshRenderer& {
        SceneObject& o = scene.CreateObject("Thing");
        o.node().SetLocalPosition(at);
        o.node().SetLocalRotation(turn);
        o.node().SetLocalScale(scale);
        return o.Add<MeshRenderer>(std::move(mesh), Material{c});
    };
    add(meshes::Box(), {0, -0.25f, 4}, {}, {14, 0.5f, 26}, Color::Hex(0x7fd17a));
    const Color palette[] = {Color::Hex(0x5b7bd5), Color::Hex(0x4cc36a), Color::Hex(0xf5c542),
                             Color::Hex(0xf59342), Color::Hex(0xe5484d), Color::Hex(0x9b5de5)};
    for (int i = 0; i < 499; ++i) {
        float x = float(i % 20) * 0.6f - 5.7f, z = float(i / 20) * 0.9f - 6.0f;
        bool ball = i % 3 != 0;
        float y = ball ? 0.25f + 0.15f * std::sin(float(i)) : 0.2f;
        MeshRenderer& r = add(ball ? sphere : box, {x, y, z}, Quat::Euler(0, float(i) * 7, 0), Vec3::One() * 0.4f, palette[i % 6]);
        r.castShadow = true;
        r.shadowRadius = 0.3f;
    }
    auto& wire = scene.CreateObject("Wire").Add<LineRenderer>();
    for (int k = 0; k <= 20; ++k) wire.points.push_back({std::sin(float(k) * 0.3f) * 2, 0.3f, float(k) * 0.8f - 6});
    wire.color = Color::Hex(0x2a3350);
    wire.width = 0.12f;
    for (int k = 0; k < 6; ++k) {
        MeshRenderer& p = add(sphere, wire.points[size_t(k * 3 + 1)] + Vec3{0, 0.05f, 0}, {}, Vec3::One() * 0.25f,
                              Color::Hex(0xfff3a0));
        p.materials[0].emissive = Color::Hex(0xffd23f, 0.8f);
        p.glow = true;
    }
    auto& plus = scene.CreateObject("Plus").Add<TextLabel>("+10");
    plus.node().SetLocalPosition({0, 1.5f, 0});
    plus.size = 0.6f;
    Screen::width = f.width = 540;
    Screen::height = f.height = 960;
    FrameBuilder builder;
    for (int i = 0; i <= StaticBatcher::kStillFrames; ++i) builder.Build(scene, f);  // still ones merged, as in play
    UiDraw ui(f.ui);
    ui.RoundRect({{270 - 150, 960 - 90}, {270 + 150, 960 - 30}}, 30, Color::Hex(0x1d2340, 0.75f));
    ui.Icon("coin", {{130, 960 - 85}, {180, 960 - 35}}, Color::Hex(0xffc83d));
    ui.Text("12.5K", {{180, 960 - 90}, {410, 960 - 30}}, 40, {Color::White(), Color::Hex(0x20264a), 0.08f, true});
    ui.RoundRect({{170, 40}, {370, 130}}, 28, Color::Hex(0x38b6ff));
    ui.Icon("athlete", {{245, 70}, {295, 125}}, Color::White());
    ui.Text("BUY", {{170, 40}, {370, 80}}, 28, {Color::White(), Color::Hex(0x174a7a), 0.08f, false});
}

// ---- Cases ---------------------------------------------------------------------------------------
void BM_Render500Objects(benchmark::State& state) {
    Context& c = Ctx();
    if (!c.renderer) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    // The frame is built once (the scene's meshes stay alive with it): this is the
    // renderer's own cost, uploading and drawing.
    Scene scene;
    Frame f;
    BuildBusyFrame(scene, f);
    for (auto _ : state) {
        c.renderer->Render(f);
        glfwSwapBuffers(c.window);
    }
    state.counters["draw_calls"] = c.renderer->stats().drawCalls;
    state.counters["objects"] = 506;
    state.counters["triangles"] = c.renderer->stats().triangles;
    if (const char* png = std::getenv("VOLTMERGE_BENCH_PNG")) {
        std::vector<unsigned char> rgba;
        int w, h;
        std::string err;
        if (!c.renderer->ReadPixels(rgba, w, h) || !WritePng(png, rgba, w, h, err)) state.SkipWithError(err.c_str());
    }
}
BENCHMARK(BM_Render500Objects)->Unit(benchmark::kMillisecond);

// The same load through the scene: 500 mesh renderers collected from the scene each frame
// (three meshes, six materials), so the count includes the collector's batching.
void BM_Scene500Renderers(benchmark::State& state) {
    Context& c = Ctx();
    if (!c.renderer) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    Scene scene;
    SceneObject& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.node().SetLocalPosition({0, 14, -12});
    cam.node().SetLocalEuler({50, 0, 0});
    cam.Add<Camera>();
    scene.CreateObject("Sun").Add<Light>();
    scene.CreateObject("Sky").Add<engine::Sky>();
    std::shared_ptr<const Mesh> kinds[] = {meshes::Sphere(0.25f), meshes::RoundedBox({0.4f, 0.4f, 0.4f}, 0.06f),
                                           meshes::Capsule(0.15f, 0.5f)};
    const Color palette[] = {Color::Hex(0x5b7bd5), Color::Hex(0x4cc36a), Color::Hex(0xf5c542),
                             Color::Hex(0xf59342), Color::Hex(0xe5484d), Color::Hex(0x9b5de5)};
    for (int i = 0; i < 500; ++i) {
        SceneObject& o = scene.CreateObject("Thing");
        o.node().SetLocalPosition({float(i % 20) * 0.6f - 5.7f, 0.25f, float(i / 20) * 0.9f - 6.0f});
        auto& r = o.Add<MeshRenderer>(kinds[i % 3], Material{palette[i % 6]});
        r.castShadow = true;
        r.shadowRadius = 0.3f;
    }
    Screen::width = 540;
    Screen::height = 960;
    Frame f;
    f.width = 540;
    f.height = 960;
    FrameBuilder builder;
    for (auto _ : state) {
        scene.Step(1.0f / 60);
        builder.Build(scene, f);
        c.renderer->Render(f);
        glfwSwapBuffers(c.window);
    }
    state.counters["draw_calls"] = c.renderer->stats().drawCalls;
    state.counters["objects"] = 500;
    state.counters["triangles"] = c.renderer->stats().triangles;
}
BENCHMARK(BM_Scene500Renderers)->Unit(benchmark::kMillisecond);


// The real game in its first location: every line unlocked and every seat taken (levels 1
// to 6), pulses on the wires, the car charging; 540 x 960 as the desktop window opens.
void BM_GameFullBoard(benchmark::State& state) {
    Context& c = Ctx();
    if (!c.renderer) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    app::Options options;
    std::string error;
    static const bool started = app::Startup(options, error);
    if (!started) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SetLogEcho(false);
    auto backend = bench::FullBoardStore();
    app::Session session(backend, options);
    Screen::width = 540;
    Screen::height = 960;
    Frame f;
    f.width = 540;
    f.height = 960;
    FrameBuilder builder;
    // Long enough for the wires to fill with pulses and every first-use cache to warm up.
    for (int i = 0; i < 600; ++i) {
        session.Step(1.0f / 60);
        if (i % 10 == 0) {
            builder.Build(session.scene(), f);
            c.renderer->Render(f);
        }
    }
    uint64_t allocations = 0, frames = 0, calls = 0;
    int maxCalls = 0;
    for (auto _ : state) {
        session.Step(1.0f / 60);
        const uint64_t before = bench::g_allocations;
        builder.Build(session.scene(), f);
        c.renderer->Render(f);
        glfwSwapBuffers(c.window);
        allocations += bench::g_allocations - before;
        ++frames;
        calls += uint64_t(c.renderer->stats().drawCalls);
        maxCalls = std::max(maxCalls, c.renderer->stats().drawCalls);
    }
    engine::SetLogEcho(true);
    const RenderStats& st = c.renderer->stats();
    // The last frame's, and the most and the mean of every measured frame: moving scenery
    // makes the count change from frame to frame.
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["draw_calls_max"] = maxCalls;
    state.counters["draw_calls_mean"] = frames ? double(calls) / double(frames) : 0;
    state.counters["mesh_batches"] = st.meshBatches;
    state.counters["mesh_instances"] = st.meshInstances;
    state.counters["static_items"] = st.staticItems;
    state.counters["moving_items"] = st.movingItems;
    state.counters["triangles"] = st.triangles;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
}
BENCHMARK(BM_GameFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace

// This main rejects arguments the library does not know, so the PNG path can only come through the
// environment.
BENCHMARK_MAIN();
