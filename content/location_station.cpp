// The charging station of a location: a pillar with its screen, the glowing pad the car
// stands on, and the cars and controls over it.
#include "content/charge_control.h"
#include "content/level_layout.h"
#include "content/location_parts.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "engine/physics/collider.h"
#include "game/charging/Charger.h"

namespace content {
namespace {

// A lightning bolt, flat, facing -z: the station's emblem.
std::shared_ptr<const engine::Mesh> BoltMesh() {
    return look::Cached("bolt_emblem", [] {
        engine::MeshBuilder b;
        const Color c = Color::White();
        b.Add(*meshes::Box({0.12f, 0.34f, 0.02f}), engine::Mat4::TRS({0.05f, 0.12f, 0}, Quat::Euler(0, 0, -22), {1, 1, 1}), c);
        b.Add(*meshes::Box({0.26f, 0.08f, 0.02f}), engine::Mat4::TRS({0, 0, 0}, Quat::Euler(0, 0, -10), {1, 1, 1}), c);
        b.Add(*meshes::Box({0.12f, 0.34f, 0.02f}), engine::Mat4::TRS({-0.05f, -0.12f, 0}, Quat::Euler(0, 0, -22), {1, 1, 1}), c);
        return b.Build();
    });
}

}  // namespace

Charger& BuildCharger(Scene& s, SceneObject& level) {
    SceneObject& station = look::Empty(s, level, "Charger", kChargerPosition);
    auto& charger = station.Add<Charger>();

    // A chunky pillar behind the pad with a lit screen; the car's charge is shown over the
    // car itself, by the charge-complete control.
    SceneObject& pillar = look::Empty(s, station, "Pillar", {2.15f, 0, 1.6f}, {0, -18, 0});
    SceneObject& column = look::Shadowed(Part(s, pillar, "Column", meshes::RoundedBox({1.3f, 2.3f, 0.95f}, 0.28f), look::Lit(look::kStationWhite), {0, 1.15f, 0}), 1.0f);
    // Solid from the ground to the bolt's tip: a press on the pillar lands on it, not on the
    // plaza it hides (a tap there leaves no ring on the ground behind).
    auto& solid = column.Add<engine::BoxCollider>();
    solid.center = {0, 0.3f, 0};
    solid.size = {1.42f, 2.9f, 1.05f};
    Part(s, pillar, "Cap", meshes::RoundedBox({1.42f, 0.24f, 1.05f}, 0.1f), look::Glow(look::kStationBlue, look::kStationBlueGlow), {0, 2.36f, 0});
    Part(s, pillar, "Bolt", meshes::Cone(0.16f, 0.34f, 3), look::Glow(look::kPillarBolt, look::kPillarBoltGlow), {0, 2.62f, 0}, {0, 0, 180});
    Part(s, pillar, "Screen", meshes::RoundedBox({1.06f, 0.72f, 0.06f}, 0.06f), look::Glow(look::kPillarScreen, look::kPillarScreenGlow), {0, 1.55f, -0.49f});
    Part(s, pillar, "Screen Bolt", BoltMesh(), look::Glow(look::kScreenBolt, look::kScreenBoltGlow), {0, 1.55f, -0.53f});

    // The pad the car stands on, glowing, with a cable to the pillar.
    Part(s, station, "Pad Base", meshes::Cylinder(1.42f, 0.1f, 48), look::Lit(look::kMetalGrey), {0, 0.06f, 0});
    Part(s, station, "Pad", meshes::Cylinder(1.3f, 0.06f, 48), look::Glow(look::kChargePad, look::kChargePadGlow), {0, 0.12f, 0});
    Part(s, station, "Pad Ring", meshes::Torus(1.3f, 0.05f, 48, 6), look::Glow(look::kChargePadRing, look::kChargePadRingGlow), {0, 0.15f, 0});

    // The cars, the charge-complete control and the tap boost.
    BuildStationControls(s, level, charger);
    return charger;
}

}  // namespace content
