// The driver's dump sections of the board, the charging station and the HUD:
//   board    {"lines": [{"unlocked": B, "seats": [LEVEL or null, ...]}], "live": N}
//   charger  {"energy", "interval", "carLevel", "carLevelCount", "locationLevel", "endCharging"}
//   device   {"charge", "capacity", "acceptsCharge"}   the device in the charger's slot 0
//   pulses   N                                        pulse spheres in flight
//   ui       {"texts": {NAME: TEXT}, ...}            the stable labels that are showing, and the
//                                                   screens' part (app/dump_screens.h)
// A section whose subject is not in the scene is null.
#include <string>
#include <string_view>

#include "app/dump.h"
#include "app/dump_screens.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_label.h"
#include "engine/ui/ui_text.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/board/ChargingSphere.h"

namespace {

using app::JsonValue;

void WriteBoard(engine::Scene& scene, JsonValue& section) {
    CellManager* board = scene.Find<CellManager>();
    if (!board) return;
    JsonValue lines = JsonValue::Array();
    for (size_t i = 0; i < board->Lines.size(); ++i) {
        const GeneratorPanel* panel = board->Lines[i].get();
        JsonValue seats = JsonValue::Array();
        if (panel)
            for (size_t j = 0; j < panel->Seats.size(); ++j) {
                const GeneratorSeat* seat = panel->Seats[j].get();
                const MergedObj* athlete = j < panel->objs.size() ? panel->objs[j].get() : nullptr;
                if (seat && !seat->isEmpty && athlete)
                    seats.push_back(athlete->WalkerLevel);
                else
                    seats.push_back(nullptr);
            }
        const bool unlocked = i < board->CellsLineAvailable.size() && board->CellsLineAvailable[i];
        lines.push_back({{"unlocked", unlocked}, {"seats", std::move(seats)}});
    }
    const PoolContainer* pools = board->poolContainer.get();
    if (!pools) pools = scene.Find<PoolContainer>();
    section = {{"lines", std::move(lines)}, {"live", pools ? pools->MergedObjs.size() : 0}};
}

void WriteCharger(engine::Scene& scene, JsonValue& section) {
    const Charger* c = scene.Find<Charger>();
    if (!c) return;
    section = {{"energy", c->energyCount},        {"interval", c->time},
               {"carLevel", c->CarLevel},          {"carLevelCount", c->carLevelCounter},
               {"locationLevel", c->LocationLevel}, {"endCharging", c->EndCharging}};
}

void WriteDevice(engine::Scene& scene, JsonValue& section) {
    const Charger* c = scene.Find<Charger>();
    const Device* d = c && !c->AttachedDevices.empty() ? c->AttachedDevices[0].get() : nullptr;
    if (!d) return;
    section = {{"charge", d->CurrentCharge}, {"capacity", d->Capacity()}, {"acceptsCharge", d->AcceptsCharge}};
}

void WritePulses(engine::Scene& scene, JsonValue& section) {
    const PoolContainer* pools = scene.Find<PoolContainer>();
    const PoolMono<ChargingSphere>* spheres = pools ? pools->SpherePool() : nullptr;
    if (!spheres) return;
    // A sphere is in flight exactly while it is out of its pool, that is, active.
    size_t flying = 0;
    for (size_t i = 0; i < spheres->Size(); ++i)
        if (const ChargingSphere* s = spheres->At(i); s && s->object().ActiveInScene()) ++flying;
    section = flying;
}

// The text a stable label shows: its UI text, its world text, or the first text under it.
bool TextOf(const engine::SceneObject& obj, std::string& out) {
    if (const auto* t = obj.Get<engine::UiText>()) return out = t->text, true;
    if (const auto* t = obj.Get<engine::TextLabel>()) return out = t->text, true;
    if (const auto* sign = obj.Get<BuyLine>(); sign && sign->Text) return out = sign->Text->text, true;
    if (const auto* t = obj.FindInChildren<engine::UiText>()) return out = t->text, true;
    if (const auto* t = obj.FindInChildren<engine::TextLabel>()) return out = t->text, true;
    return false;
}

void WriteUi(engine::Scene& scene, JsonValue& section) {
    static constexpr std::string_view kLabels[] = {
        "BalanceLabel", "BuyPrice",   "SpeedPrice",  "IncomePrice", "IncomePopup",    "ChargeText",     "CarGoalText",
        "ShelfCount",   "LevelTitle", "CollectionName", "MilestoneTitle", "FpsLabel", "DevReportNote"};
    JsonValue texts = JsonValue::Object();
    std::string text;
    for (std::string_view name : kLabels)
        if (const engine::SceneObject* o = scene.FindObject(name); o && TextOf(*o, text)) texts[std::string(name)] = text;
    // Signs are named after the line they stand on ("LineSign 1" ...); a bought one is gone.
    if (const CellManager* board = scene.Find<CellManager>())
        for (const auto& sign : board->buyLines)
            if (sign && sign->object().ActiveInScene() && TextOf(sign->object(), text)) texts[sign->object().name] = text;
    section = {{"texts", std::move(texts)}};
    app::WriteScreens(scene, section);
}

const bool registered = (app::RegisterDumpSection("board", WriteBoard), app::RegisterDumpSection("charger", WriteCharger),
                         app::RegisterDumpSection("device", WriteDevice), app::RegisterDumpSection("pulses", WritePulses),
                         app::RegisterDumpSection("ui", WriteUi), true);

}  // namespace
