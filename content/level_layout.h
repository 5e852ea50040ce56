#pragma once
// Where things stand in the first location, in the board's space (the board sits at the
// level's origin, unrotated, x to the right, z away from the camera, y up). The wires are
// laid out from these, and tests check the wires against the seats with them.
#include <vector>

#include "content/templates.h"
#include "engine/core/math.h"

namespace content {

// Seat S of a line stands at x = SeatX(S); line L at z = LineZ(L).
float SeatX(int seat);
float LineZ(int line);

// Athletes stand on the treadmill's belt, this high.
inline constexpr float kBeltY = 0.235f;
// The seat's trigger, in the seat's space: tall enough that a carried athlete reaches it.
inline constexpr engine::Vec3 kSeatTriggerCenter{0, 0.5f, 0};
inline constexpr engine::Vec3 kSeatTriggerSize{1.1f, 1.2f, 1.1f};

// Wires run just above the ground; a line's trunk runs behind its treadmills, with a spur
// to each treadmill's back (its socket), and meets the main wire at x = kMainWireX.
inline constexpr float kWireY = 0.1f;
inline constexpr float kSocketZ = 0.5f;
inline constexpr float kTrunkZ = 0.8f;
inline constexpr float kMainWireX = -3.0f;
inline constexpr float kWireThickness = 0.13f;

// The charger's pad, in the top third of the screen.
inline constexpr engine::Vec3 kChargerPosition{0.3f, 0, 8.3f};
// The middle of the open court between the board's far line (its wire at z 5.0) and the
// front of the station's plaza (from z 6.8), on the ground: where banners over the game stand.
inline constexpr engine::Vec3 kCourtCentre{0, 0, 5.9f};
// The pools' node: clones are made here, so its height sets how high a carried athlete is
// held (0.3 above it).
inline constexpr engine::Vec3 kPoolPosition{0, 0.35f, -14.0f};

// The grass ends at this z, short of where the camera's view meets the ground, so the sky
// shows at the top of the screen; the far land (hills, the city) stands beyond it, lower than
// the ground, its foot hidden behind the ground's edge.
inline constexpr float kGroundFarZ = 14.0f;
inline constexpr float kBackdropZ = 14.6f;
inline constexpr float kBackdropY = -2.6f;
// Nothing of the far land (hills, towers, the sun's disc) stands higher than this.
inline constexpr float kBackdropTop = kBackdropY + 3.4f;

// The twelve points of line L's branch wire and the eight of the main wire.
std::vector<engine::Vec3> BranchWirePoints(int line);
std::vector<engine::Vec3> MainWirePoints();

}  // namespace content
