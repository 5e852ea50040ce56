#pragma once
// The HUD's money pieces beyond the balance pill: the flying coin badges, the popup that
// greets a returning player with what the board earned while away, and the settings
// button with its panel of sound and music switches.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

inline constexpr const char* kMoneyBadge = "money_badge";

// Builds them on `canvas`; the coins of a collect fly to `balancePill`.
void BuildMoneyUi(engine::Scene& s, engine::SceneObject& canvas, engine::SceneObject& balancePill);

}  // namespace content
