// The driver's dump sections of the economy and the sound library.
#include "app/dump.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/audio/SoundHolder.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"

namespace {

using app::JsonValue;

// Both read the store directly, so they are right whether or not the services are up.
// "shown" is the balance label as the player reads it now (mid-roll, an in-between figure).
void WriteMoney(engine::Scene& scene, JsonValue& section) {
    if (!GameStore::InUse()) return;  // null: no store, nothing to report
    section = {{"balance", MoneyService::StoredMoney()}};
    if (engine::SceneObject* label = scene.FindObject("BalanceLabel"))
        if (auto* text = label->Get<engine::UiText>()) section["shown"] = text->text;
}

void WritePrices(engine::Scene&, JsonValue& section) {
    if (!GameStore::InUse()) return;
    section = {
        {"athlete", PriceService::StoredPrice(PrefKeys::GeneratorPrice1, PrefKeys::GeneratorPrice2,
                                              PriceService::kAthlete)},
        {"speed", PriceService::StoredPrice(PrefKeys::SpeedUpradePrice1, PrefKeys::SpeedUpradePrice2,
                                            PriceService::kSpeedUpgrade)},
        {"income", PriceService::StoredPrice(PrefKeys::MoneyUpradePrice1, PrefKeys::MoneyUpradePrice2,
                                             PriceService::kIncomeUpgrade)},
    };
}

void WriteSounds(engine::Scene&, JsonValue& section) {
    section = JsonValue::Array();
    for (std::string& key : SoundHolder::TakePlayedKeys()) section.push_back(std::move(key));
}

const bool registered =
    (app::RegisterDumpSection("money", WriteMoney), app::RegisterDumpSection("prices", WritePrices),
     app::RegisterDumpSection("sounds", WriteSounds), true);

}  // namespace
