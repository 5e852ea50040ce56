#pragma once
// The developer menu: an overlay with the frame counter and buttons that add fixed amounts
// to the balance, for play-testing. The space key shows and hides it; it never shows on
// its own. The browser page builds it only when opened with a debug query parameter.
#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

// Whether the game scene gets the menu at all (true unless the program says otherwise).
void AllowDeveloperMenu(bool allowed);
bool DeveloperMenuAllowed();

// What the menu's REPORT button does: writes (or, in the page, offers) a bug report and
// returns the line the menu shows, saying where it went. Set by the program.
using DeveloperReport = std::function<std::string()>;
void SetDeveloperReport(DeveloperReport report);
// What SAVE RECORDING does (the page, while it records); without one there is no such button.
void SetRecordingSaver(DeveloperReport save);

// "DevMenu" under `canvas`, hidden, with its space-key switch; the money buttons are named
// "DevMoney 100" ... "DevMoney 100T", the counter "FpsLabel", the report button "DevReport"
// (and "DevSaveRecording" while the page records) and the line under them "DevReportNote".
void BuildDevMenu(engine::Scene& s, engine::SceneObject& canvas);

}  // namespace content
