// The locations ("level_location_0" ... "level_location_2"): a little sports ground with the
// board in the bottom half and the charging station in the top third, in the palette of the
// location (day, sunset, night city).
//
//   Level Location 0      LevelSettings
//     Ground              grass, court, track, trees, balls               (location_scenery)
//     Board               CellManager; lines of four treadmills, the unlock signs, the wires
//       Line L            GeneratorPanel, LineLook; "Machine L-S", "Seat L-S", merge bursts
//       LineSign 1, 2     BuyLine: padlock and price; unlocks line 1, 2    (location_board)
//       Wire L, MainWire  WireCreate over a polyline in the board's space  (location_wiring)
//     LinesConection      the route tables
//     Charger             Charger: pillar with its screen, glowing pad, the car (location_station)
//     Pools               PoolContainer: athletes of every level and the pulses
#include <string>

#include "content/builder_names.h"
#include "content/level_layout.h"
#include "content/location_parts.h"
#include "content/look/LocationSky.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "content/templates.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/LevelSettings.h"
#include "game/board/PoolContainer.h"
#include "game/charging/Charger.h"
#include "game/economy/GameData.h"
#include "game/energy/WireCreate.h"

namespace content {
namespace {

SceneObject& BuildLocation(Scene& s, SceneObject* parent, int index, const look::LocationPalette& palette) {
    SceneObject& level = s.CreateObject("Level Location " + std::to_string(index), parent);
    auto& settings = level.Add<LevelSettings>();
    level.Add<LocationSky>().palette = &palette;

    BuildGround(s, level, palette);
    BuildBackdrop(s, level, palette);

    SceneObject& boardObj = look::Empty(s, level, "Board");
    auto& cells = boardObj.Add<CellManager>();
    cells.CellsLineAvailable.assign(size_t(kLines), false);
    cells.CellsLineAvailable[0] = true;
    settings.cellManager = &cells;

    WireCreate& main = BuildMainWire(s, level, boardObj);
    for (int i = 0; i < kLines; ++i) {
        GeneratorPanel& panel = BuildLine(s, boardObj, cells, i);
        panel.wire = &BuildBranchWire(s, boardObj, main, i);
        cells.Lines.push_back(&panel);
    }
    const GameData& data = *GameData::Default();
    for (int i = 1; i < kLines; ++i) cells.buyLines.push_back(&BuildSign(s, boardObj, i, data.LinePrices[i - 1]));

    Charger& charger = BuildCharger(s, level);
    settings.CurrentCharger = &charger;

    SceneObject& poolObj = look::Empty(s, level, "Pools", kPoolPosition);
    auto& pools = poolObj.Add<PoolContainer>();
    for (int l = 1; l <= kAthleteLevels; ++l) pools.Templates.push_back(AthleteTemplate(l));
    pools.SphereTemplate = kEnergySphere;
    cells.poolContainer = &pools;

    BuildDropHighlight(s, level, cells, pools);
    BuildTapRipple(s, level);
    BuildAmbience(s, level, charger);
    return level;
}

const bool registered = [] {
    for (int i = 0; i < kLocations; ++i)
        engine::Templates::Register(LocationTemplate(i), [i](Scene& s, SceneObject* parent) -> SceneObject& {
            return BuildLocation(s, parent, i, look::kLocationPalettes[i]);
        });
    return true;
}();

}  // namespace
}  // namespace content
