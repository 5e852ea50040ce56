#pragma once
// The pieces a location is built from, each in its own file: the scenery round the ground,
// the board's lines and signs, the wires, and the charging station. Internal to the
// location templates (level_location.cpp puts them together).
#include <cstdint>
#include <string>

#include "content/builder_names.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

class CellManager;
class Charger;
class GeneratorPanel;
class BuyLine;
class PoolContainer;
class WireCreate;

namespace content {

// The location's files place their meshes with this.
using look::Part;

// The grass, the court and its track, the plaza, trees, a bench, balls and cones.
void BuildGround(engine::Scene& s, engine::SceneObject& level, const look::LocationPalette& palette);

// Beyond the ground's far edge, under the sky: hills and clouds, a low sun, or a lit city
// with street lights, as the location's palette says.
void BuildBackdrop(engine::Scene& s, engine::SceneObject& level, const look::LocationPalette& palette);

// Line `index` of the board: four treadmills with their seats and merge bursts.
GeneratorPanel& BuildLine(engine::Scene& s, engine::SceneObject& board, CellManager& cells, int index);
// The sign that stands on locked line `lineIndex` and unlocks it for `price`.
BuyLine& BuildSign(engine::Scene& s, engine::SceneObject& board, int lineIndex, uint64_t price);
// The ring that shows where a carried athlete would land.
void BuildDropHighlight(engine::Scene& s, engine::SceneObject& level, CellManager& cells, PoolContainer& pools);
// The ring a tap on the open ground leaves where the finger was.
void BuildTapRipple(engine::Scene& s, engine::SceneObject& level);

// The route tables the pulses follow and the main wire to the charger; then the branch
// wire of each line, which joins the main wire.
WireCreate& BuildMainWire(engine::Scene& s, engine::SceneObject& level, engine::SceneObject& board);
WireCreate& BuildBranchWire(engine::Scene& s, engine::SceneObject& board, WireCreate& main, int line);

// The charging station: pillar, pad, the cars and the controls over them.
Charger& BuildCharger(engine::Scene& s, engine::SceneObject& level);

// What moves around the board and the station: the charging cable, the exit gate, the lights
// over the plaza, the sprinkler, the pillar's spinning bolt and the breathing padlocks.
void BuildAmbience(engine::Scene& s, engine::SceneObject& level, Charger& charger);

}  // namespace content
