// The floor a window of ours stands on: a GLFW window with a GLES 3 context made exactly as
// the game makes its own (EGL, no depth, no samples, 540 x 960), cleared and swapped and
// nothing else. Its first frame and its memory are what no game on this machine, driver and
// display can go below; benchmarks/window_vs_floor.py sets the game beside it.
//
//   clear_swap [--frames N]   logs "first frame on screen N ms after start" like the game
//                             (VOLTMERGE_RENDER_STATS), draws N frames (default 120), exits
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/render/backends/gl.h"

namespace {
using Clock = std::chrono::steady_clock;
// Taken while the program loads, as the game takes its own.
const Clock::time_point kProcessStart = Clock::now();
}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
    if (!glfwInit()) {
        std::fprintf(stderr, "clear_swap: cannot open the display\n");
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWwindow* window = glfwCreateWindow(540, 960, "clear_swap", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "clear_swap: cannot create a GLES 3.0 window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    for (int i = 0; i < frames && !glfwWindowShouldClose(window); ++i) {
        glfwPollEvents();
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        if (i == 0) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
            std::fprintf(stderr, "render: first frame on screen %d ms after start\n", int(ms));
        }
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
