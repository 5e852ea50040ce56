#pragma once
// The HUD's money pieces beyond the balance pill: the flying coin badges and the popup that
// greets a returning player with what the board earned while away; and the start screen's
// own pieces: its script and the settings button with its panel of sound and music switches.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

inline constexpr const char* kMoneyBadge = "money_badge";

// Builds them on the HUD's `canvas`; the coins of a collect fly to `balancePill`.
void BuildMoneyUi(engine::Scene& s, engine::SceneObject& canvas, engine::SceneObject& balancePill);

// Builds them on the start screen `start` (a full-screen element with its Panel), after the
// HUD: its coin flight is the HUD's.
void BuildStartScreen(engine::Scene& s, engine::SceneObject& start);

}  // namespace content
