// Beyond the ground: what each location shows along its far edge, under the sky at the top of
// the screen. The day has green hills and white clouds; the sunset a low orange sun between
// warm hills and pink clouds; the night city a skyline of lit windows, a moon, and street
// lights along the track.
#include <cmath>

#include "content/level_layout.h"
#include "content/location_parts.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

// A deterministic scatter, so every launch builds the same city.
float Hash(int i) {
    const float x = std::sin(float(i) * 12.9898f) * 43758.5453f;
    return x - std::floor(x);
}

void Hills(Scene& s, SceneObject& back, Color near, Color far) {
    engine::MeshBuilder b;
    for (int i = 0; i < 9; ++i) {
        const float x = -16.0f + float(i) * 4.0f + Hash(i) * 1.5f;
        const float r = 2.4f + Hash(i + 20) * 1.6f;  // at most 4: 3.2 high, under kBackdropTop
        b.Add(*meshes::Sphere(1.0f, 20, 10), engine::Mat4::TRS({x, kBackdropY, kBackdropZ + 2.5f}, {}, {r * 1.3f, r * 0.8f, 1.2f}), far);
    }
    for (int i = 0; i < 7; ++i) {
        const float x = -13.0f + float(i) * 4.4f + Hash(i + 40) * 1.2f;
        const float r = 1.8f + Hash(i + 60) * 1.2f;
        b.Add(*meshes::Sphere(1.0f, 20, 10), engine::Mat4::TRS({x, kBackdropY, kBackdropZ + 0.8f}, {}, {r * 1.4f, r * 0.72f, 1.0f}), near);
    }
    Part(s, back, "Hills", b.Build(), look::Lit(Color::White()));
}

void Clouds(Scene& s, SceneObject& back, Color colour) {
    engine::MeshBuilder b;
    const Vec3 at[] = {{-7.5f, kBackdropY + 2.6f, kBackdropZ + 5}, {1.5f, kBackdropY + 3.4f, kBackdropZ + 7}, {8.5f, kBackdropY + 2.4f, kBackdropZ + 5}};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 4; ++i) {
            const float r = 0.7f + 0.35f * float(i % 2);
            b.Add(*meshes::Sphere(1.0f, 14, 8),
                  engine::Mat4::TRS(at[c] + Vec3{-1.2f + 0.8f * float(i), 0.25f * float(i % 2), 0}, {}, {r * 1.3f, r * 0.8f, r}), colour);
        }
    Part(s, back, "Clouds", b.Build(), look::Flat(Color::White()));
}

void City(Scene& s, SceneObject& back, const look::LocationPalette& p) {
    engine::MeshBuilder towers, windows;
    float x = -17.0f;
    for (int i = 0; x < 17.0f; ++i) {
        const float w = 1.4f + Hash(i) * 1.4f;
        const float h = 2.0f + Hash(i + 100) * (kBackdropTop - kBackdropY - 2.0f);
        const float z = kBackdropZ + 0.6f + Hash(i + 200) * 1.6f;
        const Color shade = look::kTowers[i % 2];
        towers.Add(*meshes::Box({w, h, 1.2f}), engine::Mat4::TRS({x + w * 0.5f, kBackdropY + h * 0.5f, z}, {}, {1, 1, 1}), shade);
        // Lit windows in a grid on the face towards the board, some of them dark.
        const int cols = int(w / 0.42f), rows = int(h / 0.5f);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                if (Hash(i * 97 + r * 13 + c) < 0.35f) continue;
                const float wx = x + (float(c) + 0.5f) * (w / float(cols));
                const float wy = kBackdropY + 0.35f + float(r) * 0.5f;
                windows.Add(*meshes::Box({0.2f, 0.24f, 0.02f}), engine::Mat4::TRS({wx, wy, z - 0.61f}, {}, {1, 1, 1}),
                            Hash(i + r * 7 + c * 3) < 0.2f ? look::kWindowCool : look::kWindowWarm);
            }
        x += w + 0.15f;
    }
    Part(s, back, "Skyline", towers.Build(), look::Lit(Color::White()));
    Part(s, back, "Windows", windows.Build(), look::Glow(Color::White(), look::kWindowGlow));
    // A moon over the city.
    auto& moon = Part(s, back, "Moon", meshes::Sphere(0.5f, 18, 12), look::Glow(look::kMoon, look::kMoonGlow),
                      {6.5f, kBackdropY + 3.6f, kBackdropZ + 6}, {}, {1.4f, 1.4f, 1.4f});
    moon.Get<engine::MeshRenderer>()->glow = true;
    (void)p;
}

// Street lights down both sides of the track: a pole, an arm and a glowing lamp.
void StreetLights(Scene& s, SceneObject& level) {
    SceneObject& lights = look::Empty(s, level, "Street Lights");
    for (float side : {-1.0f, 1.0f})
        for (float z : {0.5f, 5.0f, 9.4f}) {
            SceneObject& lamp = look::Empty(s, lights, "Street Light", {side * 4.25f, 0, z});
            Part(s, lamp, "Pole", meshes::Cylinder(0.06f, 2.6f, 10), look::Lit(look::kStreetLightPole), {0, 1.3f, 0});
            Part(s, lamp, "Arm", meshes::Cylinder(0.04f, 0.5f, 8), look::Lit(look::kStreetLightPole), {-side * 0.22f, 2.58f, 0},
                 {0, 0, 90});
            auto& bulb = Part(s, lamp, "Lamp", meshes::Sphere(0.5f, 14, 10), look::Glow(look::kStreetLamp, look::kStreetLampGlow),
                              {-side * 0.45f, 2.5f, 0}, {}, {0.32f, 0.32f, 0.32f});
            bulb.Get<engine::MeshRenderer>()->glow = true;
        }
}

}  // namespace

void BuildBackdrop(Scene& s, SceneObject& level, const look::LocationPalette& p) {
    SceneObject& back = look::Empty(s, level, "Backdrop");
    switch (p.backdrop) {
        case look::Backdrop::Hills:
            Hills(s, back, p.hillNear, p.hillFar);
            Clouds(s, back, p.cloud);
            break;
        case look::Backdrop::SunBetweenHills: {
            // The sun sits low between the hills, big and warm, with its own glow.
            auto& sun = Part(s, back, "Sun Disc", meshes::Sphere(0.5f, 24, 16), look::Glow(look::kSunDisc, look::kSunDiscGlow),
                             {-2.5f, kBackdropY + 0.9f, kBackdropZ + 7}, {}, {3.0f, 3.0f, 0.3f});
            sun.Get<engine::MeshRenderer>()->glow = true;
            Hills(s, back, p.hillNear, p.hillFar);
            Clouds(s, back, p.cloud);
            break;
        }
        case look::Backdrop::City:
            City(s, back, p);
            StreetLights(s, level);
            break;
    }
}

}  // namespace content
