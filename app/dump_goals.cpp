// The driver's dump section of the next goals, as the HUD shows them:
//   goals  {"carsToNextModel": N (full cars still to charge before the next model comes;
//           null past the last car level or outside a location), "shelf": "n/5" (the
//           shelf being filled)}
#include "app/dump.h"
#include "engine/core/scene.h"
#include "game/charging/Charger.h"
#include "game/economy/PlayerPrefs.h"
#include "game/ui/GoalDisplay.h"

namespace {

void WriteGoals(engine::Scene& scene, nlohmann::json& section) {
    if (!PlayerPrefs::Store()) return;
    nlohmann::json cars = nullptr;
    if (const Charger* charger = scene.Find<Charger>())
        if (const auto goal = GoalDisplay::CarsToNextModel(*charger)) cars = goal->Left();
    section = {{"carsToNextModel", cars}, {"shelf", GoalDisplay::ShelfLabel()}};
}

const bool registered = (app::RegisterDumpSection("goals", WriteGoals), true);

}  // namespace
