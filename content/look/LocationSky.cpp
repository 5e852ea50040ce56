/*
 * Each time it is enabled, copies the palette's values into the main camera and the light found in
 * the scene, skipping whichever is absent; nothing is restored on disabling.
 */
#include "content/look/LocationSky.h"

#include "content/look/palette.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace content {

void LocationSky::OnEnabled() {
    if (!palette) return;
    const look::LocationPalette& p = *palette;
    if (auto* camera = engine::Camera::Main(scene())) camera->clearColor = p.clear;
    if (auto* sun = scene().Find<engine::Light>()) {
        sun->color = p.sun;
        sun->intensity = p.sunIntensity;
        sun->ambient = p.ambient;
        sun->groundAmbient = p.groundAmbient;
    }
}

}  // namespace content
