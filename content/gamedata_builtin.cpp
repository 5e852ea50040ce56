// The built-in configuration, the check of a configuration's template names, and the
// configuration this run plays with. The built-in values are a table made from
// content/gamedata.json at build time (scripts/gamedata_table.cmake), so a start without
// --config reads no JSON; a test holds that the loader reads the same values from the file.
#include <string>

#include "content/gamedata_loader.h"
#include "content/templates.h"
#include "engine/core/scene.h"

namespace content {
namespace {

// The file's own bytes: what a recording's configuration fingerprint is taken of.
const unsigned char kGameDataJson[] = {
#include "gamedata_json.inc"
};

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& problem) {
    throw GameDataError(file + ": field \"" + field + "\": " + problem);
}

std::shared_ptr<GameData>& Current() {
    static std::shared_ptr<GameData> current;
    return current;
}

}  // namespace

std::string_view EmbeddedGameDataJson() {
    return {reinterpret_cast<const char*>(kGameDataJson), sizeof kGameDataJson};
}

std::shared_ptr<GameData> LoadEmbeddedGameData() {
    auto data = std::make_shared<GameData>();
    GameData& g = *data;
#include "gamedata_table.inc"
    return data;
}

void ValidateGameDataTemplates(const GameData& data, const std::string& fileName) {
    auto check = [&](const char* field, const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            if (!engine::Templates::Has(names[i]))
                Fail(fileName, std::string(field) + "[" + std::to_string(i) + "]",
                     "unknown template \"" + names[i] + "\"");
    };
    check("DevicesTemplates", data.DevicesTemplates);
    check("AnimationsDevices", data.AnimationsDevices);
    check("ClearDevices", data.ClearDevices);

    // The game's templates read the tables by the types they carry, without checks.
    int athleteLevels = 0;
    while (athleteLevels < kAthleteLevels && engine::Templates::Has(AthleteTemplate(athleteLevels + 1)))
        ++athleteLevels;
    if (data.MaxLevel > athleteLevels)
        Fail(fileName, "MaxLevel",
             "is " + std::to_string(data.MaxLevel) + ", but athletes have templates for levels 1 to " +
                 std::to_string(athleteLevels));
    // A stored board may hold any level an earlier configuration let it reach.
    if (athleteLevels > 0 && data.Generators.size() <= size_t(AthleteGeneratorType(athleteLevels)))
        Fail(fileName, "Generators",
             "has " + std::to_string(data.Generators.size()) + " entries, but athletes come in " +
                 std::to_string(athleteLevels) + " levels: one is needed per level");
    for (size_t i = 0; i < data.DevicesTemplates.size(); ++i)
        for (int level = 0; level < kCarLevels; ++level)
            if (data.DevicesTemplates[i] == CarTemplate(level) &&
                size_t(CarDeviceType(level)) >= data.Devices.size())
                Fail(fileName, "Devices",
                     "has " + std::to_string(data.Devices.size()) + " entries, but DevicesTemplates[" +
                         std::to_string(i) + "] (\"" + data.DevicesTemplates[i] + "\") reads entry " +
                         std::to_string(CarDeviceType(level)));
    int locations = 0;
    while (locations < kLocations && engine::Templates::Has(LocationTemplate(locations))) ++locations;
    if (data.LastCollectionCarLevel.size() < size_t(locations))
        Fail(fileName, "LastCollectionCarLevel",
             "has " + std::to_string(data.LastCollectionCarLevel.size()) + " entries, but there are " +
                 std::to_string(locations) + " locations: one is needed per location");
}

void UseGameData(std::shared_ptr<GameData> data) {
    Current() = std::move(data);
}

std::shared_ptr<GameData> CurrentGameData() {
    if (!Current()) Current() = LoadEmbeddedGameData();
    return Current();
}

}  // namespace content
