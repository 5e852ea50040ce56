#pragma once
// The screen layer of the game scene: the loading, start and tutorial panels on their own
// canvas over the HUD, the UI manager that switches them, the promotional hand cursor, and
// the covering transition on the main camera.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

void BuildScreens(engine::Scene& s, engine::SceneObject& root);

}  // namespace content
