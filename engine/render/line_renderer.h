#pragma once
// A polyline drawn as a flat ribbon facing the camera (wires).
#include <vector>

#include "engine/core/colorable.h"
#include "engine/core/component.h"

namespace engine {

class LineRenderer : public Component, public Colorable {
public:
    std::vector<Vec3> points;
    bool worldSpace = true;  // false: points are in this object's local space
    float width = 0.1f;      // world units
    Color color = Color::White();
    Color emissive = Color::Clear();  // rgb added on top (a glowing wire)
    bool visible = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

private:
    void OnEnabled() final;
    void OnDisabled() final;
};

}  // namespace engine
