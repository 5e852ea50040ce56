// Stable names of the board the scene does not carry as object names: "Athlete L-S" is the
// athlete standing on seat S of line L (both from 0), whichever pooled clone that is.
#include <charconv>
#include <string_view>

#include "app/driver.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"

namespace {

// "L-S" as two numbers, nothing before, between or after them.
bool ParseSeat(std::string_view s, int& line, int& seat) {
    const char* p = s.data();
    const char* end = s.data() + s.size();
    auto a = std::from_chars(p, end, line);
    if (a.ec != std::errc() || a.ptr == end || *a.ptr != '-') return false;
    auto b = std::from_chars(a.ptr + 1, end, seat);
    return b.ec == std::errc() && b.ptr == end && line >= 0 && seat >= 0;
}

engine::SceneObject* AthleteOnSeat(engine::Scene& scene, std::string_view name) {
    constexpr std::string_view kPrefix = "Athlete ";
    if (name.substr(0, kPrefix.size()) != kPrefix) return nullptr;
    int line = 0, seat = 0;
    if (!ParseSeat(name.substr(kPrefix.size()), line, seat)) return nullptr;
    CellManager* board = scene.Find<CellManager>();
    if (!board || size_t(line) >= board->Lines.size() || !board->Lines[size_t(line)]) return nullptr;
    GeneratorPanel& panel = *board->Lines[size_t(line)];
    if (size_t(seat) >= panel.objs.size() || size_t(seat) >= panel.Seats.size()) return nullptr;
    MergedObj* athlete = panel.objs[size_t(seat)].get();
    // The line's record is cleared when an athlete leaves its seat; an occupied seat is the
    // other half of the same fact, so both must hold.
    GeneratorSeat* s = panel.Seats[size_t(seat)].get();
    if (!athlete || !s || s->isEmpty || !athlete->object().ActiveInScene()) return nullptr;
    return &athlete->object();
}

const bool registered = (app::RegisterNameResolver(AthleteOnSeat), true);

}  // namespace
