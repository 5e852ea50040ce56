// The GLES 3 renderer's cost: draw calls and CPU time for a busy frame of 500 objects,
// the same through a scene, and the real game with a full board (draw calls, and heap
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
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/platform/glfw_platform.h"
#include "engine/render/backends/gles3_renderer.h"
#include "engine/render/scene_frame.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/render/mesh.h"
#include "game/economy/PrefKeys.h"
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

// A busy board: 500 objects of three geometries, wires, pulses, labels and a HUD.
void BuildBusyFrame(Frame& f, const Mesh* sphere, const Mesh* box, const Mesh* floor, float t) {
    // The caller passes the same frame on every iteration and the code below only appends, so
    // without this the lists would grow from frame to frame.
    f.Clear();
    f.width = 540;
    f.height = 960;
    WorldList& w = f.world;
    Vec3 eye{0, 14, -12};
    w.camera.position = eye;
    w.camera.view = Mat4::LookAt(eye, {0, 0, 2}, Vec3::Up());
    w.camera.projection = Mat4::Perspective(50, 540.0f / 960.0f, 0.3f, 100);
    w.sky.enabled = true;
    w.meshes.push_back({floor, 0, Mat4::TRS({0, -0.25f, 4}, {}, {14, 0.5f, 26}), Color::Hex(0x7fd17a)});
    const Color palette[] = {Color::Hex(0x5b7bd5), Color::Hex(0x4cc36a), Color::Hex(0xf5c542),
                             Color::Hex(0xf59342), Color::Hex(0xe5484d), Color::Hex(0x9b5de5)};
    for (int i = 0; i < 499; ++i) {
        // Twenty columns, with the row from integer division. Item 0 stands at x -5.7, z -6; item
        // 498 is column 18 of row 24, at x 5.1, z 15.6.
        float x = float(i % 20) * 0.6f - 5.7f, z = float(i / 20) * 0.9f - 6.0f;
        // Every third item is a box, which makes 167 boxes and 332 balls. Balls bob between y 0.10
        // and 0.40; boxes stay at 0.2, half their scaled height of 0.4.
        bool ball = i % 3 != 0;
        float y = ball ? 0.25f + 0.15f * std::sin(t * 3 + float(i)) : 0.2f;
        // The turn depends on `t`, so the boxes, which do not bob, also get a new matrix each
        // frame.
        MeshItem m{ball ? sphere : box, 0, Mat4::TRS({x, y, z}, Quat::Euler(0, float(i) * 7 + t * 30, 0), Vec3::One() * 0.4f),
                   palette[i % 6]};
        w.meshes.push_back(m);
        w.shadows.push_back({{x, 0.01f, z}, 0.3f, 0.4f});
    }
    // The line item keeps a bare pointer to these points, and the frame is drawn after this
    // function returns. Static storage keeps them alive until then. The next call overwrites them,
    // so only the frame built last may be drawn.
    static std::vector<Vec3> wirePoints;
    wirePoints.clear();
    for (int k = 0; k <= 20; ++k) wirePoints.push_back({std::sin(float(k) * 0.3f) * 2, 0.3f, float(k) * 0.8f - 6});
    LineItem wire;
    // Taken after the last push_back, since a growing vector may move its storage.
    wire.points = wirePoints.data();
    wire.pointCount = wirePoints.size();
    wire.startColor = wire.endColor = Color::Hex(0x2a3350);
    wire.startWidth = wire.endWidth = 0.12f;
    w.lines.push_back(wire);
    for (int k = 0; k < 6; ++k) {
        // Picks wire points 1, 4, 7, 10, 13 and 16 of the 21. More pulses or a wider step must
        // stay below index 21.
        MeshItem p{sphere, 0, Mat4::TRS(wirePoints[size_t(k * 3 + 1)] + Vec3{0, 0.05f, 0}, {}, Vec3::One() * 0.25f),
                   Color::Hex(0xfff3a0)};
        p.emissive = Color::Hex(0xffd23f, 0.8f);
        p.glow = true;
        w.meshes.push_back(p);
    }
    // Six columns by five rows, x from -2.5 to 2.5 and y from 1.0 to 2.2.
    for (int k = 0; k < 30; ++k)
        w.particles.push_back({{float(k % 6) - 2.5f, 1.0f + float(k / 6) * 0.3f, 4}, 0.3f, Color::Hex(0xffe27a, 0.8f), true});
    LabelItem plus;
    plus.text = "+10";
    plus.position = {0, 1.5f, 0};
    plus.height = 0.6f;
    plus.style = {Color::White(), Color::Hex(0x20264a), 0.1f, true};
    w.labels.push_back(plus);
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
    // Made outside the loop, so their cost is not timed, and held here because the frame's items
    // refer to them by plain pointer.
    auto sphere = meshes::Sphere(), box = meshes::RoundedBox({1, 1, 1}, 0.15f), floor = meshes::Box();
    Frame f;
    float t = 0;
    for (auto _ : state) {
        // Filling the frame is part of the measured time. The clock moves by a fixed 1/60 per
        // iteration, so the motion does not depend on how fast the machine draws.
        BuildBusyFrame(f, sphere.get(), box.get(), floor.get(), t += 1.0f / 60);
        c.renderer->Render(f);
        glfwSwapBuffers(c.window);
    }
    state.counters["draw_calls"] = c.renderer->stats().drawCalls;
    // Comes to 506: the floor, the 499 board items and the six pulses.
    state.counters["objects"] = double(f.world.meshes.size());
    state.counters["triangles"] = c.renderer->stats().triangles;
    // Runs after the timed loop, so reading back and writing the picture stay out of the figures.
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
    // The eye is where BuildBusyFrame puts it, but pitched down 50 degrees; the look-at there
    // works out at 45.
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
        // Three divides six, so a colour always meets the same mesh: items 4 and 10 both take mesh
        // 1 and colour 4. That gives six pairs of mesh and material, not eighteen.
        auto& r = o.Add<MeshRenderer>(kinds[i % 3], Material{palette[i % 6]});
        r.castShadow = true;
        r.shadowRadius = 0.3f;
    }
    // Screen is shared by the whole process while the frame carries its own size; both are set to
    // the window's 540 x 960.
    Screen::width = 540;
    Screen::height = 960;
    Frame f;
    f.width = 540;
    f.height = 960;
    for (auto _ : state) {
        // The time covers stepping the scene and collecting it as well as drawing and the swap.
        scene.Step(1.0f / 60);
        BuildFrame(scene, f);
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
    // The library may call this function several times while it settles the iteration count; the
    // static keeps start-up to one run per process.
    static const bool started = app::Startup(options, error);
    if (!started) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Keeps log output out of the timed frames. The setting outlives this function, so it is
    // turned back on after the loop.
    engine::SetLogEcho(false);
    auto backend = std::make_shared<engine::MemoryPrefBackend>();
    {
        // Writes to the backend that the session is given below, so the progress has to be saved
        // before the session is built.
        engine::PrefStore store(backend);
        store.SetInt(PrefKeys::Tutorial, 1);
        store.SetInt(PrefKeys::MoneyCount1, 1'000'000);
        for (int line = 0; line < 3; ++line) {
            store.SetInt(PrefKeys::GeneratorLine(line), 1);
            for (int seat = 0; seat < 4; ++seat) {
                store.SetInt(PrefKeys::GeneratorExists(line, seat), 1);
                // Levels run 1 2 3 4, then 5 6 1 2, then 3 4 5 6, so each of the six appears on
                // two seats.
                store.SetInt(PrefKeys::GeneratorLevel(line, seat), (line * 4 + seat) % 6 + 1);
            }
        }
        store.Save();
    }
    app::Session session(backend, options);
    Screen::width = 540;
    Screen::height = 960;
    Frame f;
    f.width = 540;
    f.height = 960;
    // Long enough for the wires to fill with pulses and every first-use cache to warm up.
    for (int i = 0; i < 600; ++i) {
        // 600 steps are ten seconds of game time. Drawing every tenth step gives 60 untimed
        // frames, enough to exercise the renderer too.
        session.Step(1.0f / 60);
        if (i % 10 == 0) {
            BuildFrame(session.scene(), f);
            c.renderer->Render(f);
        }
    }
    uint64_t allocations = 0, frames = 0, calls = 0;
    int maxCalls = 0;
    for (auto _ : state) {
        session.Step(1.0f / 60);
        // Read after the step, so allocations made by the game's own logic are left out of the
        // count, although the step's time is still measured.
        const uint64_t before = bench::g_allocations;
        BuildFrame(session.scene(), f);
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
    // The test avoids dividing by zero when no frame was measured.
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
