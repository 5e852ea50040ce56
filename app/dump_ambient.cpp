// The driver's dump sections of the ambient pieces: every rope (its points and how far its
// worst segment is from its rest length) and every barrier transition (what it animates,
// how, and where that stands now).
#include "app/dump.h"
#include "engine/core/scene.h"
#include "game/ambient/BarrierMoveTransition.h"
#include "game/ambient/BarrierRotateTransition.h"
#include "game/ambient/BarrierSwingTransition.h"
#include "game/energy/Rope.h"

namespace {

using app::JsonValue;

using namespace Tallowin::BarrierTransitions;

void WriteRopes(engine::Scene& scene, JsonValue& section) {
    section = JsonValue::Array();
    for (Rope* rope : scene.FindAll<Rope>())
        section.push_back({{"name", rope->object().name}, {"points", rope->points.size()}, {"stretch", double(rope->Stretch())}});
}

// Degrees between two rotations (0 to 180).
double Degrees(engine::Quat a, engine::Quat b) { return double(AngleBetween(a, b)); }

void WriteBarriers(engine::Scene& scene, JsonValue& section) {
    section = JsonValue::Array();
    for (BarrierMoveTransition* move : scene.FindAll<BarrierMoveTransition>()) {
        const engine::Vec3 p = move->Target().Position();
        section.push_back({{"name", move->Target().object().name}, {"kind", "move"}, {"position", {p.x, p.y, p.z}}});
    }
    for (BarrierRotateTransition* spin : scene.FindAll<BarrierRotateTransition>())
        section.push_back({{"name", spin->Target().object().name}, {"kind", "rotate"},
                           {"angle", Degrees(spin->Target().LocalRotation(), spin->StartRotation())}});
    for (BarrierSwingTransition* swing : scene.FindAll<BarrierSwingTransition>())
        section.push_back({{"name", swing->Target().object().name}, {"kind", "swing"},
                           {"angle", Degrees(swing->Target().LocalRotation(), swing->StartRotation())}});
}

const bool registered = (app::RegisterDumpSection("ropes", WriteRopes), app::RegisterDumpSection("barriers", WriteBarriers), true);

}  // namespace
