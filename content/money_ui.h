#pragma once
// The start screen's pieces over the HUD: its script, the settings button with its panel of
// sound and music switches, the popup that greets a returning player with what the board
// earned while away, and the flying coin badges.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

inline constexpr const char* kMoneyBadge = "money_badge";

// Builds them on the start screen `start` (a full-screen element with its Panel), after the
// HUD: the coins of a collect fly to its balance pill.
void BuildStartScreen(engine::Scene& s, engine::SceneObject& start);

}  // namespace content
