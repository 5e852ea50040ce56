// The driver's dump section of the answers the game gives without being asked: the ripples
// taps left on the ground, the idle merge hint and the hand on the first full car.
//   feedback  {"ripples": N (left in this level), "lastRipple": [X, Y, Z] | null (world),
//              "idle": X (seconds since the last press),
//              "mergeHint": {"from": "Athlete L-S", "to": "Athlete L-S"} | null,
//              "sendHand": B}
#include <string>

#include "app/dump.h"
#include "content/look/TapRipple.h"
#include "engine/core/scene.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/MergedObj.h"
#include "game/ui/IdleMergeHint.h"
#include "game/ui/SendHint.h"

namespace {

using app::JsonValue;

// The stable name of an athlete on the board ("Athlete L-S"), or null.
JsonValue SeatName(engine::Scene& scene, const MergedObj* athlete) {
    const CellManager* board = athlete ? scene.Find<CellManager>() : nullptr;
    if (!board) return nullptr;
    for (size_t l = 0; l < board->Lines.size(); ++l)
        if (const GeneratorPanel* line = board->Lines[l].get())
            for (size_t s = 0; s < line->objs.size(); ++s)
                if (line->objs[s].get() == athlete) return "Athlete " + std::to_string(l) + "-" + std::to_string(s);
    return nullptr;
}

void WriteFeedback(engine::Scene& scene, JsonValue& section) {
    section = JsonValue::Object();
    const content::TapRipple* ripple = scene.Find<content::TapRipple>();
    section["ripples"] = ripple ? ripple->Count() : 0;
    if (ripple && ripple->Count() > 0) {
        const engine::Vec3 p = ripple->Last();
        section["lastRipple"] = {p.x, p.y, p.z};
    } else {
        section["lastRipple"] = nullptr;
    }
    const IdleMergeHint* hint = scene.Find<IdleMergeHint>();
    section["idle"] = hint ? hint->Idle() : 0.0f;
    if (hint && hint->Shown())
        section["mergeHint"] = {{"from", SeatName(scene, hint->From())}, {"to", SeatName(scene, hint->To())}};
    else
        section["mergeHint"] = nullptr;
    const SendHint* send = scene.Find<SendHint>();
    section["sendHand"] = send && send->Shown();
}

const bool registered = (app::RegisterDumpSection("feedback", WriteFeedback), true);

}  // namespace
