/*
 * Holds named writers in one shared list and, at dump time, gives each a fresh value to fill, then
 * stores it under its name.
 */
#include "app/dump.h"

#include <utility>
#include <vector>

namespace app {
namespace {
// Built on first use, so static initialisers in other files can register in any order.
std::vector<std::pair<std::string, DumpWriter>>& Sections() {
    static std::vector<std::pair<std::string, DumpWriter>> s;
    return s;
}
}  // namespace

void RegisterDumpSection(std::string name, DumpWriter writer) {
    for (auto& [n, w] : Sections())
        if (n == name) {
            w = std::move(writer);
            return;
        }
    Sections().emplace_back(std::move(name), std::move(writer));
}

void WriteDumpSections(engine::Scene& scene, JsonValue& out) {
    for (auto& [name, writer] : Sections()) {
        JsonValue section;
        writer(scene, section);
        out[name] = std::move(section);
    }
}

}  // namespace app
