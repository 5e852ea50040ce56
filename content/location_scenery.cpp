// The scenery of a location: a little sports ground in the location's palette, with the
// plaza the charging station stands on and a few things round the edge.
#include <iterator>
#include <string>

#include "content/level_layout.h"
#include "content/location_parts.h"
#include "content/look/build.h"
#include "content/look/palette.h"

namespace content {
namespace {

// Every dimension and offset scales with size, so a tree keeps its proportions and its base stays
// at the height of `at`. The trunk is centred at half its height; the crown's underside, at 0.4 *
// size, sits below the trunk's top at 0.6 * size, so no gap shows.
void Tree(Scene& s, SceneObject& parent, Vec3 at, float size, const look::LocationPalette& p) {
    SceneObject& t = look::Empty(s, parent, "Tree", at);
    look::Part(s, t, "Trunk", meshes::Cylinder(0.12f * size, 0.6f * size, 10), look::Lit(look::kTrunk), {0, 0.3f * size, 0});
    look::Shadowed(look::Part(s, t, "Crown", meshes::Sphere(0.55f * size, 16, 12), look::Lit(p.treeDark),
                              {0, 0.95f * size, 0}),
                   0.6f * size);
    look::Part(s, t, "Crown Top", meshes::Sphere(0.38f * size, 14, 10), look::Lit(p.treeLight), {0.12f * size, 1.35f * size, -0.05f * size});
}

}  // namespace

void BuildGround(Scene& s, SceneObject& level, const look::LocationPalette& p) {
    SceneObject& ground = look::Empty(s, level, "Ground");
    // The depth and centre together put the grass from z = -16 to exactly kGroundFarZ, with its
    // top at y = 0, the level the other pieces are stacked on.
    Part(s, ground, "Grass", meshes::Box({40, 0.4f, kGroundFarZ + 16}), look::Lit(p.grass), {0, -0.2f, (kGroundFarZ - 16) * 0.5f});
    // The running track round the court, then the court itself with its markings.
    Part(s, ground, "Track", meshes::RoundedBox({8.6f, 0.06f, 15.2f}, 0.03f), look::Lit(p.track), {0, 0.0f, 4.6f});
    // The court's top is at 0.01 + 0.04 = 0.05, above the track's 0.03, so the track shows only as
    // a border round it.
    Part(s, ground, "Court", meshes::RoundedBox({7.6f, 0.08f, 14.2f}, 0.03f), look::Lit(p.court), {0, 0.01f, 4.6f});
    const engine::Material line = look::Flat(p.marking);
    // Markings span y 0.051 to 0.061, just clear of the court's top; level with it, the two faces
    // would flicker. Raising the court means raising these too.
    Part(s, ground, "Marking L", meshes::Box({0.08f, 0.01f, 13.6f}), line, {-3.5f, 0.056f, 4.6f});
    Part(s, ground, "Marking R", meshes::Box({0.08f, 0.01f, 13.6f}), line, {3.5f, 0.056f, 4.6f});
    Part(s, ground, "Marking Near", meshes::Box({7.0f, 0.01f, 0.08f}), line, {0, 0.056f, -2.2f});
    Part(s, ground, "Marking Mid", meshes::Box({7.0f, 0.01f, 0.08f}), line, {0, 0.056f, LineZ(2) + 1.6f});
    // Flattened to a fifth of its height, the ring reaches y = 0.058 and reads as paint rather
    // than a tube.
    Part(s, ground, "Circle", meshes::Torus(1.0f, 0.04f, 48, 6), line, {0, 0.05f, LineZ(2) + 1.6f}, {}, {1, 0.2f, 1});
    for (float x : {-3.95f, 3.95f})
        Part(s, ground, "Track Line", meshes::Box({0.05f, 0.01f, 14.6f}), look::Flat(p.trackLine), {x, 0.036f, 4.6f});

    // The station's plaza at the top.
    const Vec3 c = kChargerPosition;
    Part(s, ground, "Plaza", meshes::RoundedBox({7.4f, 0.1f, 3.6f}, 0.05f), look::Lit(p.plaza), {0, 0.04f, c.z + 0.3f});
    // Six stripes 1.2 apart run from x = -3 to 3, centred on the plaza, 0.2 inside its near edge
    // and just above its top at 0.09.
    for (int i = 0; i < 6; ++i)
        Part(s, ground, "Plaza Stripe", meshes::Box({0.5f, 0.01f, 0.12f}), look::Flat(look::kPlazaStripe),
             {-3.0f + float(i) * 1.2f, 0.096f, c.z - 1.3f});

    // Around the ground: trees, a bench and a few balls.
    const struct {
        Vec3 at;
        float size;
    } trees[] = {{{-5.2f, 0, 1.0f}, 1.2f}, {{5.3f, 0, 3.2f}, 1.35f}, {{-5.4f, 0, 7.5f}, 1.1f}, {{5.1f, 0, 8.8f}, 1.25f},
                 {{-4.6f, 0, 12.6f}, 1.4f}, {{4.7f, 0, 13.0f}, 1.2f}, {{-5.6f, 0, -2.4f}, 1.3f}, {{5.5f, 0, -1.6f}, 1.1f}};
    // Trunks stand outside the track, whose half width is 4.3.
    for (const auto& t : trees) Tree(s, ground, t.at, t.size, p);
    SceneObject& bench = look::Empty(s, ground, "Bench", {4.55f, 0, 6.0f}, {0, 90, 0});
    look::Shadowed(Part(s, bench, "Seat", meshes::RoundedBox({1.6f, 0.1f, 0.45f}, 0.04f), look::Lit(look::kBench), {0, 0.42f, 0}), 0.8f);
    Part(s, bench, "Back", meshes::RoundedBox({1.6f, 0.4f, 0.08f}, 0.03f), look::Lit(look::kBench), {0, 0.72f, 0.2f});
    for (float x : {-0.65f, 0.65f})
        Part(s, bench, "Leg", meshes::Box({0.08f, 0.42f, 0.4f}), look::Lit(look::kMetalGrey), {x, 0.21f, 0});
    const struct {
        Vec3 at;
        float r;
    } balls[] = {{{-4.4f, 0, 4.4f}, 0.3f}, {{4.4f, 0, 10.6f}, 0.36f}, {{-4.5f, 0, 10.2f}, 0.26f}};
    // Balls take their colours by index, so a ball added here needs an entry in look::kBalls as
    // well.
    static_assert(std::size(balls) == std::size(look::kBalls));
    for (size_t i = 0; i < std::size(balls); ++i) {
        const auto& b = balls[i];
        // Lifting the centre by the radius rests each ball on y = 0.
        look::Shadowed(Part(s, ground, "Ball", meshes::Sphere(b.r, 18, 12), look::Lit(look::kBalls[i]), b.at + Vec3(0, b.r, 0)), b.r);
    }
    // One cone for each corner of the track.
    for (float x : {-3.95f, 3.95f})
        for (float z : {-2.9f, 12.1f})
            look::Shadowed(Part(s, ground, "Cone", meshes::Cone(0.2f, 0.45f, 16), look::Lit(look::kCone), {x, 0.22f, z}), 0.2f);
}

}  // namespace content
