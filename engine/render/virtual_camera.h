#pragma once
// A virtual camera: a placement and a lens that the main camera takes over while the
// virtual camera is live. Rigs move and animate virtual cameras; the real camera follows
// whichever live one has the highest priority (the first created among equals), at the
// late-frame tick, so everything moved during the frame is seen where it ended up.
#include "engine/core/component.h"

namespace engine {

class VirtualCamera : public Component {
public:
    struct LensSettings {
        float fieldOfView = 60.0f;  // vertical, degrees
    };
    LensSettings Lens;
    int priority = 10;

private:
    void OnLateFrame() override;
};

}  // namespace engine
