// The driver's dump section of the level manager: the current entry, the level number shown
// to the player, whether it is a bonus level, and the template loaded now.
#include "app/dump.h"
#include "game/levels/LevelManager.h"

namespace {

using app::JsonValue;

void WriteLevels(engine::Scene&, JsonValue& section) {
    const LevelManager* levels = LevelManager::Default();
    if (!levels) return;
    section = {{"index", levels->isBonus ? levels->CurrentBonusIndex : levels->CurrentLevelIndex},
               {"count", levels->isBonus ? levels->CurrentBonusCount() : levels->CurrentLevelCount()},
               {"isBonus", levels->isBonus},
               {"loaded", levels->LoadedTemplate()}};
}

const bool registered = (app::RegisterDumpSection("levels", WriteLevels), true);

}  // namespace
