// The driver's dump section of where the game's picture sits on the window: the whole
// window in a portrait one, a centred column in a landscape one. Pointer positions in
// scripts (`tap`, `aim`) are window pixels, origin bottom-left.
#include "app/dump.h"
#include "engine/core/screen.h"

namespace {

using app::JsonValue;

void WriteColumn(engine::Scene&, JsonValue& section) {
    using engine::Screen;
    section = {{"left", Screen::left},
               {"bottom", Screen::bottom},
               {"width", Screen::width},
               {"height", Screen::height},
               {"surface", {Screen::surfaceWidth, Screen::surfaceHeight}}};
}

const bool registered = (app::RegisterDumpSection("column", WriteColumn), true);

}  // namespace
