// The cars: "car_N" is the device the charger fills (Device + model + its "Charging" look),
// "car_model_N" the same car for the collection shelves and the reveal. Every car level is a
// body style of its own in a colour of its own, so that side by side on the shelves no two
// are alike and the collection is worth filling: the day's everyday cars first, then the
// sunset's holiday cars, then the night city's show cars.
//
// A car is cute and boxy, with round wheels, its nose along +x (it drives on from one side
// of the charger and off the other).
#include <algorithm>
#include <memory>
#include <string>

#include "content/builder_names.h"
#include "content/look/build.h"
#include "content/look/car_styles.h"
#include "content/look/palette.h"
#include "content/templates.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/charging/Device.h"

namespace content {
namespace {

using look::CarStyle;
using Measures = look::CarMeasures;
using Shape = look::CarShape;

const CarStyle& StyleOf(int level) { return look::kCarStyles[level < 0 ? 0 : level % kCarLevels]; }

// What a style's parts are drawn with: the car's measures, where its body and cabin end, and
// rounded boxes placed on it.
struct StylePen {
    engine::MeshBuilder& b;
    const CarStyle& st;
    const Measures& m;
    float top, cabinTop;  // the body's top and the cabin's roof
    void Box(Vec3 size, float radius, Vec3 at, Color c, Quat r = {}) const {
        b.Add(*meshes::RoundedBox(size, radius), engine::Mat4::TRS(at, r, {1, 1, 1}), c);
    }
};

// The day's everyday cars: trims, a boot lid, a pickup's bed, a sports car's spoiler.
void DayParts(const StylePen& p) {
    switch (p.st.shape) {
        case Shape::Hatch:
            p.Box({0.5f, 0.04f, 0.22f}, 0.01f, {p.m.length * 0.28f, p.top + 0.005f, 0}, p.st.trim);
            break;
        case Shape::Sedan:
            // A boot lid step at the back.
            p.Box({0.45f, 0.1f, p.m.width * 0.9f}, 0.04f, {-p.m.length * 0.36f, p.top + 0.03f, 0}, p.st.body);
            break;
        case Shape::Van:
            p.Box({p.m.cabinL * 0.7f, 0.08f, p.m.width * 0.7f}, 0.03f, {p.m.cabinX, p.cabinTop + 0.04f, 0}, p.st.trim);
            break;
        case Shape::Pickup:
            p.Box({p.m.length * 0.45f, 0.2f, 0.1f}, 0.04f, {-p.m.length * 0.25f, p.top + 0.08f, p.m.width * 0.45f}, p.st.trim);
            p.Box({p.m.length * 0.45f, 0.2f, 0.1f}, 0.04f, {-p.m.length * 0.25f, p.top + 0.08f, -p.m.width * 0.45f}, p.st.trim);
            p.Box({0.1f, 0.2f, p.m.width * 0.9f}, 0.04f, {-p.m.length * 0.48f, p.top + 0.08f, 0}, p.st.trim);
            break;
        case Shape::Sports:
            p.Box({0.3f, 0.06f, p.m.width * 0.95f}, 0.03f, {-p.m.length * 0.46f, p.top + 0.26f, 0}, p.st.trim);
            p.Box({0.06f, 0.24f, 0.06f}, 0.02f, {-p.m.length * 0.46f, p.top + 0.12f, p.m.width * 0.3f}, p.st.trim);
            p.Box({0.06f, 0.24f, 0.06f}, 0.02f, {-p.m.length * 0.46f, p.top + 0.12f, -p.m.width * 0.3f}, p.st.trim);
            p.Box({p.m.length * 0.45f, 0.02f, 0.22f}, 0.01f, {p.m.length * 0.26f, p.top + 0.005f, 0}, p.st.trim);
            break;
        default: break;
    }
}

// The sunset's holiday cars: a smiling bumper, a jeep's spare wheel and bars, a minibus's band,
// a buggy's roll cage, a camper's tent and ladder.
void SunsetParts(const StylePen& p) {
    switch (p.st.shape) {
        case Shape::Bubble:
            // One round headlamp eye on each side of a white bumper smile.
            p.Box({0.12f, 0.12f, p.m.width * 0.7f}, 0.05f, {p.m.length * 0.5f, p.m.lift + 0.14f, 0}, p.st.trim);
            break;
        case Shape::Jeep:
            // A spare wheel on the tailgate, roof bars and a bull bar.
            p.b.Add(*meshes::Cylinder(0.3f, 0.16f, 20), engine::Mat4::TRS({-p.m.length * 0.5f - 0.08f, p.m.lift + p.m.bodyH * 0.6f, 0},
                                                                         Quat::Euler(0, 0, 90), {1, 1, 1}), look::kTyre);
            for (float z : {-p.m.width * 0.36f, p.m.width * 0.36f})
                p.Box({p.m.cabinL * 0.9f, 0.05f, 0.05f}, 0.02f, {p.m.cabinX, p.cabinTop + 0.05f, z}, p.st.trim);
            p.Box({0.08f, 0.3f, p.m.width * 0.8f}, 0.03f, {p.m.length * 0.5f + 0.05f, p.m.lift + 0.2f, 0}, p.st.trim);
            break;
        case Shape::Minibus:
            // A white band along the windows and a roof light.
            p.Box({p.m.cabinL * 0.98f, 0.1f, p.m.width * 0.9f}, 0.03f, {p.m.cabinX, p.top + 0.02f, 0}, p.st.trim);
            p.Box({0.3f, 0.08f, 0.3f}, 0.03f, {p.m.cabinX + p.m.cabinL * 0.3f, p.cabinTop + 0.04f, 0}, p.st.trim);
            break;
        case Shape::Buggy:
            // Open: two seats behind a roll cage and an engine at the back.
            for (float z : {-0.25f, 0.25f}) p.Box({0.3f, 0.4f, 0.34f}, 0.08f, {-0.1f, p.top + 0.15f, z}, look::kTyre);
            for (float z : {-p.m.width * 0.42f, p.m.width * 0.42f}) {
                p.Box({0.06f, 0.62f, 0.06f}, 0.02f, {0.22f, p.top + 0.28f, z}, p.st.trim, Quat::Euler(0, 0, -14));
                p.Box({0.06f, 0.62f, 0.06f}, 0.02f, {-0.42f, p.top + 0.28f, z}, p.st.trim, Quat::Euler(0, 0, 14));
            }
            p.Box({0.75f, 0.06f, p.m.width * 0.9f}, 0.02f, {-0.1f, p.top + 0.58f, 0}, p.st.trim);
            p.Box({0.4f, 0.26f, 0.7f}, 0.06f, {-p.m.length * 0.42f, p.top + 0.1f, 0}, look::kCarMetal);
            break;
        case Shape::Camper:
            // A pop-up roof tent and a ladder at the back.
            p.Box({p.m.cabinL * 0.8f, 0.28f, p.m.width * 0.8f}, 0.08f, {p.m.cabinX - 0.1f, p.cabinTop + 0.16f, 0}, p.st.trim);
            p.Box({0.05f, p.m.bodyH + p.m.cabinH, 0.3f}, 0.02f, {-p.m.length * 0.5f - 0.04f, p.m.lift + (p.m.bodyH + p.m.cabinH) * 0.5f, 0},
                look::kCarMetal);
            break;
        default: break;
    }
}

// The night city's show cars: a racer's wings, a monster's bumpers, a limo's chrome, a muscle
// car's stripes, a concept's fins.
void NightParts(const StylePen& p) {
    switch (p.st.shape) {
        case Shape::Racer:
            // An open cockpit with the driver's helmet, a nose wing and a tall rear wing.
            p.b.Add(*meshes::Sphere(0.17f, 16, 12), engine::Mat4::TRS({-0.15f, p.top + 0.12f, 0}, {}, {1, 1, 1}), look::kHelmet);
            p.Box({0.3f, 0.05f, p.m.width + 0.7f}, 0.02f, {p.m.length * 0.5f, p.m.lift + 0.06f, 0}, p.st.trim);
            p.Box({0.34f, 0.06f, p.m.width + 0.5f}, 0.02f, {-p.m.length * 0.48f, p.top + 0.42f, 0}, p.st.trim);
            p.Box({0.08f, 0.42f, 0.08f}, 0.02f, {-p.m.length * 0.48f, p.top + 0.2f, 0}, p.st.trim);
            break;
        case Shape::Monster:
            // Chunky bumpers and a light bar on the roof.
            p.Box({0.18f, 0.26f, p.m.width}, 0.06f, {p.m.length * 0.5f, p.m.lift + 0.1f, 0}, p.st.trim);
            p.Box({0.18f, 0.26f, p.m.width}, 0.06f, {-p.m.length * 0.5f, p.m.lift + 0.1f, 0}, p.st.trim);
            p.Box({0.2f, 0.1f, p.m.width * 0.8f}, 0.04f, {p.m.cabinX + 0.2f, p.cabinTop + 0.05f, 0}, look::kLamp);
            break;
        case Shape::Limo:
            // A long chrome line and a flag on each front wing.
            p.Box({p.m.length * 0.9f, 0.04f, p.m.width * 1.01f}, 0.01f, {0, p.m.lift + p.m.bodyH * 0.45f, 0}, look::kChrome);
            p.Box({0.03f, 0.3f, 0.03f}, 0.01f, {p.m.length * 0.42f, p.top + 0.15f, p.m.width * 0.4f}, look::kHub);
            break;
        case Shape::Muscle:
            // A scoop on the long bonnet, racing stripes and a ducktail.
            p.Box({0.4f, 0.12f, 0.34f}, 0.04f, {p.m.length * 0.22f, p.top + 0.05f, 0}, p.st.body);
            for (float z : {-0.14f, 0.14f})
                p.Box({p.m.length * 0.98f, 0.02f, 0.1f}, 0.005f, {0, p.top + 0.005f, z}, p.st.trim);
            p.Box({0.26f, 0.08f, p.m.width * 0.9f}, 0.03f, {-p.m.length * 0.45f, p.top + 0.04f, 0}, p.st.body, Quat::Euler(0, 0, -12));
            break;
        case Shape::Concept:
            // A wedge: a glowing strip round the body and two tail fins.
            p.Box({p.m.length * 1.01f, 0.05f, p.m.width * 1.01f}, 0.02f, {0, p.m.lift + 0.05f, 0}, p.st.trim);
            for (float z : {-p.m.width * 0.38f, p.m.width * 0.38f})
                p.Box({0.5f, 0.36f, 0.05f}, 0.03f, {-p.m.length * 0.4f, p.top + 0.14f, z}, p.st.body, Quat::Euler(0, 0, -28));
            break;
        default: break;
    }
}

// The parts that make each style its own, on top of the body and cabin every car has.
void AddStyleParts(engine::MeshBuilder& b, const CarStyle& st) {
    const Measures& m = st.m;
    const float top = m.lift + m.bodyH;
    const StylePen pen{b, st, m, top, top + m.cabinH - 0.06f};
    DayParts(pen);
    SunsetParts(pen);
    NightParts(pen);
}

// A body dark enough to pass for the shelf's outline of a car not yet collected.
bool DarkBody(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 0.15f; }

// A dark body's gloss: the sky's sheen on its flat tops, and its top edges and the cabin's
// roof edges catching the light.
void AddGloss(engine::MeshBuilder& b, const Measures& m) {
    auto part = [&](Vec3 size, Vec3 at, Color c) {
        b.Add(*meshes::RoundedBox(size, std::min({size.x, size.y, size.z}) * 0.4f), engine::Mat4::TRS(at, {}, {1, 1, 1}), c);
    };
    const float top = m.lift + m.bodyH;
    const float cabinTop = top + m.cabinH - 0.06f;
    const float inset = m.round * 0.35f;
    part({m.length - 2 * m.round, 0.02f, m.width * 0.5f}, {0, top + 0.002f, 0}, look::kGlossSheen);
    if (m.cabinL > 0) part({m.cabinL * 0.7f, 0.02f, m.width * 0.4f}, {m.cabinX, cabinTop + 0.002f, 0}, look::kGlossSheen);
    for (float side : {-1.0f, 1.0f}) {
        part({m.length - 2 * m.round, 0.04f, 0.07f}, {0, top - 0.015f, side * (m.width * 0.5f - inset)}, look::kGlossEdge);
        if (m.cabinL > 0)
            part({m.cabinL * 0.8f, 0.04f, 0.06f}, {m.cabinX, cabinTop - 0.015f, side * (m.width * 0.43f - inset)}, look::kGlossEdge);
    }
    part({0.07f, 0.04f, m.width - 2 * m.round}, {m.length * 0.5f - inset, top - 0.015f, 0}, look::kGlossEdge);
}

std::shared_ptr<const engine::Mesh> BodyMesh(int level) {
    return look::Cached("car_body_" + std::to_string(level), [level] {
        const CarStyle st = StyleOf(level);
        const Measures& m = st.m;
        engine::MeshBuilder b;
        auto box = [&](Vec3 size, float radius, Vec3 at, Color c, Quat r = {}) {
            b.Add(*meshes::RoundedBox(size, radius), engine::Mat4::TRS(at, r, {1, 1, 1}), c);
        };
        const float bodyY = m.lift + m.bodyH * 0.5f;
        const float top = m.lift + m.bodyH;
        box({m.length, m.bodyH, m.width}, m.round, {0, bodyY, 0}, st.body);
        if (st.shape != Shape::Monster && st.shape != Shape::Racer && st.shape != Shape::Concept) {
            // Bumpers front and back.
            box({0.14f, 0.16f, m.width * 0.96f}, 0.06f, {m.length * 0.5f, m.lift + 0.1f, 0}, st.trim);
            box({0.14f, 0.16f, m.width * 0.96f}, 0.06f, {-m.length * 0.5f, m.lift + 0.1f, 0}, st.trim);
        }
        if (m.cabinL > 0) {
            // The cabin with its windows.
            const float cabinY = top + m.cabinH * 0.5f - 0.06f;
            box({m.cabinL, m.cabinH, m.width * 0.86f}, std::min(0.18f, m.cabinH * 0.4f), {m.cabinX, cabinY, 0}, st.body);
            box({m.cabinL * 0.84f, m.cabinH * 0.62f, m.width * 0.88f}, 0.1f, {m.cabinX, cabinY + 0.02f, 0}, look::kGlass);
            box({0.05f, m.cabinH * 0.6f, m.width * 0.7f}, 0.02f, {m.cabinX + m.cabinL * 0.5f, cabinY + 0.02f, 0}, look::kGlass);
        }
        AddStyleParts(b, st);
        if (DarkBody(st.body)) AddGloss(b, m);
        return b.Build();
    });
}

std::shared_ptr<const engine::Mesh> LampMesh(int level) {
    return look::Cached("car_lamps_" + std::to_string(level), [level] {
        const Measures m = StyleOf(level).m;
        engine::MeshBuilder b;
        const float y = m.lift + m.bodyH * 0.62f;
        for (float z : {-m.width * 0.33f, m.width * 0.33f}) {
            b.Add(*meshes::Sphere(0.09f, 12, 8), engine::Mat4::TRS({m.length * 0.5f - 0.02f, y, z}, {}, {0.6f, 1, 1}), look::kLamp);
            b.Add(*meshes::RoundedBox({0.06f, 0.1f, 0.2f}, 0.02f), engine::Mat4::TRS({-m.length * 0.5f + 0.01f, y, z}, {}, {1, 1, 1}), look::kTail);
        }
        return b.Build();
    });
}

std::shared_ptr<const engine::Mesh> WheelMesh(float radius) {
    return look::Cached("car_wheel_" + std::to_string(int(radius * 1000)), [radius] {
        engine::MeshBuilder b;
        // The axle is along z: the cylinder's own axis (y) turned onto it.
        const Quat toZ = Quat::Euler(90, 0, 0);
        b.Add(*meshes::Cylinder(radius, 0.24f, 24), engine::Mat4::TRS({}, toZ, {1, 1, 1}), look::kTyre);
        b.Add(*meshes::Cylinder(radius * 0.5f, 0.26f, 16), engine::Mat4::TRS({}, toZ, {1, 1, 1}), look::kHub);
        return b.Build();
    });
}

// Charging: the car breathes a little and a glow ring lights up under it.
std::shared_ptr<const engine::AnimGraph> CarGraph() {
    static const auto graph = [] {
        // The car's collider is on its root: the breathing and the ring are only seen.
        auto idle = std::make_shared<engine::AnimClip>(0.1f);
        idle->lookOnly = true;
        idle->Active("Glow", {{0, false}});
        idle->Scale("Model", {{0, {1, 1, 1}}});
        auto charging = std::make_shared<engine::AnimClip>(0.7f);
        charging->lookOnly = true;
        charging->Active("Glow", {{0, true}});
        charging->Scale("Model", {{0, {1, 1, 1}}, {0.35f, {1.03f, 0.96f, 1.03f}}, {0.7f, {1, 1, 1}}});
        charging->Scale("Glow", {{0, {0.9f, 1, 0.9f}}, {0.35f, {1.08f, 1, 1.08f}}, {0.7f, {0.9f, 1, 0.9f}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Idle", idle, true);
        g->AddState("Charging", charging, true);
        g->AddTransition("Idle", "Charging").WhenBool("Charging", true);
        g->AddTransition("Charging", "Idle").WhenBool("Charging", false);
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

SceneObject& BuildModel(Scene& s, SceneObject& root, int level) {
    const CarStyle st = StyleOf(level);
    const Measures& m = st.m;
    SceneObject& model = look::Empty(s, root, "Model");
    look::Shadowed(look::Part(s, model, "Body", BodyMesh(level), look::Lit(Color::White())), 1.35f);
    look::Part(s, model, "Lamps", LampMesh(level), look::Glow(Color::White(), look::kLampGlow));
    const float wx = m.length * 0.5f - m.wheelR - 0.12f;
    // Open-wheeled cars carry their wheels outside the body.
    const bool open = st.shape == Shape::Racer || st.shape == Shape::Buggy || st.shape == Shape::Monster;
    const float wz = open ? m.width * 0.5f + 0.1f : m.width * 0.5f - 0.06f;
    int i = 0;
    for (float x : {wx, -wx})
        for (float z : {wz, -wz})
            look::Part(s, model, "Wheel " + std::to_string(i++), WheelMesh(m.wheelR), look::Lit(Color::White()), {x, m.wheelR, z});
    return model;
}

SceneObject& BuildCar(Scene& s, SceneObject* parent, int level) {
    SceneObject& root = s.CreateObject("Car " + std::to_string(level), parent);
    BuildModel(s, root, level);
    const Measures m = StyleOf(level).m;
    auto& glow = look::Part(s, root, "Glow", meshes::Torus(m.length * 0.55f, 0.06f, 40, 8),
                            look::Glow(look::kCarRing, look::kCarRingGlow), {0, 0.1f, 0}, {}, {1, 1, 0.6f});
    glow.SetActive(false);
    auto& device = root.Add<Device>();
    device.DeviceType = CarDeviceType(level);
    auto& anim = root.Add<engine::AnimController>();
    anim.SetGraph(CarGraph());
    device.anim = &anim;
    // The body the station's exit gate opens for.
    root.Add<engine::Body>().tag = "Player";
    auto& hull = root.Add<engine::SphereCollider>();
    hull.center = {0, 0.5f, 0};
    hull.radius = 0.6f;
    return root;
}

const bool registered = [] {
    for (int level = 0; level < kCarLevels; ++level) {
        engine::Templates::Register(CarTemplate(level), [level](Scene& s, SceneObject* parent) -> SceneObject& {
            return BuildCar(s, parent, level);
        });
        engine::Templates::Register(CarModelTemplate(level), [level](Scene& s, SceneObject* parent) -> SceneObject& {
            SceneObject& root = s.CreateObject("Car Model " + std::to_string(level), parent);
            BuildModel(s, root, level);
            return root;
        });
    }
    return true;
}();

}  // namespace
}  // namespace content
