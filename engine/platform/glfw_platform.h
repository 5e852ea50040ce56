#pragma once
// The desktop (and browser) window: GLFW for the window, input and a GLES 3 context, and
// the GLES 3 renderer drawing the scene into it.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

// A resizable portrait window of `width` x `height` screen units (the framebuffer may be
// larger on high-density displays). Init fails with one line when there is no display.
// With a `cacheDir`, the renderer keeps its linked shaders there for the next launch.
// `icons` (any sizes; the window manager picks) show in the task bar and the title bar;
// their pixels must outlive Init.
struct WindowIcon {
    int size = 0;                          // width and height in pixels
    const unsigned char* rgba = nullptr;  // size x size x 4 bytes, rows from the top
};
std::unique_ptr<Platform> MakeWindowPlatform(int width, int height, std::string cacheDir = "",
                                             std::vector<WindowIcon> icons = {});

}  // namespace engine
