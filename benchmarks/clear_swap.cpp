// The floor a window of ours stands on: a GLFW window with a GLES 3 context made exactly as
// the game makes its own (EGL, no depth, no samples, 540 x 960), cleared and swapped and
// nothing else. Its first frame and its memory are what no game on this machine, driver and
// display can go below; benchmarks/window_vs_floor.py sets the game beside it.
//
//   clear_swap [--frames N] [--triangle]
//       logs "first frame on screen N ms after start" like the game (VOLTMERGE_RENDER_STATS),
//       draws N frames (default 120) and exits. --triangle also draws one triangle with the
//       smallest shader program: on a software rasterizer that starts its shader compiler,
//       which a plain clear never does, and shows what any drawing at all costs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/render/backends/gl.h"

namespace {
using Clock = std::chrono::steady_clock;
// Taken while the program loads, as the game takes its own.
const Clock::time_point kProcessStart = Clock::now();
}  // namespace

// The smallest program: a fixed triangle in one colour.
GLuint TriangleProgram() {
    const char* vs = "#version 300 es\nvoid main() { vec2 p = vec2(gl_VertexID == 1 ? 1.0 : -1.0, gl_VertexID == 2 ? 1.0 : -1.0);"
                     " gl_Position = vec4(p * 0.5, 0.0, 1.0); }\n";
    const char* fs = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0, 0.6, 0.1, 1.0); }\n";
    GLuint p = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint sh = glCreateShader(type);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        glAttachShader(p, sh);
        glDeleteShader(sh);
    }
    glLinkProgram(p);
    return p;
}

int main(int argc, char** argv) {
    int frames = 120;
    bool triangle = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (std::strcmp(argv[i], "--triangle") == 0) triangle = true;
    }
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
    GLuint program = 0, vao = 0;
    if (triangle) {
        program = TriangleProgram();
        glGenVertexArrays(1, &vao);
    }
    for (int i = 0; i < frames && !glfwWindowShouldClose(window); ++i) {
        glfwPollEvents();
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (triangle) {
            glUseProgram(program);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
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
