/*
 * Feeds the game a fixed time step, leaving pointer and size fields untouched.
 */
#include "engine/platform/headless.h"

namespace engine {

float HeadlessPlatform::Poll(PlatformEvents& events) {
    events.pauseChange = events.focusChange = 0;
    events.quitRequested = false;
    return frameDelta_;
}

}  // namespace engine
