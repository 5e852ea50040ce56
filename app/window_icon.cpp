/*
 * Gives the window its icon in three sizes from arrays compiled in, or an empty list without them.
 */
#include "app/window_icon.h"

#ifdef VOLTMERGE_HAS_WINDOW
namespace app {
namespace {
#ifdef VOLTMERGE_HAS_WINDOW_ICON
constexpr unsigned char kIcon32[] = {
#include "window-icon-32.inc"
};
constexpr unsigned char kIcon64[] = {
#include "window-icon-64.inc"
};
constexpr unsigned char kIcon128[] = {
#include "window-icon-128.inc"
};
// Four bytes a pixel, so 32 x 32 needs 4096 bytes; another length stops the build.
static_assert(sizeof kIcon32 == 32 * 32 * 4 && sizeof kIcon64 == 64 * 64 * 4 && sizeof kIcon128 == 128 * 128 * 4);
#endif
}  // namespace

std::vector<engine::WindowIcon> WindowIcons() {
#ifdef VOLTMERGE_HAS_WINDOW_ICON
    return {{32, kIcon32}, {64, kIcon64}, {128, kIcon128}};
#else
    return {};
#endif
}

}  // namespace app
#endif
