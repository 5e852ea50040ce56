// The wires of a location. Every branch wire has twelve points, three per seat, in the
// groups the route tables expect: seat 3 owns points 0-2 ... seat 0 owns 9-11. A group is
// the seat's socket, the trunk under the seat, and the trunk under the next seat towards
// the main wire, so a pulse runs out of its seat's socket and along the trunk, and the
// polyline draws a trunk with a short spur to each seat. The main wire's eight points start
// where the lines join it (line L at point L) and end at the charger.
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "content/location_parts.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "engine/render/line_renderer.h"
#include "game/energy/LinesConection.h"
#include "game/energy/WireCreate.h"

namespace content {
namespace {

WireCreate& BuildWire(Scene& s, SceneObject& board, std::string name, std::vector<Vec3> points) {
    SceneObject& w = look::Empty(s, board, std::move(name));
    auto& line = w.Add<engine::LineRenderer>();
    line.points = std::move(points);
    line.worldSpace = false;
    line.width = 0.18f;
    line.color = look::kWire;
    auto& wire = w.Add<WireCreate>();
    wire.cylinderRadius = kWireThickness;
    wire.Cylinder = kWireSegment;
    wire.lineRenderer = &line;
    return wire;
}

}  // namespace

WireCreate& BuildMainWire(Scene& s, SceneObject& level, SceneObject& board) {
    look::Empty(s, level, "LinesConection").Add<LinesConection>();
    WireCreate& main = BuildWire(s, board, "MainWire", MainWirePoints());
    main.isMainLine = true;
    return main;
}

WireCreate& BuildBranchWire(Scene& s, SceneObject& board, WireCreate& main, int line) {
    WireCreate& wire = BuildWire(s, board, "Wire " + std::to_string(line), BranchWirePoints(line));
    wire.MainLine = &main;
    wire.LineNum = line;
    return wire;
}

}  // namespace content
