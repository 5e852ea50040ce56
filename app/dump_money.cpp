// The driver's dump sections of the idle popup and the player's settings.
#include "app/dump.h"
#include "engine/core/scene.h"
#include "game/audio/SoundSettings.h"
#include "game/board/OfflineEarnings.h"
#include "game/ui/IdleResults.h"

namespace {

using app::JsonValue;

// amount: the money owed for time away, which the popup offers while it is open.
void WriteIdle(engine::Scene& scene, JsonValue& section) {
    const IdleResults* popup = scene.Find<IdleResults>(true);
    section = {{"open", popup && popup->IsOpen()}, {"amount", OfflineEarnings::Owed()}};
}

void WriteSettings(engine::Scene&, JsonValue& section) {
    section = {{"sound", SoundSettings::SoundOn()},
               {"music", SoundSettings::MusicOn()},
               {"vibration", SoundSettings::VibrationOn()}};
}

const bool registered =
    (app::RegisterDumpSection("idle", WriteIdle), app::RegisterDumpSection("settings", WriteSettings), true);

}  // namespace
