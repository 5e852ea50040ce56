/*
 * Polls the game's state every frame and writes two progress labels from it, so nothing has to
 * notify this component of a change. The car count sets the charger's counter against the tables
 * for its level; the shelf count is worked out from stored values alone. The static functions keep
 * no state, and the frame step only copies their answers to whichever authored objects are set.
 */
#include "game/ui/GoalDisplay.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/ui_text.h"
#include "game/charging/Charger.h"
#include "game/collection/Collections.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

std::optional<GoalDisplay::CarGoalCount> GoalDisplay::CarsToNextModel(const Charger& charger) {
    const GameData* data = GameData::Default();
    if (!data) return std::nullopt;
    // With three templates and three devices, level 1 still has a goal (1 + 1 < 3) and level 2 has
    // none.
    const int32_t level = charger.CarLevel;
    // The next model is the template of the next car level; the last one has none after it.
    if (level < 0 || size_t(level) + 1 >= data->DevicesTemplates.size() || size_t(level) >= data->Devices.size())
        return std::nullopt;
    CarGoalCount goal;
    goal.quota = data->Devices[size_t(level)].CarLevelUpgradeCount;
    // A counter of 9 against a quota of 7 reads as 7 done; the clamp needs a quota of at least 0.
    goal.done = std::clamp(charger.carLevelCounter, 0, goal.quota);
    return goal;
}

std::string GoalDisplay::CarGoalLabel(const CarGoalCount& goal) {
    return std::to_string(goal.done) + " / " + std::to_string(goal.quota);
}

int32_t GoalDisplay::ShelfBeingFilled() {
    const GameData* data = GameData::Default();
    // Counts at least one shelf, so the fallback index below is never -1.
    const int32_t shelves = data ? int32_t(std::max<size_t>(data->CollectionsNames.size(), 1)) : 1;
    for (int32_t i = 0; i < shelves; ++i)
        if (GameStore::ReadInt(PrefKeys::Collection(i)) == 0) return i;
    return shelves - 1;
}

std::string GoalDisplay::ShelfLabel() {
    const int32_t shelf = ShelfBeingFilled();
    const bool complete = GameStore::ReadInt(PrefKeys::CollectionText(shelf).view()) != 0;
    const int32_t places = Collections::kPlaces;
    // A completed shelf reads full whatever its stored position says.
    const int32_t count = complete ? places : std::clamp(GameStore::ReadInt(PrefKeys::CollectionPosText(shelf).view()), 0, places);
    return std::to_string(count) + "/" + std::to_string(places);
}

void GoalDisplay::OnFrame() {
    if (!GameStore::InUse()) return;
    if (ShelfText) ShelfText->text = ShelfLabel();
    // The charger comes and goes with the level; the room has none.
    if (!charger) charger = scene().Find<Charger>();
    const std::optional<CarGoalCount> goal = charger ? CarsToNextModel(*charger) : std::nullopt;
    if (CarGoal) CarGoal->SetActive(goal.has_value());
    if (goal && CarGoalText) CarGoalText->text = CarGoalLabel(*goal);
}
