#pragma once
// The look of every car level: its body style, its colours and its measures. The car levels
// are counted from this table: a new car is one entry here and its numbers and template
// names in gamedata.json. The day's everyday cars come first, then the sunset's holiday
// cars, then the night city's show cars.
#include "engine/core/math.h"

namespace content::look {

using engine::Color;

enum class CarShape {
    Hatch, Sedan, Van, Pickup, Sports,           // day
    Bubble, Jeep, Minibus, Buggy, Camper,        // sunset
    Racer, Monster, Limo, Muscle, Concept,       // night city
};

struct CarMeasures {
    float length, width, bodyH, wheelR, lift;  // lift: height of the body's underside
    float cabinL, cabinH, cabinX;              // cabin along x (+x is the nose); no cabin when cabinL is 0
    float round;                               // corner radius of the body
};

struct CarStyle {
    CarShape shape;
    Color body, trim;
    CarMeasures m;
};

inline constexpr CarStyle kCarStyles[] = {
    {CarShape::Hatch, Color::Hex(0xff5d6c), Color::Hex(0xf4f6fb), {1.9f, 1.15f, 0.5f, 0.3f, 0.2f, 1.05f, 0.55f, -0.25f, 0.2f}},
    {CarShape::Sedan, Color::Hex(0x3a86ff), Color::Hex(0xf4f6fb), {2.3f, 1.15f, 0.48f, 0.3f, 0.2f, 1.15f, 0.5f, -0.1f, 0.2f}},
    {CarShape::Van, Color::Hex(0xffd23f), Color::Hex(0xf4f6fb), {2.2f, 1.2f, 0.6f, 0.3f, 0.2f, 1.75f, 0.72f, -0.18f, 0.2f}},
    {CarShape::Pickup, Color::Hex(0x2ec4b6), Color::Hex(0xf4f6fb), {2.4f, 1.2f, 0.52f, 0.34f, 0.26f, 0.85f, 0.56f, 0.35f, 0.2f}},
    {CarShape::Sports, Color::Hex(0xff7b00), Color::Hex(0x1b1f3b), {2.3f, 1.15f, 0.38f, 0.28f, 0.14f, 0.95f, 0.38f, -0.25f, 0.18f}},
    {CarShape::Bubble, Color::Hex(0xff9fb2), Color::Hex(0xfff3e6), {1.45f, 1.05f, 0.55f, 0.26f, 0.16f, 0.95f, 0.62f, -0.05f, 0.27f}},
    {CarShape::Jeep, Color::Hex(0x6b8e23), Color::Hex(0x3b3b2f), {2.0f, 1.25f, 0.62f, 0.4f, 0.36f, 1.2f, 0.62f, -0.2f, 0.1f}},
    {CarShape::Minibus, Color::Hex(0xb69cff), Color::Hex(0xfff3e6), {2.8f, 1.25f, 0.7f, 0.32f, 0.22f, 2.5f, 0.66f, -0.05f, 0.24f}},
    {CarShape::Buggy, Color::Hex(0xf1f3f8), Color::Hex(0xf25f5c), {1.8f, 1.2f, 0.34f, 0.42f, 0.34f, 0, 0, 0, 0.16f}},
    {CarShape::Camper, Color::Hex(0xc98a5b), Color::Hex(0xfff3e6), {2.5f, 1.25f, 0.62f, 0.32f, 0.22f, 1.9f, 0.74f, -0.2f, 0.2f}},
    {CarShape::Racer, Color::Hex(0x00e5ff), Color::Hex(0x1b1f3b), {2.6f, 0.7f, 0.26f, 0.3f, 0.1f, 0, 0, 0, 0.12f}},
    {CarShape::Monster, Color::Hex(0xff3df2), Color::Hex(0x1b1f3b), {2.1f, 1.2f, 0.55f, 0.62f, 0.72f, 1.05f, 0.55f, -0.2f, 0.2f}},
    {CarShape::Limo, Color::Hex(0x9dff3d), Color::Hex(0x1b1f3b), {3.3f, 1.15f, 0.44f, 0.28f, 0.18f, 2.1f, 0.46f, -0.25f, 0.18f}},
    {CarShape::Muscle, Color::Hex(0x4a4e69), Color::Hex(0xffb703), {2.6f, 1.2f, 0.46f, 0.32f, 0.16f, 0.9f, 0.42f, -0.45f, 0.14f}},
    {CarShape::Concept, Color::Hex(0x1b1f3b), Color::Hex(0x00ffa3), {2.7f, 1.3f, 0.3f, 0.3f, 0.14f, 1.1f, 0.3f, -0.05f, 0.12f}},
};
inline constexpr int kCarStyleCount = int(sizeof(kCarStyles) / sizeof(kCarStyles[0]));

}  // namespace content::look
