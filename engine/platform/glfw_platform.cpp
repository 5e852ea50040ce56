#include "engine/platform/glfw_platform.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/backends/gl.h"
#include "engine/render/backends/gles3_renderer.h"
#include "engine/render/frame_builder.h"

#ifdef __EMSCRIPTEN__
// Where the primary pointer is on the canvas, in CSS pixels from its top-left, with the
// canvas's CSS size: [x, y, width, height], or nothing before the first pointer event.
// Tracked by the page itself, before anything else hears the event (a capturing listener on
// the window, and pointer events come before the touch events they stand for): after the page
// is resized, the browser's GLFW reports a touch's press at the place of the last one.
EM_JS(void, vm_track_pointer, (), {
    var track = function(e) {
        if (!e.isPrimary) return;
        var c = document.getElementById('canvas');
        if (!c) return;
        var r = c.getBoundingClientRect();
        Module.vmPointer = [e.clientX - r.left, e.clientY - r.top, r.width, r.height];
    };
    ['pointerdown', 'pointermove', 'pointerup'].forEach(function(t) { window.addEventListener(t, track, true); });
});
EM_JS(double, vm_pointer, (int i), { return Module.vmPointer ? Module.vmPointer[i] : -1; });

// The page's safe-area inset on one side (0 left, 1 right, 2 top, 3 bottom) where it overlaps
// the canvas, in CSS pixels: a probe padded by env(safe-area-inset-*) tells the inset, the
// canvas's place on the page how much of it falls on the canvas.
EM_JS(double, vm_safe_area_inset, (int side), {
    var probe = document.getElementById('vm-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'vm-safe-area';
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;left:0;top:0;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var cs = getComputedStyle(probe);
    var inset = parseFloat([cs.paddingLeft, cs.paddingRight, cs.paddingTop, cs.paddingBottom][side]) || 0;
    var c = document.getElementById('canvas');
    if (!c) return 0;
    var r = c.getBoundingClientRect();
    var gap = [r.left, window.innerWidth - r.right, r.top, window.innerHeight - r.bottom][side];
    return Math.max(0, inset - Math.max(0, gap));
});
#endif

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program loads, before main: "time to first frame" counts from here.
const Clock::time_point kProcessStart = Clock::now();

// GLFW reports errors through a callback; the last one explains a failed call.
std::string& LastGlfwError() {
    static std::string e;
    return e;
}

class GlfwPlatform final : public Platform {
public:
    GlfwPlatform(int w, int h, std::string cacheDir, std::vector<WindowIcon> icons)
        : width_(w), height_(h), cacheDir_(std::move(cacheDir)), icons_(std::move(icons)) {}
    ~GlfwPlatform() override {
        renderer_.reset();  // its GL objects go with the context
        if (window_) glfwDestroyWindow(window_);
        if (initialised_) glfwTerminate();
    }

    bool Init(std::string& error) override {
        glfwSetErrorCallback([](int, const char* text) { LastGlfwError() = text ? text : "unknown error"; });
#ifndef __EMSCRIPTEN__
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            error = "no display: the window needs a graphical session (or run under xvfb-run, or use --headless)";
            return false;
        }
#endif
        if (!glfwInit()) {
            error = "cannot open the display: " + LastGlfwError();
            return false;
        }
        initialised_ = true;
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
#ifndef __EMSCRIPTEN__
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
#endif
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        // The renderer draws multisampled into its own target; the window itself needs no
        // samples or depth (a multisampled window could not receive the resolved copy).
        glfwWindowHint(GLFW_SAMPLES, 0);
        glfwWindowHint(GLFW_DEPTH_BITS, 0);
        glfwWindowHint(GLFW_STENCIL_BITS, 0);
#ifndef __EMSCRIPTEN__
        // The class the desktop's launcher entry names (StartupWMClass), so the running
        // window groups with it.
        glfwWindowHintString(GLFW_X11_CLASS_NAME, "Voltmerge");
        glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "voltmerge");
#endif
        window_ = glfwCreateWindow(width_, height_, "Voltmerge", nullptr, nullptr);
        if (!window_) {
            error = "cannot create a GLES 3.0 window: " + LastGlfwError();
            return false;
        }
#ifndef __EMSCRIPTEN__
        if (!icons_.empty()) {
            std::vector<GLFWimage> images;
            for (const WindowIcon& icon : icons_)
                images.push_back({icon.size, icon.size, const_cast<unsigned char*>(icon.rgba)});
            glfwSetWindowIcon(window_, int(images.size()), images.data());
        }
#endif
        glfwSetWindowUserPointer(window_, this);
#ifdef __EMSCRIPTEN__
        vm_track_pointer();
#endif
#ifndef __EMSCRIPTEN__
        glfwSetWindowSizeLimits(window_, 160, 240, GLFW_DONT_CARE, GLFW_DONT_CARE);
#endif
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(1);
        // The game is built before the first Poll; what it reads of the screen at its
        // creation (the camera's field of view, the UI's scale) must be this window's.
        ReadScreen();
        glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
            Self(w)->focusChange_ = focused ? 1 : -1;
        });
        glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
            Self(w)->pauseChange_ = iconified ? 1 : -1;
        });
        // Presses and releases are queued as they come: a quick tap (a touch in the
        // browser) can begin and end between two frames.
        glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
            if (button != GLFW_MOUSE_BUTTON_LEFT || action == GLFW_REPEAT) return;
            GlfwPlatform* self = Self(w);
            if (self->pendingCount_ < int(self->pending_.size()))
                self->pending_[self->pendingCount_++] = {self->CursorPixels(), action == GLFW_PRESS};
        });
        glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
            if (key != GLFW_KEY_SPACE || action == GLFW_REPEAT) return;
            Self(w)->space_ = action == GLFW_PRESS;
            if (action == GLFW_PRESS) Self(w)->spacePressed_ = true;
        });
        renderer_ = std::make_unique<gfx::Gles3Renderer>();
        std::string glError;
        if (!renderer_->Init(glError, cacheDir_)) {
            error = "cannot start the renderer: " + glError;
            return false;
        }
        last_ = readyAt_ = Clock::now();
        return true;
    }

    // The cursor comes in window units, top-left origin; the game wants framebuffer
    // pixels from the bottom-left.
    Vec2 CursorPixels() const {
        int fw = 0, fh = 0, ww = 0, wh = 0;
        glfwGetFramebufferSize(window_, &fw, &fh);
#ifdef __EMSCRIPTEN__
        const double cssW = vm_pointer(2), cssH = vm_pointer(3);
        if (cssW > 0 && cssH > 0)
            return {float(vm_pointer(0) * fw / cssW), float(fh - vm_pointer(1) * fh / cssH)};
#endif
        glfwGetWindowSize(window_, &ww, &wh);
        double cx = 0, cy = 0;
        glfwGetCursorPos(window_, &cx, &cy);
        float sx = ww > 0 ? float(fw) / float(ww) : 1.0f, sy = wh > 0 ? float(fh) / float(wh) : 1.0f;
        return {float(cx) * sx, float(fh) - float(cy) * sy};
    }

