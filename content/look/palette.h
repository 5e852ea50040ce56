#pragma once
// The colours of the game's things, in one place so that a location can be re-coloured and
// the HUD and the world agree.
#include "engine/core/math.h"

namespace content::look {

using engine::Color;

// ---- Athletes, one colour per level (1..6) -------------------------------------------------------
inline constexpr Color kAthleteColors[6] = {
    Color::Hex(0x6079d8),  // 1 slate blue
    Color::Hex(0x3cbf5c),  // 2 green
    Color::Hex(0xf6c824),  // 3 yellow
    Color::Hex(0xff8a2b),  // 4 orange
    Color::Hex(0xe9403d),  // 5 red
    Color::Hex(0x9a4fe0),  // 6 violet
};
inline constexpr Color kGold = Color::Hex(0xffc93c);
inline constexpr Color kEyes = Color::Hex(0x1e2233);
inline constexpr Color kBand = Color::Hex(0xffffff);

inline Color AthleteColor(int level) { return kAthleteColors[(level < 1 ? 1 : level > 6 ? 6 : level) - 1]; }
// The badge behind the level number: the athlete's colour, deepened so white reads on it.
inline Color BadgeColor(int level) {
    Color c = AthleteColor(level);
    return {c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, 1};
}

// ---- The sports ground ---------------------------------------------------------------------------
struct LocationPalette {
    Color grass, court, marking, track, trackLine, padRing;
    Color skyTop, skyHorizon, skyBottom;
};

// ---- Board pieces ------------------------------------------------------------------------------------
inline constexpr Color kPad = Color::Hex(0xeef3fa);
inline constexpr Color kDeck = Color::Hex(0x3b4458);
inline constexpr Color kBelt = Color::Hex(0x20253a);
inline constexpr Color kFrame = Color::Hex(0xd7dde8);
inline constexpr Color kConsole = Color::Hex(0x2a84ff);
inline constexpr Color kScreen = Color::Hex(0x7dffcf);
inline constexpr Color kWire = Color::Hex(0x2d3a64);
inline constexpr Color kPulse = Color::Hex(0xfff6b0);
inline constexpr Color kPulseGlow = Color::Hex(0xffc93c);
inline constexpr Color kSign = Color::Hex(0xfff7e6);
inline constexpr Color kSignEdge = Color::Hex(0xff9f1c);
inline constexpr Color kPost = Color::Hex(0x8a5a3b);
inline constexpr Color kLock = Color::Hex(0x5a6378);

// ---- HUD ---------------------------------------------------------------------------------------------
inline constexpr Color kHudPanel = Color::Hex(0x1d2346, 0.74f);
inline constexpr Color kHudOutline = Color::Hex(0x1b2140);
inline constexpr Color kCoin = Color::Hex(0xffc83d);
inline constexpr Color kBuy = Color::Hex(0xff9f1c);

}  // namespace content::look
