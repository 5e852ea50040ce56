#pragma once
// The window's icon: the game's bolt, drawn at build time by app/web/make_icons.mjs like the
// page's and the desktop's icons (empty in a build made without Node.js).
#include <vector>

#ifdef VOLTMERGE_HAS_WINDOW
#include "engine/platform/glfw_platform.h"

namespace app {
std::vector<engine::WindowIcon> WindowIcons();
}  // namespace app
#endif
