#pragma once
// The new-car reveal and the way back to the game. Lives outside the level templates, so it
// survives level loads.
//
// For now it keeps only the entry points the charging station calls: the claim panel and
// the collection screens are not built yet, so ShowClaimPanel goes straight back to the game
// by reloading the location, as the return from the reveal does; the transition's end does
// the same.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class AnimController;
}

class NewCar : public engine::Component {
public:
    // The full-screen transition: triggers "Close" and "Open"; its object carries Transit.
    engine::Ref<engine::AnimController> Transit;
    // Car level shown or being claimed.
    int32_t carLevel = 0;
    // Where to go once the transition has closed: -1 back to the game.
    int32_t index = -1;
    // Set by Transit once the transition has closed.
    bool isTransitAvailable = false;

    // The completed car was the first of its car level.
    void ShowClaimPanel(int32_t CarLevel);
    // Loads the location stored under "LocationLevel" in place of the current one, at the
    // end of this frame (never under the feet of the component that asked).
    void ReloadLocation();

private:
    bool reloadPending = false;

    void OnFrame() override;
    void OnLateFrame() override;
    void LoadLocation();
};