#ifdef __EMSCRIPTEN__
    // The page lays the canvas out (full height, portrait); the drawing buffer follows
    // its size at the screen's density, capped at 2x so a cheap phone keeps its frame rate.
    void FitCanvasToPage() {
        double cssW = 0, cssH = 0;
        if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
        double density = std::min(std::max(emscripten_get_device_pixel_ratio(), 1.0), 2.0);
        int w = int(cssW * density + 0.5), h = int(cssH * density + 0.5);
        int ww = 0, wh = 0;
        glfwGetWindowSize(window_, &ww, &wh);
        if (w > 0 && h > 0 && (w != ww || h != wh)) glfwSetWindowSize(window_, w, h);
    }

    // The notch and the home bar, in drawing-buffer pixels (the CSS insets at the canvas's
    // density). Read twice a second or so: turning the phone moves them, and asking the
    // page for styles every frame would cost a style pass each time.
    void ReadSafeArea() {
        if (safeAreaPolls_++ % 30 != 0) return;
        double cssW = 0, cssH = 0;
        if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssH <= 0) return;
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(window_, &fw, &fh);
        const float density = fh > 0 ? float(double(fh) / cssH) : 1.0f;
        Screen::safeArea = {float(vm_safe_area_inset(0)) * density, float(vm_safe_area_inset(1)) * density,
                            float(vm_safe_area_inset(2)) * density, float(vm_safe_area_inset(3)) * density};
    }
#endif

#ifdef __EMSCRIPTEN__
    unsigned safeAreaPolls_ = 0;
