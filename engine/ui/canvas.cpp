/*
 * Turns the screen's pixel size into one uniform scale, which gives the canvas its size in layout
 * units and places a root canvas's node at the screen centre. Nothing is cached: each call reads
 * the current screen.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactorFor(int width, int height) const {
    // A minimised window still gets a usable, finite layout.
    float w = float(std::max(width, 1)), h = float(std::max(height, 1));
    float rx = w / std::max(referenceResolution.x, 1.0f);
    float ry = h / std::max(referenceResolution.y, 1.0f);
    // An 800x600 reference on a 1600x900 screen gives ratios 2 and 1.5: Expand takes 1.5, so the
    // whole reference fits; Shrink takes 2, leaving 450 units of height.
    switch (screenMatch) {
        case Match::Expand: return std::min(rx, ry);
        case Match::Shrink: return std::max(rx, ry);
        case Match::WidthOrHeight: {
            // Blended in log space, so half-way between two ratios is their geometric mean.
            float m = Clamp01(matchWidthOrHeight);
            // Ratios 2 and 0.5 at m = 0.5 blend logs 1 and -1 to 0, so the scale is 1.
            return std::exp2(LerpF(std::log2(rx), std::log2(ry), m));
        }
    }
    return std::min(rx, ry);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(Screen::width, Screen::height); }

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {float(std::max(Screen::width, 1)) / s, float(std::max(Screen::height, 1)) / s};
}

bool Canvas::IsRoot() const {
    for (const SceneObject* o = object().Parent(); o; o = o->Parent())
        if (o->Get<Canvas>()) return false;
    return true;
}

void Canvas::Place() const {
    if (!IsRoot()) return;
    float s = ScaleFactor();
    Node& n = node();
    Vec3 scale{s, s, s};
    Vec3 centre{float(Screen::width) * 0.5f, float(Screen::height) * 0.5f, 0};
    // Each setter runs only on a difference, so an unchanged screen leaves the node untouched.
    if (n.LocalRotation() != Quat::Identity()) n.SetLocalRotation(Quat::Identity());
    if (n.LocalScale() != scale) n.SetLocalScale(scale);
    if (n.Position() != centre) n.SetPosition(centre);
}

void Canvas::OnEnabled() { UiSystem::Of(scene()).Add(*this); }
void Canvas::OnDisabled() {
    if (UiSystem* u = scene().FindSystem<UiSystem>()) u->Remove(*this);
}

}  // namespace engine
