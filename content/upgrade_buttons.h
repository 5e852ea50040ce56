#pragma once
// The two upgrade buttons of the HUD, left and right of BUY: a lightning bolt (charge speed)
// and a coin with an arrow (income), each with its price under it.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

// Builds "UpgradeSpeedButton" (price text "SpeedPrice") and "UpgradeMoneyButton" (price text
// "IncomePrice") on the HUD canvas, and marks every button of the canvas as a control that
// taps on the charging station do not count through.
void BuildUpgradeButtons(engine::Scene& s, engine::SceneObject& canvas);

}  // namespace content
