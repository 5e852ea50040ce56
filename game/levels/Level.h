#pragma once
// One entry of the level manager's lists: the template it instantiates and the sky it brings.
#include <optional>
#include <string>

#include "engine/core/math.h"

// The gradient a level puts behind everything while it is loaded.
struct LevelSky {
    engine::Color top;
    engine::Color horizon;
    engine::Color bottom;
};

struct Level {
    // Template name (engine::Templates); empty once the entry has been cleared.
    std::string LevelTemplate;
    // Becomes the scene's sky when the entry is loaded; without one the sky stays as it was.
    std::optional<LevelSky> SkyboxMaterial;
    // A run may start on this entry. The collection room is not one: it is only ever a visit
    // from the game, so a run that ended inside it starts again in the game.
    bool Resumable = true;
};
