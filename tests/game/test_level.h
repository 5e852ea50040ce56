#pragma once
// The one code-built level the game tests stand on: LevelSettings at its root, a board of
// lines of seats (every seat with its trigger box, every line after the first behind its
// sign) and the pools of test athletes and pulse spheres. Each suite adds what it tests
// around it: a camera over the board, a wired charging station, the dealer and upgrades.
// No test framework here: it only builds.
//
// Seat j of line i stands at firstSeat + i * lineStep + j * seatStep (world); the line's
// object sits at its first seat, so a seat's local position is j * seatStep.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class CellManager;
class GeneratorPanel;
class LevelSettings;
class PoolContainer;

namespace test_level {

inline constexpr int kLevels = 6;
// "test_athlete_N", N from 1: MergedObj and Generator (GeneratorType N - 1), a trigger sphere
// of radius 0.45 with a body, an animation controller, a spawn particle, the hidden income
// popup "Popup" (EnergyWievScript, a "Label" child with the text) and the slap hand.
std::string AthleteTemplate(int level);
inline constexpr const char* kSphereTemplate = "test_sphere";
inline constexpr const char* kCylinderTemplate = "test_cylinder";  // a bare wire segment
// Registers the templates above, once per process.
void RegisterTemplates();

struct Shape {
    int lines = 3;
    int seats = 4;
    engine::Vec3 firstSeat{0, 0, 0};
    engine::Vec3 seatStep{1.5f, 0, 0};
    engine::Vec3 lineStep{0, 0, 2.0f};
    // One per line after the first (a missing one costs 1000).
    std::vector<uint64_t> signPrices{500, 1000};
    // Athlete levels the pools hold, and clones made in advance of each.
    int levels = kLevels;
    int poolCount = 16;
    bool autoExpand = true;
    engine::Vec3 poolAt{-10, 0, -10};
};

struct Level {
    engine::SceneObject* root = nullptr;
    LevelSettings* settings = nullptr;
    CellManager* board = nullptr;
    PoolContainer* pools = nullptr;
};

// Builds the level under `parent` (line 0 unlocked, the rest locked).
Level Build(engine::Scene& s, engine::SceneObject* parent, const Shape& shape);

}  // namespace test_level
