#pragma once
// The settings: three switches, sound effects, music and vibration, shown on a small panel
// over a dim backdrop that the settings button opens and closes. A switch changes the stored
// setting at once; music fades out or in (SoundtrackPlayer), effects and vibrations simply
// stop or start.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class UiText;
}  // namespace engine
namespace TW::UI::Main {
class Panel;
}

class SettingsPanel : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------------
    // The panel on this object's own scene object is found at creation.
    // Each switch: the knob track (coloured on / off) and its "ON" / "OFF" text.
    engine::Ref<engine::Image> SoundTrack;
    engine::Ref<engine::UiText> SoundState;
    engine::Ref<engine::Image> MusicTrack;
    engine::Ref<engine::UiText> MusicState;
    engine::Ref<engine::Image> VibrationTrack;
    engine::Ref<engine::UiText> VibrationState;
    // The tracks' colours when on and when off.
    engine::Color SwitchOn, SwitchOff;

    // ---- Controls ----------------------------------------------------------------------------------
    // The settings button: opens the panel, or closes it when it is up.
    void Toggle();
    void Close();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();

    bool IsOpen() const;

private:
    void OnCreate() override;
    void OnEnabled() override;
    // Shows the stored settings on the switches.
    void Refresh();
    void ShowSwitch(engine::Image* track, engine::UiText* state, bool on) const;

    engine::Ref<TW::UI::Main::Panel> panel;
};
