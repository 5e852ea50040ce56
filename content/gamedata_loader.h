#pragma once
// Loading the configuration asset (GameData) from JSON: the copy built into the binary,
// or a designer's file given with --config. Anything wrong with the file stops loading
// with one line naming the file, the field and the problem, e.g.
//   broken.json: field "Devices[2].Capacity": expected a whole number >= 0, got -5
// so the game never starts on configuration it would later read out of range.
//
//   try {
//       auto data = path.empty() ? content::LoadEmbeddedGameData() : content::LoadGameDataFile(path);
//       ...register content templates...
//       content::ValidateGameDataTemplates(*data, path.empty() ? content::kEmbeddedGameDataName : path);
//       content::UseGameData(data);
//   } catch (const content::GameDataError& e) { err << e.what() << "\n"; return 1; }
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/GameData.h"

namespace content {

// A configuration that cannot be used; what() is the one-line message.
class GameDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name the built-in copy goes by in messages.
inline constexpr const char* kEmbeddedGameDataName = "gamedata.json (built in)";

// ---- Loading -------------------------------------------------------------------------------
// Parses and checks everything that needs no templates: JSON syntax, field names and types,
// value ranges of the types, and the lengths of the tables against each other and against
// MaxLevel. Fields left out keep their initial values. Throws GameDataError. Not in the
// page, which plays the built-in configuration only.
std::shared_ptr<GameData> ParseGameData(std::string_view json, const std::string& fileName);
std::shared_ptr<GameData> LoadGameDataFile(const std::string& path);
// The built-in configuration: content/gamedata.json's values, turned into a table at build
// time, so reading it parses nothing. It holds what ParseGameData reads from the same file.
std::shared_ptr<GameData> LoadEmbeddedGameData();
// The built-in JSON text.
std::string_view EmbeddedGameDataJson();

// Checks that every template name (DevicesTemplates, AnimationsDevices, ClearDevices) is
// registered, and that the tables cover what the game's templates read from them: an
// athlete template for every level up to MaxLevel, a Generators entry for every athlete
// level, a Devices entry for every car named, a LastCollectionCarLevel entry for every
// location. Separate, because content registers its templates after the JSON is read.
void ValidateGameDataTemplates(const GameData& data, const std::string& fileName);

// ---- The run's configuration assets --------------------------------------------------------
// The GameData the scenes of this run publish (the built-in one until set).
void UseGameData(std::shared_ptr<GameData> data);
std::shared_ptr<GameData> CurrentGameData();
// Every configuration asset of the scene, in the order the initializer publishes them:
// GameData, the sound packs, the physics surface.
std::vector<std::shared_ptr<DataHolder>> ConfigurationAssets();

}  // namespace content
