// Where the first location's things stand: the seats, the lines and the wires between them.
#include "content/level_layout.h"

namespace content {

float SeatX(int seat) { return (float(seat) - 1.5f) * kSeatSpacing; }
float LineZ(int line) { return float(line) * kLineSpacing; }

std::vector<engine::Vec3> BranchWirePoints(int line) {
    const float z = LineZ(line);
    auto socket = [&](int seat) { return engine::Vec3{SeatX(seat), kWireY, z + kSocketZ}; };
    auto trunk = [&](int seat) {
        // Past seat 0 the trunk ends where it meets the main wire.
        return seat < 0 ? engine::Vec3{kMainWireX, kWireY, z + kTrunkZ} : engine::Vec3{SeatX(seat), kWireY, z + kTrunkZ};
    };
    std::vector<engine::Vec3> points;
    for (int seat = kSeatsPerLine - 1; seat >= 0; --seat) {
        points.push_back(socket(seat));
        points.push_back(trunk(seat));
        points.push_back(trunk(seat - 1));
    }
    return points;
}

std::vector<engine::Vec3> MainWirePoints() {
    const float top = LineZ(kLines - 1) + kTrunkZ;
    const engine::Vec3 c = kChargerPosition;
    return {
        {kMainWireX, kWireY, LineZ(0) + kTrunkZ},
        {kMainWireX, kWireY, LineZ(1) + kTrunkZ},
        {kMainWireX, kWireY, LineZ(2) + kTrunkZ},
        {kMainWireX, kWireY, top + 1.2f},
        {kMainWireX + 0.35f, kWireY, top + 2.3f},
        {kMainWireX + 1.0f, kWireY, c.z - 1.0f},
        {c.x - 1.9f, kWireY, c.z - 0.35f},
        {c.x - 1.35f, kWireY, c.z},
    };
}

}  // namespace content