#endif

    // The game may hide the system cursor (a hand image follows the pointer instead).
    void ApplyCursor(Scene& scene) {
        const InputSystem* input = scene.FindSystem<InputSystem>();
        const bool visible = !input || input->CursorVisible();
        if (visible == cursorVisible_) return;
        cursorVisible_ = visible;
        glfwSetInputMode(window_, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
    }

    // The drawing surface's size into Screen (and, in the page, its safe area).
    void ReadScreen() {
#ifdef __EMSCRIPTEN__
        FitCanvasToPage();
        ReadSafeArea();
#endif
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(window_, &fw, &fh);
        if (fw > 0 && fh > 0) Screen::Fit(fw, fh);  // zero while iconified: keep the last size
    }

    float Poll(PlatformEvents& ev) override {
        glfwPollEvents();  // in the browser, events also arrive between frames
        ReadScreen();
        ev.width = Screen::surfaceWidth;
        ev.height = Screen::surfaceHeight;
        ev.pointer = CursorPixels();
        ev.pointerHeld = glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
        ev.changeCount = pendingCount_;
        std::copy(pending_.begin(), pending_.begin() + pendingCount_, ev.changes.begin());
        pendingCount_ = 0;
        // The game is played by touch; the desktop mouse stands in for a finger (no hover).
        ev.pointerIsTouch = true;
        // A press and its release between two frames (a quick tap, or a test's key press)
        // still reads as held for one frame, so it is never lost.
        ev.spaceHeld = space_ || spacePressed_;
        spacePressed_ = false;
        ev.quitRequested = glfwWindowShouldClose(window_) != 0;
        ev.focusChange = focusChange_;
        ev.pauseChange = pauseChange_;
        focusChange_ = pauseChange_ = 0;
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return dt;
    }

    void Present(Scene& scene) override {
        ApplyCursor(scene);
        auto t0 = Clock::now();
        frame_.width = Screen::width;
        frame_.height = Screen::height;
        frame_.placement = {Screen::surfaceWidth, Screen::surfaceHeight, Screen::left, Screen::bottom, Screen::surround};
        builder_.Build(scene, frame_);
        auto t1 = Clock::now();
        renderer_->Render(frame_);
        auto t2 = Clock::now();
        glfwSwapBuffers(window_);
        if (!presented_ && stats_) {
            auto ms = [](Clock::time_point a, Clock::time_point b) {
                return std::to_string(int(std::chrono::duration<double, std::milli>(b - a).count()));
            };
            auto now = Clock::now();
            Log("render: first frame on screen " + ms(kProcessStart, now) + " ms after start (window and GL ready at " +
                ms(kProcessStart, readyAt_) + " ms, shaders " +
                (renderer_->programsFromCache() ? "loaded from the cache in " : "compiled in ") +
                std::to_string(int(renderer_->programMs())) + " ms; scene built by " + ms(kProcessStart, t0) + " ms; collect " +
                ms(t0, t1) + " ms, draw " + ms(t1, t2) + " ms, swap " + ms(t2, now) + " ms)");
        }
        presented_ = true;
        if (stats_) Measure(t0);
    }

    bool Screenshot(const std::string& path, std::string& error) override {
        if (!presented_) {
            error = "screenshot: no frame has been drawn yet";
            return false;
        }
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        if (!renderer_->ReadPixels(rgba, w, h)) {
            error = "screenshot: the frame cannot be read back";
            return false;
        }
        return gfx::WritePng(path, rgba, w, h, error);
    }

    bool HasWindow() const override { return true; }

    const gfx::RenderStats& stats() const { return renderer_->stats(); }

private:
    // With VOLTMERGE_RENDER_STATS set, every 120 frames logs the CPU time the frame's drawing
    // took on this thread (collect, draw, swap) and what it drew.
    void Measure(Clock::time_point start) {
        cpuMs_ += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (++measured_ < 120) return;
        const auto& st = renderer_->stats();
        char line[200];
        std::snprintf(line, sizeof line, "render: %dx%d, %.2f ms per frame to draw, %d draw calls, %d triangles, %d samples",
                      frame_.width, frame_.height, cpuMs_ / measured_, st.drawCalls, st.triangles, renderer_->samples());
        Log(line);
        cpuMs_ = 0;
        measured_ = 0;
    }

    static GlfwPlatform* Self(GLFWwindow* w) { return static_cast<GlfwPlatform*>(glfwGetWindowUserPointer(w)); }

    int width_, height_;
    std::string cacheDir_;
    std::vector<WindowIcon> icons_;
    bool initialised_ = false;
    bool presented_ = false;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<gfx::Gles3Renderer> renderer_;
    gfx::FrameBuilder builder_;
    gfx::Frame frame_;
    Clock::time_point last_, readyAt_;
    bool space_ = false;
    bool spacePressed_ = false;  // went down since the last poll
    bool cursorVisible_ = true;
    int focusChange_ = 0, pauseChange_ = 0;
    std::array<PointerChange, 8> pending_{};
    int pendingCount_ = 0;
    bool stats_ = std::getenv("VOLTMERGE_RENDER_STATS") != nullptr;
    double cpuMs_ = 0;
    int measured_ = 0;
};

}  // namespace

std::unique_ptr<Platform> MakeWindowPlatform(int width, int height, std::string cacheDir,
                                             std::vector<WindowIcon> icons) {
    return std::make_unique<GlfwPlatform>(width, height, std::move(cacheDir), std::move(icons));
}

}  // namespace engine
