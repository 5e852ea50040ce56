// The driver's dump section of the vibrations the game asked for, since the last dump.
#include <vector>

#include "app/dump.h"
#include "engine/input/vibrator.h"

namespace {

using app::JsonValue;

// A game left running without dumps keeps only the latest.
constexpr size_t kMaxNoted = 256;
std::vector<int> gNoted;

void WriteVibrations(engine::Scene&, JsonValue& section) {
    section = gNoted;
    gNoted.clear();
}

const bool registered = (app::RegisterDumpSection("vibrations", WriteVibrations), true);

}  // namespace

void app::NoteVibrations(bool on) {
    gNoted.clear();
    if (!on) {
        engine::Vibrator::Install(nullptr);
        return;
    }
    engine::Vibrator::Install([](int ms) {
        if (gNoted.size() >= kMaxNoted) gNoted.erase(gNoted.begin());
        gNoted.push_back(ms);
    });
}
