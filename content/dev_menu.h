#pragma once
// The developer menu: an overlay with the frame counter and buttons that add fixed amounts
// to the balance, for play-testing. The space key shows and hides it; it never shows on
// its own. The browser page builds it only when opened with a debug query parameter.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

// Whether the game scene gets the menu at all (true unless the program says otherwise).
void AllowDeveloperMenu(bool allowed);
bool DeveloperMenuAllowed();

// "DevMenu" under `canvas`, hidden, with its space-key switch; the money buttons are named
// "DevMoney 100" ... "DevMoney 100T" and the counter "FpsLabel".
void BuildDevMenu(engine::Scene& s, engine::SceneObject& canvas);

}  // namespace content
