#pragma once
// A coin ding at this object's place: one random clip of the "CoinDing" pack, on its own
// short-lived "Ding" object under this one. Bound to authored events (an animation event,
// a control); nothing in the game calls it by itself.
#include "engine/core/component.h"

class CoinDing : public engine::Component {
public:
    // Plays nothing, and makes no object, when the pack is missing or empty, the chosen
    // option has no clip, or the player switched effects off.
    void DoDing();

private:
    void OnAnimEvent(std::string_view name) override;
};
