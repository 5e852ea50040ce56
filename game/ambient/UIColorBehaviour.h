#pragma once
// Tints the UI image on its object with the configuration's UI colour, so a designer can
// re-colour the accents of the interface from the configuration alone.
#include "engine/core/component.h"

class UIColorBehaviour : public engine::Component {
private:
    void OnFirstFrame() override;
};
