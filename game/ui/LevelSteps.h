#pragma once
// What the HUD's finish and the result panels run behind the covering transition, while the
// screen is covered:
//
//   LevelTransitionEffect::Default()->DoTransition(TW::UI::Main::NextLevelStep);
//
// the next level (or bonus level) is selected, the UI goes to Start, and the camera (where
// there is one) back to its start framing.
namespace TW::UI::Main {

void NextLevelStep();
void NextBonusStep();

}  // namespace TW::UI::Main
