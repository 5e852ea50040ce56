#pragma once
// Where a hint may show: the play screen, with nothing over it. Hints wait while the
// settings or the idle popup are up, while a new car is revealed or a transition runs, and
// while the game is still loading; a hint shown behind a panel points at nothing the
// player can reach.
#include "engine/core/ref.h"

namespace engine {
class Scene;
}

class IdleResults;
class NewCar;
class SettingsPanel;

class HintSpace {
public:
    // The play screen is clear this frame.
    bool Clear(engine::Scene& scene);

private:
    // Found once; the screens live for the whole run.
    engine::Ref<SettingsPanel> settings;
    engine::Ref<IdleResults> idle;
    engine::Ref<NewCar> reveal;
    bool looked = false;
};
