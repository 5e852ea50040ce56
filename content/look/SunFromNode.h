#pragma once
// Points the scene's light along its object's forward axis, so whatever turns the object
// (the level light's flips) turns the sunlight.
#include <cstdint>

#include "engine/core/component.h"

namespace content {

class SunFromNode : public engine::Component {
private:
    uint32_t seen_ = ~0u;

    void OnLateFrame() override;
};

}  // namespace content
