#pragma once
// Configurations to play: the designer's file, and the variants a sweep makes of it by
// setting a field (a dotted path such as Devices[0].Capacity) to each of a list of values.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

class GameData;

namespace sim {

// One configuration, ready to play: its name in reports, its JSON and the checked data.
struct Variant {
    std::string name;     // "content/gamedata.json" or "Devices[0].Capacity=500"
    std::string label;    // the sweep values alone, "" for the file itself
    std::string source;   // the file it came from, for messages
    nlohmann::json json;
    std::shared_ptr<GameData> data;
};

// FIELD=V1,V2,... as given to --sweep.
struct Sweep {
    std::string field;
    std::vector<std::string> values;
};
// Throws std::invalid_argument with the reason.
Sweep ParseSweep(const std::string& arg);

// Reads and checks a configuration file as the game does (fields, values, templates).
// Throws content::GameDataError naming the file, the field and the fix.
Variant LoadVariant(const std::string& path);
Variant VariantFromText(std::string_view text, const std::string& name);
// Every combination of the sweeps' values over `base` (one sweep: a list; two: a grid),
// each checked like the file itself.
std::vector<Variant> MakeVariants(const Variant& base, const std::vector<Sweep>& sweeps);
// The configuration with one edit; throws content::GameDataError naming the field.
void SetField(nlohmann::json& config, const std::string& path, const std::string& value, const std::string& source);
// Parses and checks the JSON of a variant (in the process that plays it).
std::shared_ptr<GameData> CheckedData(const nlohmann::json& json, const std::string& name);

}  // namespace sim
