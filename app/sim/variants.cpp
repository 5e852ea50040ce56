/*
 * Makes playable configurations out of a file and the sweeps asked for. LoadVariant gives the base
 * variant and ParseSweep one field with its values; MakeVariants multiplies them into a grid,
 * editing copies of the base's JSON through SetField. The game data is parsed from that JSON again
 * once a variant's edits are all in, so a variant passes the same checks as the file.
 */
#include "app/sim/variants.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/gamedata_loader.h"

namespace sim {

Sweep ParseSweep(const std::string& arg) {
    // The split is at the first equals sign, so a value may itself contain one; a comma always
    // separates values.
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size())
        throw std::invalid_argument("--sweep takes FIELD=V1,V2,... (e.g. Devices[0].Capacity=300,420,600), not \"" +
                                    arg + "\"");
    Sweep s;
    s.field = arg.substr(0, eq);
    std::stringstream values(arg.substr(eq + 1));
    for (std::string v; std::getline(values, v, ',');) {
        if (v.empty()) throw std::invalid_argument("--sweep " + arg + ": an empty value");
        s.values.push_back(v);
    }
    return s;
}

std::shared_ptr<GameData> CheckedData(const nlohmann::json& json, const std::string& name) {
    auto data = content::ParseGameData(json.dump(), name);
    content::ValidateGameDataTemplates(*data, name);
    return data;
}

Variant LoadVariant(const std::string& path) {
    // The loader reads and checks the file first, so its messages (line and column of a
    // syntax error, a file that cannot be read) are the game's own.
    content::LoadGameDataFile(path);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return VariantFromText(text.str(), path);
}

Variant VariantFromText(std::string_view text, const std::string& name) {
    Variant v;
    // The last two arguments make a syntax error throw and let the text contain comments.
    v.json = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    v.name = v.source = name;
    v.data = content::ParseGameData(text, name);
    content::ValidateGameDataTemplates(*v.data, name);
    return v;
}

void SetField(nlohmann::json& config, const std::string& path, const std::string& value, const std::string& source) {
    auto fail = [&](const std::string& problem) {
        throw content::GameDataError(source + ": field \"" + path + "\": " + problem);
    };
    // Walks down from the root one step at a time: Devices[0].Capacity goes to the member Devices,
    // then its entry 0, then the member Capacity. `at` ends on the value to replace.
    nlohmann::json* at = &config;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') ++i;
        if (path[i] == '[') {
            const size_t close = path.find(']', i);
            if (close == std::string::npos) fail("a [ without its ]");
            const std::string index = path.substr(i + 1, close - i - 1);
            if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos)
                fail("[" + index + "] is not an index");
            if (!at->is_array()) fail("[" + index + "] indexes something that is not an array");
            const size_t n = std::stoul(index);
            // An index can replace an entry but never append one, so an array keeps its length.
            if (n >= at->size()) fail("[" + index + "] is past the end (" + std::to_string(at->size()) + " entries)");
            at = &(*at)[n];
            i = close + 1;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        if (end == std::string::npos) end = path.size();
        const std::string key = path.substr(i, end - i);
        if (key.empty()) fail("an empty name in the path");
        if (!at->is_object()) fail("\"" + key + "\" is inside something that is not an object");
        // A name the configuration does not hold yet is left to the loader, which knows the
        // fields and says which one was meant.
        at = &(*at)[key];
        i = end;
    }
    // Numbers, true/false and quoted strings as JSON; anything else as a string (a template).
    nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
    *at = parsed.is_discarded() ? nlohmann::json(value) : parsed;
}

std::vector<Variant> MakeVariants(const Variant& base, const std::vector<Sweep>& sweeps) {
    // Starting from the unedited base means that without sweeps the result is the file itself, as
    // a single variant.
    std::vector<Variant> out{base};
    out[0].name = out[0].label = "";
    for (const Sweep& s : sweeps) {
        std::vector<Variant> next;
        for (const Variant& v : out)
            for (const std::string& value : s.values) {
                // The last sweep varies fastest: A=1,2 and B=3,4 give A=1 B=3, A=1 B=4, A=2 B=3,
                // A=2 B=4.
                Variant w = v;
                SetField(w.json, s.field, value, base.source);
                const std::string part = s.field + "=" + value;
                w.label = w.label.empty() ? part : w.label + " " + part;
                next.push_back(std::move(w));
            }
        out = std::move(next);
    }
    // Until here the copies still share the base's data pointer; each now gets its own, parsed
    // from its edited JSON. An invalid combination throws, and its name tells which values were
    // set.
    for (Variant& v : out) {
        v.name = v.label.empty() ? base.source : base.source + " with " + v.label;
        v.data = CheckedData(v.json, v.name);
    }
    return out;
}

}  // namespace sim
