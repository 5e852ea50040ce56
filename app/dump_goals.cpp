// The driver's dump section of the next goals, as the HUD shows them:
//   goals  {"carsToNextModel": N (full cars still to charge before the next model comes;
//           null past the last car level or outside a location), "shelf": "n/5" (the
//           shelf being filled)}
//   milestone {"kind": "shelf" | "location" | "carLevel", "text": TEXT}: the banner shown
//           last in this run (a shelf's, a location's or a car level's name), or null
#include "app/dump.h"
#include "engine/core/scene.h"
#include "game/charging/Charger.h"
#include "game/collection/MilestoneBanner.h"
#include "game/economy/GameStore.h"
#include "game/ui/GoalDisplay.h"

namespace {

using app::JsonValue;

void WriteGoals(engine::Scene& scene, JsonValue& section) {
    if (!GameStore::InUse()) return;
    JsonValue cars = nullptr;
    if (const Charger* charger = scene.Find<Charger>())
        if (const auto goal = GoalDisplay::CarsToNextModel(*charger)) cars = goal->Left();
    section = {{"carsToNextModel", cars}, {"shelf", GoalDisplay::ShelfLabel()}};
}

void WriteMilestone(engine::Scene& scene, JsonValue& section) {
    const MilestoneBanner* banner = scene.Find<MilestoneBanner>();
    if (!banner || !banner->Last()) return;
    section = {{"kind", std::string(MilestoneBanner::KindName(banner->Last()->kind))}, {"text", banner->Last()->text}};
}

const bool registered = (app::RegisterDumpSection("goals", WriteGoals),
                         app::RegisterDumpSection("milestone", WriteMilestone), true);

}  // namespace
