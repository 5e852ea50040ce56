#pragma once
// The background gradient, one per scene (when several are live the first one wins).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Sky : public Component {
public:
    Color top{0.38f, 0.66f, 0.98f, 1};
    Color horizon{0.82f, 0.92f, 1.0f, 1};
    Color bottom{0.93f, 0.95f, 0.98f, 1};

private:
    void OnEnabled() final;
    void OnDisabled() final;
};

}  // namespace engine
