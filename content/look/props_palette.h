#pragma once
// The colours of the pieces that dress the scene but play no part: the charging station and
// its cable and gate, the things round the ground, what stands behind it, and the collection
// room. The game's own things (athletes, board, HUD, cars, the locations' palettes) are in
// palette.h, which includes this. A Glow pair is the piece's colour and its emission.
#include "engine/core/math.h"

namespace content::look {

using engine::Color;

// ---- Shared by several pieces -------------------------------------------------------------------
// Painted metal: poles, legs, handles, the pad's base.
inline constexpr Color kMetalGrey = Color::Hex(0x5a6378);
// Bare metal: stems, arms, trim lines.
inline constexpr Color kChrome = Color::Hex(0xdfe6f0);
// The dark slate of fittings: the cable's collar and holster, the festoon's wire, the charge
// bar's empty well.
inline constexpr Color kFitting = Color::Hex(0x2c3560);
// The station's lit blue: the pillar's cap and the cable's plug.
inline constexpr Color kStationBlue = Color::Hex(0x3ab7ff);
inline constexpr Color kStationBlueGlow = Color::Hex(0x0a3a66);
// The glossy white of the station's pillar and the gate's post.
inline constexpr Color kStationWhite = Color::Hex(0xf3f6fb);
// A sunny yellow: lamps, the plaza's stripes, a ball, the sprinkler's hub, the cart's tank.
inline constexpr Color kSunny = Color::Hex(0xffd23f);
inline constexpr Color kPink = Color::Hex(0xff5d8f);
inline constexpr Color kSkyBlue = Color::Hex(0x6fdcff);
// The ring of light round a car that is the player's: under it on the charger's pad when
// full, round its pedestal on the shelf.
inline constexpr Color kCarRing = Color::Hex(0x7dfcff);
inline constexpr Color kCarRingGlow = Color::Hex(0x40e0ff);
// The warm gold rim of the collection room's pieces and the turntable's ring.
inline constexpr Color kRimGold = Color::Hex(0xffd66b);
inline constexpr Color kRimGlow = Color::Hex(0xffb000);
// Warm white lights: the room's spots and the shelf's hub star.
inline constexpr Color kSpotLight = Color::Hex(0xfff4d6);
inline constexpr Color kSpotGlow = Color::Hex(0xffe3a0);

// ---- The charging station -----------------------------------------------------------------------
inline constexpr Color kPillarBolt = kSunny;
inline constexpr Color kPillarBoltGlow = Color::Hex(0x806000);
inline constexpr Color kPillarScreen = Color::Hex(0x1c2744);
inline constexpr Color kPillarScreenGlow = Color::Hex(0x0c1a3a);
inline constexpr Color kScreenBolt = Color::Hex(0xffe14d);
inline constexpr Color kScreenBoltGlow = Color::Hex(0xb38600);
inline constexpr Color kChargePad = Color::Hex(0x47d4ff);
inline constexpr Color kChargePadGlow = Color::Hex(0x1aa8ff, 0.55f);
inline constexpr Color kChargePadRing = Color::Hex(0xbff4ff);
inline constexpr Color kChargePadRingGlow = Color::Hex(0x66e0ff);
inline constexpr Color kStationCable = Color::Hex(0x1d2346);
// The exit gate: a red housing and stripes, an amber lamp.
inline constexpr Color kGateRed = Color::Hex(0xff4d5e);
inline constexpr Color kGateLamp = kSunny;
inline constexpr Color kGateLampGlow = Color::Hex(0xff9f1c);

// ---- Round the ground ---------------------------------------------------------------------------
inline constexpr Color kTrunk = Color::Hex(0x8a5a3b);
inline constexpr Color kPlazaStripe = kSunny;
inline constexpr Color kBench = Color::Hex(0x3a86ff);
inline constexpr Color kBalls[] = {kSunny, kPink, Color::Hex(0xffffff)};
inline constexpr Color kCone = Color::Hex(0xff7b00);
// The festoon's bulbs, in turn along the wire.
inline constexpr Color kFestoonBulbs[] = {kSunny, kPink, kSkyBlue, Color::Hex(0x9dff3d)};
inline constexpr Color kSprinklerBase = Color::Hex(0x2bd46b);
inline constexpr Color kSprinklerNozzle = kSkyBlue;
inline constexpr Color kSprinklerNozzleGlow = Color::Hex(0x2a84ff);
inline constexpr Color kCartTank = kSunny;
inline constexpr Color kCartWheel = Color::Hex(0x262a38);

// ---- Behind the ground --------------------------------------------------------------------------
// The night city: towers in two shades, windows lit cool or warm, a moon, street lights.
inline constexpr Color kTowers[] = {Color::Hex(0x262a5e), Color::Hex(0x1b1f4a)};
inline constexpr Color kWindowCool = Color::Hex(0x9ff3ff);
inline constexpr Color kWindowWarm = Color::Hex(0xffe08a);
inline constexpr Color kWindowGlow = Color::Hex(0xffd26a, 0.9f);
inline constexpr Color kMoon = Color::Hex(0xfff6d8);
inline constexpr Color kMoonGlow = Color::Hex(0xfff0c0);
inline constexpr Color kStreetLightPole = Color::Hex(0x3a3f5c);
inline constexpr Color kStreetLamp = Color::Hex(0xfff2c4);
inline constexpr Color kStreetLampGlow = Color::Hex(0xffd98a);
// The sunset's low sun between the hills.
inline constexpr Color kSunDisc = Color::Hex(0xffd27a);
inline constexpr Color kSunDiscGlow = Color::Hex(0xffa040);

// ---- The collection room ------------------------------------------------------------------------
inline constexpr Color kShelfPlatform = Color::Hex(0x39407a);
inline constexpr Color kShelfTop = Color::Hex(0xe9ecf7);
inline constexpr Color kShelfHubGlow = Color::Hex(0xb37a00);
inline constexpr Color kPedestal = Color::Hex(0xf5f7ff);
inline constexpr Color kRoomFloor = Color::Hex(0x262d5c);
inline constexpr Color kRoomFloorRing = Color::Hex(0x5a66c8);
inline constexpr Color kRoomFloorRingGlow = Color::Hex(0x2a3380);
inline constexpr Color kRoomWall = Color::Hex(0x1d2350);
inline constexpr Color kRoomStripeGlow = Color::Hex(0x2a9cff);
inline constexpr Color kRoomDoor = Color::Hex(0x3a4280);
inline constexpr Color kRoomDoorGlow = Color::Hex(0x1a2050);
// A car not yet collected: a dark silhouette on its place.
inline constexpr Color kSilhouette = Color::Hex(0x0e1230, 0.92f);

}  // namespace content::look
