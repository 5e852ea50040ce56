#pragma once
// What a UI element shows. The renderer draws these; input hit-tests the ones that are
// raycast targets. A graphic needs a RectNode on its object to have a place on screen.
#include <cstdint>
#include <string>

#include "engine/core/colorable.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"  // a Ref needs the complete type wherever it is assigned

namespace engine {

class UiGraphic : public Component, public Colorable {
public:
    Color color = Color::White();
    // Takes pointer input: presses on it go to the UI and never reach the world behind.
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// A rounded rectangle with an optional vector icon drawn inside it.
class Image : public UiGraphic {
public:
    float cornerRadius = 0;  // reference pixels
    // Name of a vector icon the renderer knows ("coin", "bolt", "athlete", "trophy", "lock",
    // "battery", "hand", "arrowUp", "car", ...); empty draws the plain rectangle.
    std::string icon;
    Color iconColor = Color::White();
    // Share of the rect filled from the left (progress bars); 1 fills it all.
    float fillAmount = 1.0f;
};

// A full-screen cover with a circular hole in the middle, over everything drawn before it
// (the world and the UI): the iris of a screen change. The hole's radius is `holeRadius`
// (a fraction of the screen diagonal) times the object's x scale, so animating the scale
// from 1 to 0 closes the screen and back to 1 opens it. Its rect only takes input.
class UiIris : public UiGraphic {
public:
    float holeRadius = 1.0f;
};

// Shows what an offscreen camera sees (a turntable).
class RawImage : public UiGraphic {
public:
    Ref<Camera> camera;
};

}  // namespace engine
