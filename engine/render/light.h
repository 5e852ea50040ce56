#pragma once
// The sun: one directional light with ambient fill from the sky above and the ground below.
// One per scene (when several are live the first one wins).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Light : public Component {
public:
    Vec3 direction = Vec3(-0.4f, -1.0f, -0.3f).Normalized();  // the way the light travels
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1.0f;
    Color ambient{0.62f, 0.7f, 0.85f, 1};        // from above
    Color groundAmbient{0.42f, 0.38f, 0.36f, 1};  // bounced from below

private:
    void OnEnabled() final;
    void OnDisabled() final;
};

}  // namespace engine
