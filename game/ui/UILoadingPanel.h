#pragma once
// The loading screen. It is up at start and hands over, in the late tick of the first frame
// in which the analytics SDK is ready or the configured loadTime has passed (whichever comes
// first), to the tutorial while the stored "Tutorial" is 0 and to the start screen
// otherwise. It hands over once: switching away hides it, and hiding switches it off.
#include "game/ui/Panel.h"

class UILoadingPanel : public TW::UI::Main::Panel {
public:
    void HidePanel() override;

    // Seconds since the application started at which loading ends at the latest.
    float nextTime = 0;

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
};
