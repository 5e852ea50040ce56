#pragma once
// The level manager of the game scene and its regular list: the three locations, each
// with its own sky, and the collection room.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

class LevelManager;

namespace content {

// "Levels": the level holder under `game`. Throws when a listed template is not registered,
// so a broken list fails at start-up with one line instead of in play.
LevelManager& BuildLevelManager(engine::Scene& s, engine::SceneObject& game);

}  // namespace content
