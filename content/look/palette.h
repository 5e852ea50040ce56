#pragma once
// The colours of the game's things and the look's layers, in one place so that a location can
// be re-coloured and the HUD and the world agree. The pieces that only dress the scene have
// theirs in props_palette.h, the cars theirs in car_styles.h; nothing else spells a colour.
#include "content/look/props_palette.h"
#include "engine/core/math.h"

namespace content::look {

using engine::Color;

// ---- Athletes, one entry per level (the first is level 1) ----------------------------------------
// The levels athletes come in are counted from this table: a new level is one entry here (its
// colour and what it wears) and its numbers in gamedata.json. The top level is trimmed in gold.
// What an athlete wears, so a level reads by shape as well as by hue.
enum class Wear { Sweatband, BackwardsCap, Medal, Cape, SpikyHair, Crown };
struct AthleteLook {
    Color colour;
    Wear wear;
};
inline constexpr AthleteLook kAthleteLooks[] = {
    {Color::Hex(0x3a8cea), Wear::Sweatband},     // 1 azure
    {Color::Hex(0x3cbf5c), Wear::BackwardsCap},  // 2 green
    {Color::Hex(0xf6c824), Wear::Medal},         // 3 yellow
    {Color::Hex(0xff8a2b), Wear::Cape},          // 4 orange
    {Color::Hex(0xe23a4f), Wear::SpikyHair},     // 5 crimson
    {Color::Hex(0xa54ee0), Wear::Crown},         // 6 violet
};
inline constexpr int kAthleteLookCount = int(sizeof(kAthleteLooks) / sizeof(kAthleteLooks[0]));
// The one gold: coins, medals, crowns, the top level's trim, the pulses' glow.
inline constexpr Color kGold = Color::Hex(0xffc93c);
inline constexpr Color kEyes = Color::Hex(0x1e2233);
inline constexpr Color kBand = Color::Hex(0xffffff);

// The income popup: a warm white under a thick dark outline, which reads over the day's
// grass, the sunset's and the night court alike, and over other athletes.
inline constexpr Color kPopupColor = Color::Hex(0xfffbe6);
inline constexpr Color kPopupOutline = Color::Hex(0x2a1a08);
// The halo of a new athlete's pop.
inline constexpr Color kLevelUpGlow = Color::Hex(0xffe27a);
// What the levels wear (Wear), and the faces every athlete has.
inline constexpr Color kMedalRibbon = Color::Hex(0xe0373f);
inline constexpr Color kMedalFace = Color::Hex(0xffe9a0);
inline constexpr Color kCap = Color::Hex(0xffffff);
inline constexpr Color kCape = Color::Hex(0x2f56c8);
inline constexpr Color kCapeHem = Color::Hex(0xffffff);
inline constexpr Color kRoyalCape = Color::Hex(0xc0243a);
inline constexpr Color kSpikyHair = Color::Hex(0x2a1c24);
inline constexpr Color kCrownPearl = Color::Hex(0xfff2b0);
inline constexpr Color kCrownGem = Color::Hex(0xff2a55);
inline constexpr Color kCheek = Color::Hex(0xff8fa0);
inline constexpr Color kTongue = Color::Hex(0xff6f86);
// The slapping hand that hurries an athlete on.
inline constexpr Color kSkin = Color::Hex(0xffd7b5);

// The look of `level`, clamped to the levels there are.
inline const AthleteLook& AthleteLookOf(int level) {
    return kAthleteLooks[(level < 1 ? 1 : level > kAthleteLookCount ? kAthleteLookCount : level) - 1];
}
inline Color AthleteColor(int level) { return AthleteLookOf(level).colour; }
// The badge behind the level number: the athlete's colour, deepened so white reads on it.
inline Color BadgeColor(int level) {
    Color c = AthleteColor(level);
    return {c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, 1};
}

// ---- The sports ground, one entry per location -----------------------------------------------------
// Each location has its own: a change of location is felt before anything else is read. The
// locations are counted from this table: a new location is one entry here and its cars and
// shelf name in gamedata.json.
// What stands along the far edge under the sky: hills with clouds, the same with a low sun
// between them, or a lit city skyline with street lights down the track.
enum class Backdrop { Hills, SunBetweenHills, City };
struct LocationPalette {
    Color grass, court, marking, track, trackLine, plaza;
    Color treeDark, treeLight;
    Color skyTop, skyHorizon, skyBottom, clear;
    Color sun, ambient, groundAmbient;
    float sunIntensity;
    Backdrop backdrop;
    Color hillNear, hillFar, cloud;  // for the backdrops with hills
};

inline constexpr LocationPalette kLocationPalettes[] = {
    // Day: a bright green ground under a blue sky.
    {Color::Hex(0x6cc655), Color::Hex(0x8fdc6e), Color::Hex(0xf4fff0), Color::Hex(0xe0734a), Color::Hex(0xffe9dc),
     Color::Hex(0xdfe5ee), Color::Hex(0x3fa34d), Color::Hex(0x58bd5f), Color::Hex(0x2a84ff), Color::Hex(0xa9d6ff),
     Color::Hex(0xeef6ff), Color::Hex(0x8fc8ff), Color{1, 0.97f, 0.92f, 1}, Color{0.62f, 0.7f, 0.85f, 1},
     Color{0.42f, 0.38f, 0.36f, 1}, 1.0f, Backdrop::Hills, Color::Hex(0x58b35a), Color::Hex(0x8fcf9a),
     Color::Hex(0xffffff)},
    // Sunset: warm grass, a peach sky and a low sun. Its light is only a little warm, and the sky's
    // fill a cool rose: an orange light would run the yellow, orange and red athletes together
    // and grey the blue one, however warm the picture around them looks.
    {Color::Hex(0x72c458), Color::Hex(0xb4dc7c), Color::Hex(0xfff6e8), Color::Hex(0xd9574a), Color::Hex(0xffe2c8),
     Color::Hex(0xf0ddd0), Color::Hex(0x5f9a45), Color::Hex(0x86b654), Color::Hex(0xff6f61), Color::Hex(0xffb487),
     Color::Hex(0xffe3c4), Color::Hex(0xffb487), Color{1, 0.9f, 0.78f, 1}, Color{0.72f, 0.64f, 0.78f, 1},
     Color{0.42f, 0.34f, 0.36f, 1}, 0.94f, Backdrop::SunBetweenHills, Color::Hex(0x8a6a4a), Color::Hex(0xc07a5a),
     Color::Hex(0xffb0a0)},
    // Night city: a deep violet sky, a court under white floodlights (a blue light would run the
    // blue and violet athletes together), neon markings.
    {Color::Hex(0x2f5e4a), Color::Hex(0x3e4a8c), Color::Hex(0x7afcff), Color::Hex(0x6a2f9a), Color::Hex(0xff7af5),
     Color::Hex(0x9aa3c2), Color::Hex(0x24533c), Color::Hex(0x2f6a4a), Color::Hex(0x0b1033), Color::Hex(0x3a2a6e),
     Color::Hex(0x6a3f8a), Color::Hex(0x141a44), Color{0.92f, 0.92f, 1, 1}, Color{0.56f, 0.52f, 0.7f, 1},
     Color{0.3f, 0.26f, 0.4f, 1}, 0.9f, Backdrop::City, {}, {}, {}},
};
inline constexpr int kLocationCount = int(sizeof(kLocationPalettes) / sizeof(kLocationPalettes[0]));
// The collection room's light: a deep blue hall under warm spots (it builds no backdrop).
inline constexpr LocationPalette kShowroomPalette = {
    Color::Hex(0x1b2144), Color::Hex(0x232a55), Color::Hex(0xffffff), Color::Hex(0x2b3366), Color::Hex(0xffd66b),
    Color::Hex(0x2a3160), Color::Hex(0x1b2144), Color::Hex(0x232a55), Color::Hex(0x0c1030), Color::Hex(0x2a2f6a),
    Color::Hex(0x4a3f8a), Color::Hex(0x101533), Color{1, 0.95f, 0.86f, 1}, Color{0.55f, 0.58f, 0.85f, 1},
    Color{0.32f, 0.3f, 0.45f, 1}, 1.05f, Backdrop::City, {}, {}, {}};

// ---- Board pieces ------------------------------------------------------------------------------------
inline constexpr Color kPad = Color::Hex(0xeef3fa);
inline constexpr Color kDeck = Color::Hex(0x3b4458);
inline constexpr Color kBelt = Color::Hex(0x20253a);
inline constexpr Color kFrame = Color::Hex(0xd7dde8);
inline constexpr Color kConsole = Color::Hex(0x2a84ff);
inline constexpr Color kScreen = Color::Hex(0x7dffcf);
inline constexpr Color kWire = Color::Hex(0x2d3a64);
inline constexpr Color kPulse = Color::Hex(0xfff6b0);
inline constexpr Color kPulseGlow = kGold;
inline constexpr Color kSign = Color::Hex(0xfff7e6);
inline constexpr Color kSignEdge = Color::Hex(0xff9f1c);
inline constexpr Color kPost = Color::Hex(0x8a5a3b);
inline constexpr Color kLock = Color::Hex(0x5a6378);
// The warm light a line's parts flash with as the line opens (its alpha fades).
inline constexpr Color kLineFlash{1.0f, 0.96f, 0.8f, 1};
inline constexpr Color kPadRim = Color::Hex(0x9fb4d6);
inline constexpr Color kBeltSlat = Color::Hex(0x3a4260);
inline constexpr Color kShackle = Color::Hex(0xb9c2d3);
// The mark on an empty seat.
inline constexpr Color kSeatMarker = Color::Hex(0x8a93b0);
// A locked line's price: green when the player can pay it, red when not, on a dark outline.
inline constexpr Color kSignPrice = Color::Hex(0x2bd46b);
inline constexpr Color kSignPriceShort = Color::Hex(0xff4d5e);
inline constexpr Color kSignPriceOutline = Color::Hex(0x1b2140);
// The ring that shows where a carried athlete would land.
inline constexpr Color kDropRing = Color::Hex(0xffe14d);
inline constexpr Color kDropRingGlow = Color::Hex(0xffb000);
// The ring a tap leaves on the ground: a pale gold with a warm glow, apart from the courts'
// white markings and seen on the day, sunset and night grounds alike.
inline constexpr Color kTapRipple = Color::Hex(0xfff3b8, 0.95f);
inline constexpr Color kTapRippleGlow = Color::Hex(0xffc93c, 0.7f);

// ---- HUD ---------------------------------------------------------------------------------------------
// Opaque: a see-through pill let the clouds show through it as a grey blotch.
inline constexpr Color kHudPanel = Color::Hex(0x2a3160);
inline constexpr Color kHudOutline = Color::Hex(0x1b2140);
inline constexpr Color kBuy = Color::Hex(0xff9f1c);
// Behind a button that can dim: what its faded panel mixes with, so a dimmed button reads as
// a darker, greyer button rather than a see-through one.
inline constexpr Color kButtonBacking = Color::Hex(0x2a3048);
// Behind a popup or panel that takes the whole screen: the game dims under it.
inline constexpr Color kDimBackdrop = Color(0, 0, 0, 0.5f);
// The tag a price sits on: white and red prices both read on it, on any button colour.
inline constexpr Color kPriceTag = Color::Hex(0xf4f6fb);

// ---- Cars: the parts every car has ------------------------------------------------------------------
inline constexpr Color kGlass = Color::Hex(0x9fd8ff);
inline constexpr Color kTyre = Color::Hex(0x262a38);
inline constexpr Color kHub = Color::Hex(0xdfe6f0);
inline constexpr Color kLamp = Color::Hex(0xfff6c8);
inline constexpr Color kTail = Color::Hex(0xff3b3b);
inline constexpr Color kLampGlow = Color::Hex(0x806a40);
// What some cars carry: an engine and a ladder of grey metal, a driver's helmet.
inline constexpr Color kCarMetal = Color::Hex(0x8a8fa3);
inline constexpr Color kHelmet = Color::Hex(0xffe600);
// The light a glossy dark body catches along its edges, so a black car reads as lacquer
// rather than as the dark outline the shelf keeps for a car not yet collected.
inline constexpr Color kGlossEdge = Color::Hex(0xe3e9ff);
// The sheen of the sky on a dark body's flat top.
inline constexpr Color kGlossSheen = Color::Hex(0x56608f);

// ---- The charge display over the car ----------------------------------------------------------------
inline constexpr Color kCharging = Color::Hex(0x4cff9a);
inline constexpr Color kChargingGlow = Color::Hex(0x1f9c55);
inline constexpr Color kFull = Color::Hex(0xffd23f);
inline constexpr Color kFullGlow = Color::Hex(0xff9f1c);

// ---- Screens and cards ------------------------------------------------------------------------------
// The deep navy of the HUD's panels, the charge display's shell and dark text.
inline constexpr Color kInk = Color::Hex(0x1d2346);
// The buttons that pay out or move on: income, collect, next.
inline constexpr Color kGreen = Color::Hex(0x2bb673);
inline constexpr Color kIncomeGlow = Color::Hex(0x7dff8a);
inline constexpr Color kSpeedButton = Color::Hex(0x3a86ff);
inline constexpr Color kLoadingTop = Color::Hex(0x2a84ff);
inline constexpr Color kBannerBack = Color::Hex(0x1d2346, 0.82f);
inline constexpr Color kBarBack = Color::Hex(0x0e1a3a, 0.55f);
inline constexpr Color kCard = Color::Hex(0x262d57);
inline constexpr Color kCardEdge = Color::Hex(0x3b4580);
inline constexpr Color kSoftText = Color::Hex(0xc9d2ff);
inline constexpr Color kShade = Color::Hex(0x0e1330, 0.82f);
inline constexpr Color kBonus = Color::Hex(0x9a4fe0);
// The iris that closes between screens.
inline constexpr Color kIris = Color::Hex(0x151b34);
// A window wider than the game's shape shows it in a column; beside it, the calm navy the
// browser page has around its canvas, so both frame the game alike.
inline constexpr Color kWindowSurround = Color::Hex(0x1d2a44);
// The turntable view's own backdrop, so the picture reads as a lit stage under a warm spotlight.
inline constexpr Color kStage = Color::Hex(0xfff1cf);
// The claim panel: a dark blue veil over the game, the turntable's plate and ring, the burst
// of sparks fading to pink, and CLAIM and OK in a bright green.
inline constexpr Color kRevealVeil = Color::Hex(0x0b1030, 0.8f);
inline constexpr Color kTurntablePlate = Color::Hex(0x2b3570);
inline constexpr Color kTurntablePlateGlow = Color::Hex(0x1a2a66);
inline constexpr Color kTurntableRingGlow = Color::Hex(0xffb000);
inline constexpr Color kRevealSparksEnd = Color::Hex(0xff5ad1, 0);
inline constexpr Color kClaim = Color::Hex(0x2fc46b);
// The banner of a milestone: gold round a navy plate.
inline constexpr Color kMilestonePlate = kInk.WithAlpha(0.9f);
inline constexpr Color kFailTitle = Color::Hex(0xff6b5e);
// The settings' switches.
inline constexpr Color kSwitchOn = Color::Hex(0x3ccf6e);
inline constexpr Color kSwitchOff = Color::Hex(0x8a93a6);
// The developer menu: a near-black panel, soft captions, a green frame counter, and its
// slow-motion, report and save-recording buttons.
inline constexpr Color kDevPanel = Color::Hex(0x12162e, 0.92f);
inline constexpr Color kDevCaption = Color::Hex(0x9fb4d6);
inline constexpr Color kDevFps = Color::Hex(0x9dff3d);
inline constexpr Color kDevSlowmo = Color::Hex(0x3a86ff);
inline constexpr Color kDevReport = Color::Hex(0xe63946);
inline constexpr Color kDevSaveRecording = Color::Hex(0x2a9d8f);

// ---- Celebrations --------------------------------------------------------------------------------------
// The fireworks' shells, one colour each; each shelf place starts its show at its own. Deep
// and saturated, so a shell reads over the pale shelf as well as on the dark hall behind it.
// ---- Particles: what each effect starts as and fades to -------------------------------------------
struct SparkColours {
    Color start, end;
};
inline constexpr SparkColours kMergeSparkColours{Color::Hex(0xfff1a6), Color::Hex(0xff8a2b, 0)};
// The confetti as a locked line's sign pops away.
inline constexpr SparkColours kConfettiColours{Color::Hex(0xffd23f), Color::Hex(0xff5d8f, 0)};
inline constexpr SparkColours kSlapStarColours{Color::Hex(0xfff3a0), Color::Hex(0xffb03a, 0)};
// Effects that take the colour of what they come from fade to a clear white.
inline constexpr Color kFadeToWhite = Color::Hex(0xffffff, 0);
inline constexpr Color kFireworksFade = Color::Hex(0xffe9b0, 0);
inline constexpr Color kFireworkColours[] = {Color::Hex(0xffb300), Color::Hex(0xff2fa8), Color::Hex(0x00b4ff),
                                             Color::Hex(0x2fdc4a), Color::Hex(0xff5a1a)};

// ---- Layers ------------------------------------------------------------------------------------------
// The layer the turntable and its car stand on: only the turntable's camera draws it, and the
// main camera leaves it out.
inline constexpr int kUiLayer = 5;
// The canvases, back to front: the HUD, the screens over it, the claim panel and the
// collection's controls, the milestone banner, and the iris over everything.
inline constexpr int kHudCanvas = 0;
inline constexpr int kScreensCanvas = 10;
inline constexpr int kRevealCanvas = 20;
inline constexpr int kMilestoneCanvas = 30;
inline constexpr int kIrisCanvas = 100;

}  // namespace content::look
