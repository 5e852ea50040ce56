/*
 * Fills the level list in a fixed order, the locations first and the collection room last, then
 * checks it before handing the manager back. Entries hold template names, not built scenes.
 */
#include "content/levels.h"

#include <stdexcept>

#include "content/look/palette.h"
#include "content/reveal.h"
#include "content/templates.h"
#include "game/levels/LevelManager.h"

namespace content {

LevelManager& BuildLevelManager(engine::Scene& s, engine::SceneObject& game) {
    auto& levels = s.CreateObject("Levels", &game).Add<LevelManager>();
    for (int i = 0; i < kLocations; ++i) {
        // The location's template is built with the palette at this same index, so sky and scenery
        // match.
        const look::LocationPalette& p = look::kLocationPalettes[i];
        levels.Levels.push_back({LocationTemplate(i), LevelSky{p.skyTop, p.skyHorizon, p.skyBottom}, true});
    }
    // The collection room: a visit from the game, never a place to start a run.
    const look::LocationPalette& room = look::kShowroomPalette;
    levels.Levels.push_back({kCollectionRoom, LevelSky{room.skyTop, room.skyHorizon, room.skyBottom}, false});
    // The room was pushed last, so its index is the size less one: after three locations it sits
    // at 3 and the size must be 4. Adding a location means moving kCollectionLevel too.
    if (levels.Levels.size() != size_t(kCollectionLevel) + 1) throw std::runtime_error("game: the collection room is not at its index");
    if (levels.Levels.empty()) throw std::runtime_error("game: the level list is empty");
    // Looks names up without building anything, so the templates must be registered before this
    // runs; the locations do that during static initialization.
    for (const Level& entry : levels.Levels)
        if (!engine::Templates::Has(entry.LevelTemplate))
            throw std::runtime_error("game: the level list names an unknown template \"" + entry.LevelTemplate + "\"");
    return levels;
}

}  // namespace content
