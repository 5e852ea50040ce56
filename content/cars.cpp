// The cars: "car_N" is the device the charger fills (Device + model + its "Charging" look),
// "car_model_N" the same car for the collection shelves and the reveal. Each car level has
// its own shape or colour so that the collection is worth filling: five body styles, and a
// palette per location (bright day colours, sunset pastels, night-city neons).
//
// A car is cute and boxy, with round wheels, its nose along +x (it drives on from one side
// of the charger and off the other).
#include <memory>
#include <string>

#include "content/look/build.h"
#include "content/templates.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "game/charging/Device.h"

namespace content {
namespace {

using engine::Color;
using engine::Quat;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;
namespace meshes = engine::meshes;

enum class Shape { Hatch, Sedan, Van, Pickup, Sports };

struct CarStyle {
    Shape shape;
    Color body, trim;
};

// Five shapes per location, one palette per location.
CarStyle StyleOf(int level) {
    static constexpr Shape kShapes[5] = {Shape::Hatch, Shape::Sedan, Shape::Van, Shape::Pickup, Shape::Sports};
    static constexpr unsigned kBodies[3][5] = {
        {0xff5d6c, 0x3a86ff, 0xffd23f, 0x2ec4b6, 0xff7b00},  // day
        {0xff9fb2, 0xb69cff, 0xffc48c, 0x8fd6ff, 0xf25f5c},  // sunset
        {0x00e5ff, 0xff3df2, 0x9dff3d, 0xffe600, 0x7a5cff},  // night city
    };
    static constexpr unsigned kTrims[3] = {0xf4f6fb, 0xfff3e6, 0x1b1f3b};
    const int l = level < 0 ? 0 : level % 15;
    return {kShapes[l % 5], Color::Hex(kBodies[l / 5][l % 5]), Color::Hex(kTrims[l / 5])};
}

constexpr Color kGlass = Color::Hex(0x9fd8ff);
constexpr Color kTyre = Color::Hex(0x262a38);
constexpr Color kHub = Color::Hex(0xdfe6f0);
constexpr Color kLamp = Color::Hex(0xfff6c8);
constexpr Color kTail = Color::Hex(0xff3b3b);

struct Measures {
    float length, width, bodyH, wheelR, lift;  // lift: height of the body's underside
    float cabinL, cabinH, cabinX;              // cabin along x (+x is the nose)
};

Measures MeasuresOf(Shape s) {
    switch (s) {
        case Shape::Hatch: return {1.9f, 1.15f, 0.5f, 0.3f, 0.2f, 1.05f, 0.55f, -0.25f};
        case Shape::Sedan: return {2.3f, 1.15f, 0.48f, 0.3f, 0.2f, 1.15f, 0.5f, -0.1f};
        case Shape::Van: return {2.2f, 1.2f, 0.6f, 0.3f, 0.2f, 1.75f, 0.72f, -0.18f};
        case Shape::Pickup: return {2.4f, 1.2f, 0.52f, 0.34f, 0.26f, 0.85f, 0.56f, 0.35f};
        case Shape::Sports: return {2.3f, 1.15f, 0.38f, 0.28f, 0.14f, 0.95f, 0.38f, -0.25f};
    }
    return {};
}

std::shared_ptr<const engine::Mesh> BodyMesh(int level) {
    return look::Cached("car_body_" + std::to_string(level), [level] {
        const CarStyle st = StyleOf(level);
        const Measures m = MeasuresOf(st.shape);
        engine::MeshBuilder b;
        auto box = [&](Vec3 size, float radius, Vec3 at, Color c, Quat r = {}) {
            b.Add(*meshes::RoundedBox(size, radius), engine::Mat4::TRS(at, r, {1, 1, 1}), c);
        };
        const float bodyY = m.lift + m.bodyH * 0.5f;
        const float top = m.lift + m.bodyH;
        box({m.length, m.bodyH, m.width}, 0.2f, {0, bodyY, 0}, st.body);
        // Bumpers front and back.
        box({0.14f, 0.16f, m.width * 0.96f}, 0.06f, {m.length * 0.5f, m.lift + 0.1f, 0}, st.trim);
        box({0.14f, 0.16f, m.width * 0.96f}, 0.06f, {-m.length * 0.5f, m.lift + 0.1f, 0}, st.trim);
        // The cabin with its windows.
        const float cabinY = top + m.cabinH * 0.5f - 0.06f;
        box({m.cabinL, m.cabinH, m.width * 0.86f}, 0.18f, {m.cabinX, cabinY, 0}, st.body);
        box({m.cabinL * 0.84f, m.cabinH * 0.62f, m.width * 0.88f}, 0.1f, {m.cabinX, cabinY + 0.02f, 0}, kGlass);
        box({0.05f, m.cabinH * 0.6f, m.width * 0.7f}, 0.02f, {m.cabinX + m.cabinL * 0.5f, cabinY + 0.02f, 0}, kGlass);
        switch (st.shape) {
            case Shape::Van:
                // A roof rack with a box on it.
                box({m.cabinL * 0.7f, 0.08f, m.width * 0.7f}, 0.03f, {m.cabinX, cabinY + m.cabinH * 0.5f + 0.04f, 0}, st.trim);
                break;
            case Shape::Pickup:
                // The open bed behind the cabin.
                box({m.length * 0.45f, 0.2f, 0.1f}, 0.04f, {-m.length * 0.25f, top + 0.08f, m.width * 0.45f}, st.trim);
                box({m.length * 0.45f, 0.2f, 0.1f}, 0.04f, {-m.length * 0.25f, top + 0.08f, -m.width * 0.45f}, st.trim);
                box({0.1f, 0.2f, m.width * 0.9f}, 0.04f, {-m.length * 0.48f, top + 0.08f, 0}, st.trim);
                break;
            case Shape::Sports:
                // A spoiler on two struts and a stripe over the bonnet.
                box({0.3f, 0.06f, m.width * 0.95f}, 0.03f, {-m.length * 0.46f, top + 0.26f, 0}, st.trim);
                box({0.06f, 0.24f, 0.06f}, 0.02f, {-m.length * 0.46f, top + 0.12f, m.width * 0.3f}, st.trim);
                box({0.06f, 0.24f, 0.06f}, 0.02f, {-m.length * 0.46f, top + 0.12f, -m.width * 0.3f}, st.trim);
                box({m.length * 0.45f, 0.02f, 0.22f}, 0.01f, {m.length * 0.26f, top + 0.005f, 0}, st.trim);
                break;
            case Shape::Hatch:
                box({0.5f, 0.04f, 0.22f}, 0.01f, {m.length * 0.28f, top + 0.005f, 0}, st.trim);
                break;
            case Shape::Sedan:
                break;
        }
        return b.Build();
    });
}

std::shared_ptr<const engine::Mesh> LampMesh(int level) {
    return look::Cached("car_lamps_" + std::to_string(level), [level] {
        const Measures m = MeasuresOf(StyleOf(level).shape);
        engine::MeshBuilder b;
        const float y = m.lift + m.bodyH * 0.62f;
        for (float z : {-m.width * 0.33f, m.width * 0.33f}) {
            b.Add(*meshes::Sphere(0.09f, 12, 8), engine::Mat4::TRS({m.length * 0.5f - 0.02f, y, z}, {}, {0.6f, 1, 1}), kLamp);
            b.Add(*meshes::RoundedBox({0.06f, 0.1f, 0.2f}, 0.02f), engine::Mat4::TRS({-m.length * 0.5f + 0.01f, y, z}, {}, {1, 1, 1}), kTail);
        }
        return b.Build();
    });
}

std::shared_ptr<const engine::Mesh> WheelMesh(float radius) {
    return look::Cached("car_wheel_" + std::to_string(int(radius * 1000)), [radius] {
        engine::MeshBuilder b;
        // The axle is along z: the cylinder's own axis (y) turned onto it.
        const Quat toZ = Quat::Euler(90, 0, 0);
        b.Add(*meshes::Cylinder(radius, 0.24f, 24), engine::Mat4::TRS({}, toZ, {1, 1, 1}), kTyre);
        b.Add(*meshes::Cylinder(radius * 0.5f, 0.26f, 16), engine::Mat4::TRS({}, toZ, {1, 1, 1}), kHub);
        return b.Build();
    });
}

// Charging: the car breathes a little and a glow ring lights up under it.
std::shared_ptr<const engine::AnimGraph> CarGraph() {
    static const auto graph = [] {
        auto idle = std::make_shared<engine::AnimClip>(0.1f);
        idle->Active("Glow", {{0, false}});
        idle->Scale("Model", {{0, {1, 1, 1}}});
        auto charging = std::make_shared<engine::AnimClip>(0.7f);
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
    const Measures m = MeasuresOf(StyleOf(level).shape);
    SceneObject& model = look::Empty(s, root, "Model");
    look::Shadowed(look::Part(s, model, "Body", BodyMesh(level), look::Lit(Color::White())), 1.35f);
    look::Part(s, model, "Lamps", LampMesh(level), look::Glow(Color::White(), Color::Hex(0x806a40)));
    const float wx = m.length * 0.5f - m.wheelR - 0.12f;
    const float wz = m.width * 0.5f - 0.06f;
    int i = 0;
    for (float x : {wx, -wx})
        for (float z : {wz, -wz})
            look::Part(s, model, "Wheel " + std::to_string(i++), WheelMesh(m.wheelR), look::Lit(Color::White()), {x, m.wheelR, z});
    return model;
}

SceneObject& BuildCar(Scene& s, SceneObject* parent, int level) {
    SceneObject& root = s.CreateObject("Car " + std::to_string(level), parent);
    BuildModel(s, root, level);
    const Measures m = MeasuresOf(StyleOf(level).shape);
    auto& glow = look::Part(s, root, "Glow", meshes::Torus(m.length * 0.55f, 0.06f, 40, 8),
                            look::Glow(Color::Hex(0x7dfcff), Color::Hex(0x40e0ff)), {0, 0.1f, 0}, {}, {1, 1, 0.6f});
    glow.SetActive(false);
    auto& device = root.Add<Device>();
    device.DeviceType = CarDeviceType(level);
    auto& anim = root.Add<engine::AnimController>();
    anim.SetGraph(CarGraph());
    device.anim = &anim;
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
