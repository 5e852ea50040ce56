#pragma once
// The two upgrade buttons of the HUD, left and right of BUY: a tapping hand with a bolt (the
// tap charge speed) and a coin with an arrow (income), each with its price under it; an
// income purchase says "+5%" over the board.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

// Builds "UpgradeSpeedButton" (price text "SpeedPrice"), "UpgradeMoneyButton" (price text
// "IncomePrice") and its popup "IncomePopup" on the HUD canvas, and marks every button of the canvas as a control that
// taps on the charging station do not count through.
void BuildUpgradeButtons(engine::Scene& s, engine::SceneObject& canvas);

}  // namespace content
