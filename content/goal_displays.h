#pragma once
// The next goals on the HUD: "CarGoal" (its text "CarGoalText", e.g. "2 / 7"), a pill beside
// the car with the cars left to the next model, and "ShelfCount" (e.g. "3/5"), a badge on the
// collection button with the count of the shelf being filled.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

// On the HUD canvas, once the collection button is there.
void BuildGoalDisplays(engine::Scene& s, engine::SceneObject& canvas);

}  // namespace content
