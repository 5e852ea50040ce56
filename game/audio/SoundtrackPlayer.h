#pragma once
// The background music: random "Soundtrack" clips one after another, for as long as the
// player's object exists. Each clip is chosen afresh, so one may play twice in a row.
#include "engine/core/component.h"

class SoundtrackPlayer : public engine::Component {
private:
    void OnFirstFrame() override;
    engine::Routine PlaySoundTrack();
};
