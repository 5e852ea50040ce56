#pragma once
// The milestone banner ("MilestoneBanner": "MilestoneCaption" over "MilestoneTitle"), on a
// canvas of its own over the reveal's screens and under the iris: over the court between
// the board and the station in a location, over the shelf in the collection room.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

void BuildMilestoneBanner(engine::Scene& s, engine::SceneObject& game);

}  // namespace content
