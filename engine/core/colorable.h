#pragma once
// Anything with a colour that tweens and animation tracks may drive: mesh and sprite
// renderers, text labels, UI images and texts implement it.
#include "engine/core/math.h"

namespace engine {

class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color c) = 0;
};

}  // namespace engine
