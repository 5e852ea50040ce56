#pragma once
// The driver's `dump` command prints one JSON object; each subsystem adds its section here.
// Section names are fixed (scripts and tools rely on them).
#include <functional>
#include <string>

#include "app/json_value.h"

namespace engine {
class Scene;
}

namespace app {

using DumpWriter = std::function<void(engine::Scene& scene, JsonValue& section)>;

// Registers (or replaces) the writer of one section. The dump is a JSON object whose keys
// come out sorted by name, whatever order the sections registered in.
void RegisterDumpSection(std::string name, DumpWriter writer);
// Writes every registered section into `out` (an object).
void WriteDumpSections(engine::Scene& scene, JsonValue& out);

// While on, every vibration pulse is noted for the "vibrations" section (milliseconds each,
// since the last dump) in place of a motor: the driver runs with it on.
void NoteVibrations(bool on);

// Sections of the game register themselves from a static initialiser in their own file:
//   static const bool registered = (app::RegisterDumpSection("money", ...), true);
// Such files live in app/ so the linker keeps them (app_lib is linked whole by the programs).

}  // namespace app
