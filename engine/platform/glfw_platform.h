#pragma once
// The desktop (and browser) window: GLFW for the window, input and a GLES 3 context, and
// the GLES 3 renderer drawing the scene into it.
#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace engine {

// A resizable portrait window of `width` x `height` screen units (the framebuffer may be
// larger on high-density displays). Init fails with one line when there is no display.
// With a `cacheDir`, the renderer keeps its linked shaders there for the next launch.
std::unique_ptr<Platform> MakeWindowPlatform(int width, int height, std::string cacheDir = "");

}  // namespace engine
