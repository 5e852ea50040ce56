// The driver's dump sections of the reveal and the collection: which screen the player is on,
// and the shelves as stored.
//   screen      "game" | "claim" | "transit" | "collection"
//   collection  {"active": N (the shelf shown, -1 outside the room or with every shelf
//               complete), "shelves": [{"pos": N, "complete": B}, ...]}
#include "app/dump.h"
#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "game/collection/Collections.h"
#include "game/collection/NewCar.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

namespace {

using app::JsonValue;

void WriteScreen(engine::Scene& scene, JsonValue& section) {
    const NewCar* reveal = scene.Find<NewCar>();
    // A transition is on screen from its "Close" until it has opened again.
    const engine::AnimController* transit = reveal ? reveal->Transit.get() : nullptr;
    if (transit && transit->Graph() && !transit->IsInState("Opened")) {
        section = "transit";
    } else if (scene.Find<Collections>()) {
        section = "collection";
    } else if (reveal && reveal->ClaimObj && reveal->ClaimObj->ActiveInScene()) {
        section = "claim";
    } else {
        section = "game";
    }
}

void WriteCollection(engine::Scene& scene, JsonValue& section) {
    if (!GameStore::InUse()) return;
    const Collections* room = scene.Find<Collections>();
    // Outside the room the shelves are counted as the room builds them.
    const int32_t count = room ? room->CollectionsCount : 3;
    JsonValue shelves = JsonValue::Array();
    for (int32_t i = 0; i < count; ++i)
        shelves.push_back({{"pos", GameStore::ReadInt(PrefKeys::CollectionPos(i))},
                           {"complete", GameStore::ReadInt(PrefKeys::Collection(i)) != 0}});
    section = {{"active", room ? room->activeCollectionNum : -1}, {"shelves", std::move(shelves)}};
}

const bool registered = (app::RegisterDumpSection("screen", WriteScreen),
                         app::RegisterDumpSection("collection", WriteCollection), true);

}  // namespace
