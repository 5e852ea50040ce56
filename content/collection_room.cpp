// The collection room, a level of its own ("level_collection"): a dark showroom with a
// round, lit shelf of five pedestals in the middle, a garage door on the left through which a
// claimed car drives in, and the shelf template ("collection_shelf") the room's manager
// instantiates once per shelf.
//
//   Level Collection        LevelSettings (no board), LocationSky (showroom light), Collections
//     Floor, Back Wall, Spots, Door
//     Entrance, Exit        where the claimed car comes in and where it stops
//   Shelf (one per shelf)   Collection; Platform, Rim, Place 0..4 (pedestal, anchor, fireworks)
#include <cmath>
#include <memory>
#include <string>

#include "content/builder_names.h"
#include "content/look/LocationSky.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "content/look/particle_presets.h"
#include "content/templates.h"
#include "engine/anim/anim_graph.h"
#include "engine/render/particle_emitter.h"
#include "game/board/LevelSettings.h"
#include "game/collection/Collection.h"
#include "game/collection/Collections.h"

namespace content {
namespace {

using look::Part;

constexpr float kShelfRadius = 2.15f;
constexpr float kPedestalTop = 0.34f;
// The claimed car drives in along this line, in front of the shelf.
constexpr Vec3 kEntrance{-6.5f, 0.05f, -1.3f};
constexpr Vec3 kExit{0, 0.05f, -1.3f};

// A shelf car: hidden until "Collect", which pops it in and reports its end.
std::shared_ptr<const engine::AnimGraph> CollectGraph() {
    static const auto graph = [] {
        auto hidden = std::make_shared<engine::AnimClip>(0.1f);
        hidden->Scale("", {{0, {0, 0, 0}}});
        auto collect = std::make_shared<engine::AnimClip>(0.7f);
        collect->Scale("", {{0, {0, 0, 0}}, {0.4f, {1.3f, 1.3f, 1.3f}}, {0.7f, {1, 1, 1}}});
        collect->Position("", {{0, {0, 1.2f, 0}}, {0.4f, {0, 0.25f, 0}}, {0.7f, {0, 0, 0}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Hidden", hidden, true);
        g->AddState("Collect", collect).Event(0.7f, "CollectEnd");
        g->AddAnyTransition("Collect").Trigger("Collect");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

// The arriving car: poses nothing while it drives; "Remove" hops it up towards the shelf,
// spinning and shrinking, and reports its end.
std::shared_ptr<const engine::AnimGraph> ArrivalGraph() {
    static const auto graph = [] {
        auto drive = std::make_shared<engine::AnimClip>(1.0f);
        auto remove = std::make_shared<engine::AnimClip>(0.9f);
        remove->Position("", {{0, kExit}, {0.45f, {0, 2.6f, -0.6f}}, {0.9f, {0, 2.4f, 0.6f}}});
        remove->Rotation("", {{0, {0, 0, 0}}, {0.9f, {0, 540, 0}}});
        remove->Scale("", {{0, {1, 1, 1}}, {0.35f, {1.25f, 1.25f, 1.25f}}, {0.9f, {0, 0, 0}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Drive", drive, true);
        g->AddState("Remove", remove).Event(0.9f, "RemoveEnd");
        g->AddAnyTransition("Remove").Trigger("Remove");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

// High over the place, in front of the back wall, where the shells open on the dark.
engine::ParticleEmitter& Fireworks(Scene& s, SceneObject& place, int i) {
    SceneObject& o = look::Empty(s, place, "Fireworks", {0, 4.8f, 0});
    const engine::ParticleSettings show = look::FireworksOver(i);
    auto& fx = o.Add<engine::ParticleEmitter>(show.burstCount * show.bursts);
    fx.Use(show);
    return fx;
}

SceneObject& BuildShelf(Scene& s, SceneObject* parent) {
    SceneObject& root = s.CreateObject("Shelf", parent);
    auto& shelf = root.Add<Collection>();
    Part(s, root, "Platform", meshes::Cylinder(kShelfRadius + 0.9f, 0.26f, 64), look::Lit(look::kShelfPlatform), {0, -0.2f, 0});
    Part(s, root, "Top", meshes::Cylinder(kShelfRadius + 0.75f, 0.06f, 64), look::Lit(look::kShelfTop), {0, -0.05f, 0});
    Part(s, root, "Rim", meshes::Torus(kShelfRadius + 0.9f, 0.07f, 64, 8), look::Glow(look::kRimGold, look::kRimGlow),
         {0, -0.07f, 0});
    Part(s, root, "Hub", meshes::Cylinder(0.45f, 0.24f, 32), look::Glow(look::kRimGold, look::kShelfHubGlow), {0, 0.1f, 0});
    Part(s, root, "Hub Star", meshes::Sphere(0.22f, 16, 10), look::Glow(look::kSpotLight, look::kSpotGlow), {0, 0.42f, 0});
    for (int i = 0; i < Collections::kPlaces; ++i) {
        // The first place faces the viewer; the others follow round the ring.
        const float a = -engine::kPi * 0.5f + float(i) * 2.0f * engine::kPi / float(Collections::kPlaces);
        const Vec3 at{kShelfRadius * std::cos(a), 0, kShelfRadius * std::sin(a)};
        SceneObject& place = look::Empty(s, root, "Place " + std::to_string(i), at);
        Part(s, place, "Pedestal", meshes::Cylinder(1.0f, kPedestalTop, 40), look::Lit(look::kPedestal), {0, kPedestalTop * 0.5f - 0.05f, 0});
        Part(s, place, "Glow", meshes::Torus(1.0f, 0.05f, 40, 6), look::Glow(look::kCarRing, look::kCarRingGlow),
             {0, kPedestalTop, 0});
        // Cars stand across the ring, nose along the tangent.
        SceneObject& anchor = look::Empty(s, place, "Anchor", {0, kPedestalTop, 0}, {0, -a / engine::kDeg2Rad - 90, 0});
        anchor.node().SetLocalScale({0.72f, 0.72f, 0.72f});
        shelf.CarPlace.emplace_back(&anchor);
        shelf.particles.emplace_back(&Fireworks(s, place, i));
    }
    return root;
}

SceneObject& BuildRoom(Scene& s, SceneObject* parent) {
    SceneObject& level = s.CreateObject("Level Collection", parent);
    level.Add<LevelSettings>().isCollection = true;
    level.Add<LocationSky>().palette = &look::kShowroomPalette;

    Part(s, level, "Floor", meshes::Cylinder(16, 0.1f, 64), look::Lit(look::kRoomFloor), {0, -0.05f, 2});
    Part(s, level, "Floor Ring", meshes::Torus(6.2f, 0.06f, 64, 6), look::Glow(look::kRoomFloorRing, look::kRoomFloorRingGlow), {0, 0.01f, 1.7f});
    Part(s, level, "Back Wall", meshes::RoundedBox({22, 9, 0.6f}, 0.2f), look::Lit(look::kRoomWall), {0, 4.5f, 9.5f});
    for (int i = 0; i < 5; ++i) {
        const float x = -8.0f + 4.0f * float(i);
        Part(s, level, "Spot " + std::to_string(i), meshes::Sphere(0.35f, 16, 10), look::Glow(look::kSpotLight, look::kSpotGlow),
             {x, 7.6f, 9.1f});
        Part(s, level, "Stripe " + std::to_string(i), meshes::RoundedBox({2.6f, 0.12f, 0.1f}, 0.05f),
             look::Glow(look::kCarRing, look::kRoomStripeGlow), {x, 2.2f, 9.15f});
    }
    // The garage door the claimed car comes through.
    Part(s, level, "Door", meshes::RoundedBox({0.4f, 2.4f, 3.2f}, 0.1f), look::Glow(look::kRoomDoor, look::kRoomDoorGlow),
         {-6.9f, 1.2f, -1.3f});
    Part(s, level, "Door Light", meshes::RoundedBox({0.45f, 0.12f, 3.0f}, 0.05f), look::Glow(look::kRimGold, look::kRimGlow),
         {-6.85f, 2.5f, -1.3f});

    auto& manager = look::Empty(s, level, "Collections").Add<Collections>();
    manager.DeviceEntrance = &look::Empty(s, level, "Entrance", kEntrance);
    manager.DeviceExit = &look::Empty(s, level, "Exit", kExit);
    manager.mat = look::Flat(look::kSilhouette);
    manager.collectionController = CollectGraph();
    manager.arrivalController = ArrivalGraph();
    manager.ShelfTemplate = kCollectionShelf;
    manager.CollectionsCount = kLocations;
    return level;
}

const bool registered = (engine::Templates::Register(kCollectionRoom, BuildRoom),
                         engine::Templates::Register(kCollectionShelf, BuildShelf), true);

}  // namespace
}  // namespace content
