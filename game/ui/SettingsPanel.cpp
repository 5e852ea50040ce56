/*
 * Three switches drawn from the stored settings. Each toggle writes the opposite of the stored
 * value and then Refresh reads all three back, so no copy is kept here that could drift. Whether
 * the panel is open comes from the Panel's phase.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_text.h"
#include "game/audio/SoundSettings.h"
#include "game/ui/Panel.h"

void SettingsPanel::OnCreate() { panel = Get<TW::UI::Main::Panel>(); }

void SettingsPanel::OnEnabled() { Refresh(); }

bool SettingsPanel::IsOpen() const {
    using Phase = TW::UI::Main::Panel::Phase;
    // A panel fading in counts as open and one fading out as closed, so a press during either fade
    // reverses it.
    return panel && (panel->CurrentPhase() == Phase::Shown || panel->CurrentPhase() == Phase::Showing) &&
           object().ActiveInScene();
}

void SettingsPanel::Toggle() {
    if (IsOpen())
        Close();
    else if (panel) {
        panel->ShowPanel();
        // A panel caught while still fading out is already active, so OnEnabled cannot be relied
        // on to refresh it.
        Refresh();
    }
}

void SettingsPanel::Close() {
    if (IsOpen()) panel->HidePanel();
}

void SettingsPanel::ToggleSound() {
    SoundSettings::SetSoundOn(!SoundSettings::SoundOn());
    Refresh();
}

void SettingsPanel::ToggleMusic() {
    SoundSettings::SetMusicOn(!SoundSettings::MusicOn());
    Refresh();
}

void SettingsPanel::ToggleVibration() {
    SoundSettings::SetVibrationOn(!SoundSettings::VibrationOn());
    Refresh();
}

void SettingsPanel::ShowSwitch(engine::Image* track, engine::UiText* state, bool on) const {
    if (track) track->color = on ? SwitchOn : SwitchOff;
    if (state) state->text = on ? "ON" : "OFF";
}

void SettingsPanel::Refresh() {
    ShowSwitch(SoundTrack.get(), SoundState.get(), SoundSettings::SoundOn());
    ShowSwitch(MusicTrack.get(), MusicState.get(), SoundSettings::MusicOn());
    ShowSwitch(VibrationTrack.get(), VibrationState.get(), SoundSettings::VibrationOn());
}
