#pragma once
// The new-car reveal and the screens around it, outside the levels (they survive every level
// load): the claim panel with the car turning on its turntable, the collection screen's
// buttons and shelf name, and the full-screen iris between screens.
#include "content/templates.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

class NewCar;

namespace content {

// Index of the collection room in the level manager's regular list: right after the locations.
inline constexpr int kCollectionLevel = kLocations;

// `hud` is the game's own panel (hidden while the reveal or the collection is up).
NewCar& BuildReveal(engine::Scene& s, engine::SceneObject& game, engine::SceneObject& hud);

}  // namespace content
