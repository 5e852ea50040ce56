// The app's side of the preference store: which backend a launch uses, and its listing.
#include <cmath>

#include "app/session.h"
#include "app/wiring.h"
#include "engine/prefs/prefs.h"
#include "game/economy/GameStore.h"

namespace app {

std::shared_ptr<engine::PrefBackend> MakePrefBackend(const Options& options) {
#ifdef __EMSCRIPTEN__
    (void)options;
    return engine::MakeBrowserPrefBackend("voltmerge.");
#else
    std::string dir = options.DataDir();
    return engine::MakeSqlitePrefBackend(dir);
#endif
}

JsonValue PrefsJson(const engine::PrefStore& prefs) {
    JsonValue j = JsonValue::Object();
    for (const auto& [key, value] : prefs.All()) {
        if (value.IsInt()) {
            j[key] = {{"int", value.AsInt()}};
        } else {
            float f = value.AsFloat();
            // JSON has no NaN or infinity; such a float is written as its bits.
            if (std::isfinite(f))
                j[key] = {{"float", f}};
            else
                j[key] = {{"floatBits", value.bits()}};
        }
    }
    return j;
}

void InstallServices(engine::PrefStore& prefs) { GameStore::Use(&prefs); }

void UninstallServices(engine::PrefStore& prefs) {
    if (GameStore::InUse() == &prefs) GameStore::Use(nullptr);
}

}  // namespace app
