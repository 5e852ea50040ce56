#pragma once
// Each time its popup is shown, plays the popup's state "Show<k>", k picked from where the
// popup stands on the board: every athlete of a tick is shown in the same frame, and this is
// what spreads their popups over a few frames, the same way for a seat every tick. It also
// fits the popup's text within `maxWidth` (a seat's width), so neighbours never run into
// each other, whatever the amount.
#include "engine/core/component.h"

namespace content {

class PopupStagger : public engine::Component {
public:
    int states = 1;  // how many "Show<k>" states the popup's graph has
    float maxWidth = 0;  // world units the text may take (0: any)

    // The state index for a popup standing at world x, z: neighbouring seats differ.
    static int Pick(float x, float z, int states);

private:
    void OnEnabled() override;
    void FitText();

    float fullSize_ = 0;  // the text's authored size, before any fitting
};

}  // namespace content
