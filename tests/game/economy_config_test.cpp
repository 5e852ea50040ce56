// The configuration asset: initial values, publishing at scene creation, and loading JSON.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/gamedata_loader.h"
#include "content/templates.h"
#include "engine/core/scene.h"
#include "game/economy/GameData.h"
#include "game/economy/PhysicMaterialHolder.h"
#include "game/economy/ScriptableInitializer.h"

#include "game_process.h"

namespace {

using nlohmann::json;

// Adds nothing of its own to GameProcessTest. Two tests expect GameData::Default() to be null at
// their start, while another publishes an asset that outlives its scene, so they rely on each test
// beginning with nothing published.
class ConfigTest : public GameProcessTest {};

TEST_F(ConfigTest, AFreshAssetHoldsTheInitialValues) {
    // Built directly, without the loader, so the checks see the members' own initial values. These
    // are the values a field keeps when a configuration file omits it.
    GameData g;
    EXPECT_EQ(g.initialMoneyAmount, 200u);
    EXPECT_EQ(g.initialGeneratorSpawnPrice, 100u);
    EXPECT_EQ(g.Money.initialMoneyUpgradePrice, 100u);
    EXPECT_EQ(g.Speed.initialTimeUpgradePrice, 100u);
    EXPECT_EQ(g.BaseChargeTime, 3.0f);
    EXPECT_EQ(g.ClickChargeTime, 1.5f);
    EXPECT_EQ(g.MinimumClickChargeTime, 0.5f);
    // The comparison is exact, so the f suffix matters: 0.05 as a double differs from the nearest
    // float, and the check would fail without it.
    EXPECT_EQ(g.Speed.TimeCount, 0.05f);
    EXPECT_EQ(g.Money.initialMoneyMultiplier, 1.0f);
    EXPECT_EQ(g.Money.MoneyMultiplierCount, 0.05f);
    EXPECT_EQ(g.MaxLevel, 6);
    EXPECT_EQ(g.bonusLevel, 5);
    EXPECT_EQ(g.loadTime, 1.0f);
    EXPECT_EQ(g.WiresSphearSpeed, 1.0f);
    EXPECT_EQ(g.UIColor, engine::Color(0, 0, 0, 0));
    // Seven flags share one check, so a failure here does not tell which of them was on.
    EXPECT_FALSE(g.useBonusLevel || g.useCameraAngles || g.DisableTutorial || g.debugGiveAll ||
                 g.showPromoCursor || g.showPromoHand || g.SkipTutorial);
    EXPECT_TRUE(g.Generators.empty() && g.Devices.empty() && g.DevicesTemplates.empty());
    // The fresh asset has no entries to look into, so the initial values of the record types are
    // read from records built on their own.
    GameData::GeneratorDescription athlete;
    EXPECT_EQ(athlete.MoneyGenerate, 10u);
    EXPECT_EQ(athlete.EnergyGenerate, 0.0);
    GameData::DeviceDescription device;
    EXPECT_EQ(device.Income, 1u);
    EXPECT_EQ(device.CarLevelUpgradeCount, 5);
    // Zero is an initial value that the loader refuses for a car. A file must therefore give each
    // car's capacity, and leaving it out is reported as missing.
    EXPECT_EQ(device.Capacity, 0u);
}

// Reads GameData at its own creation, as the UI manager does.
struct CreationReader : engine::Component {
    // Stays null if nothing was published by the time of creation. It does not own the asset.
    const GameData* seen = nullptr;
    // The pointer is taken during creation and never refreshed, so a later publication cannot hide
    // a wrong order.
    void OnCreate() override { seen = GameData::Default(); }
};

TEST_F(ConfigTest, TheInitializerPublishesInListOrderBeforeLaterComponentsAreCreated) {
    // The assets are held by shared_ptr because publishing needs shared ownership: Init() throws
    // on an object that has none.
    auto first = std::make_shared<GameData>();
    auto second = std::make_shared<GameData>();
    auto surface = std::make_shared<PhysicMaterialHolder>();
    // Without this check, an asset left from an earlier test could give the reader a non-null
    // pointer and blur what the scene itself published.
    EXPECT_EQ(GameData::Default(), nullptr);

    engine::Scene scene;
    CreationReader* reader = nullptr;
    scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
        auto& root = s.CreateObject("Scene");
        // The null entry sits between real ones, so the initializer has to pass over it and still
        // reach the two assets behind it.
        root.Add<ScriptableInitializer>(
            std::vector<std::shared_ptr<DataHolder>>{first, nullptr, surface, second});
        // The reader is added on a child after the initializer is on the root, and that order is
        // what the test depends on. The scene owns the component, so this pointer must not be used
        // after Clear().
        reader = &s.CreateObject("UI", &root).Add<CreationReader>();
        return root;
    });
    EXPECT_EQ(GameData::Default(), second.get());  // two of a kind: the later one is published
    EXPECT_EQ(PhysicMaterialHolder::Default(), surface.get());
    // Seeing the second asset, and not the first or null, shows that the whole list was published
    // before the reader was created.
    EXPECT_EQ(reader->seen, second.get());

    // The published asset outlives the scene that published it.
    scene.Clear();
    // With the scene cleared and this reference dropped, the asset stays alive only if the
    // published default holds a share of its own.
    second.reset();
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(GameData::Default(), nullptr);
    EXPECT_EQ(GameData::Default()->initialMoneyAmount, 200u);
}

TEST_F(ConfigTest, AnAssetNotOwnedSharedCannotBePublished) {
    GameData onTheStack;
    // std::bad_weak_ptr does not derive from std::logic_error, so a bare shared_from_this()
    // failure would not satisfy this check; Init() has to throw a logic_error itself.
    EXPECT_THROW(onTheStack.Init(), std::logic_error);
    // The refusal must leave nothing published, or Default() would point at a stack object that
    // dies with this test.
    EXPECT_EQ(GameData::Default(), nullptr);
}

// ---- Loading ---------------------------------------------------------------------------------

// The smallest configuration the tables accept: one car level, one athlete level.
json Minimal() {
    // The table sizes hang together: MaxLevel 1 needs one Generators entry, and one car template
    // needs one entry each in Devices, AnimationsDevices and ClearDevices. A test that lengthens
    // one table has to lengthen its partners too, unless the mismatch is what it tests.
    return json::parse(R"({
        "MaxLevel": 1,
        "CollectionsNames": ["Shelf"],
        "LocationsNames": ["Field"],
        "DevicesTemplates": ["car_0"], "AnimationsDevices": ["model_0"], "ClearDevices": ["model_0"],
        "LastCollectionCarLevel": [0],
        "Generators": [{"EnergyGenerate": 1.5, "MoneyGenerate": 10}],
        "Devices": [{"Capacity": 25, "Income": 10}]
    })");
}

// The smallest configuration the game's own templates accept: real car templates, an income
// entry for each of the athletes' levels and one car level ending each location.
json Playable() {
    // Whatever is not replaced below stays as in Minimal: MaxLevel remains 1, and the single shelf
    // name covers up to five car levels. More than five locations would need a second name in
    // CollectionsNames.
    json j = Minimal();
    // All five keys exist in Minimal, so taking their addresses inserts nothing. The tables are
    // emptied so that Minimal's own entries do not stay in front of the pushed ones.
    for (json* table : {&j["DevicesTemplates"], &j["AnimationsDevices"], &j["ClearDevices"], &j["Devices"],
                        &j["LastCollectionCarLevel"]})
        *table = json::array();
    for (int level = 0; level < content::kLocations; ++level) {
        j["DevicesTemplates"].push_back(content::CarTemplate(level));
        j["AnimationsDevices"].push_back(content::CarModelTemplate(level));
        j["ClearDevices"].push_back(content::CarModelTemplate(level));
        j["Devices"].push_back({{"Capacity", 25}, {"Income", 10}});
        // Gives 0, 1, 2 and so on, which meets both loader rules for this table: each end lies
        // above the one before it, and none lies past the last car level.
        j["LastCollectionCarLevel"].push_back(level);
        // Index 0 overwrites Minimal's name. Each later index is exactly one past the end, where a
        // non-const json array grows by an element on access.
        j["LocationsNames"][size_t(level)] = "Location " + std::to_string(level);
    }
    j["Generators"] = json::array();
    // Athlete levels count from 1 while the array counts from 0, so level 3 lands in entry 2 with
    // an energy of 3 and money of 30.
    for (int level = 1; level <= content::kAthleteLevels; ++level)
        j["Generators"].push_back({{"EnergyGenerate", level}, {"MoneyGenerate", 10 * level}});
    return j;
}

// Playable, but merging on to one level more than there are athlete templates.
json OneLevelTooMany() {
    json j = Playable();
    j["MaxLevel"] = content::kAthleteLevels + 1;
    // Repeating the last entry keeps Generators long enough for the raised MaxLevel. ParseGameData
    // then accepts the file, and only the later template check can object.
    j["Generators"].push_back(j["Generators"].back());
    return j;
}

TEST_F(ConfigTest, BuiltInConfigurationLoadsAndKeepsTheOpeningPacing) {
    auto g = content::LoadEmbeddedGameData();
    // The first purchase is possible at once: 200 to spend on a first athlete of 100.
    EXPECT_EQ(g->initialMoneyAmount, 200u);
    EXPECT_EQ(g->initialGeneratorSpawnPrice, 100u);
    // More athlete types than MaxLevel are allowed, since MaxLevel only limits how far merging
    // goes. The next line holds Devices to exactly one entry per car template.
    EXPECT_GE(g->Generators.size(), size_t(g->MaxLevel));
    EXPECT_EQ(g->Devices.size(), g->DevicesTemplates.size());
    EXPECT_EQ(g->DevicesTemplates.front(), "car_0");
    EXPECT_EQ(g->AnimationsDevices.front(), "car_model_0");
}

// The built-in values are a table made at build time; the loader, with all its checks,
// reads the very same values from the file, so the two cannot drift apart.
TEST_F(ConfigTest, BuiltInTableHoldsWhatTheLoaderReadsFromTheFile) {
    auto table = content::LoadEmbeddedGameData();
    auto read = content::ParseGameData(content::EmbeddedGameDataJson(), content::kEmbeddedGameDataName);
    EXPECT_TRUE(*table == *read);
    // The comparison sees a single value deep in a table.
    GameData changed = *read;
    // The last row is changed on purpose: a comparison that stopped after the first rows, or
    // skipped this field, would still call the two equal.
    changed.Devices.back().TransitionDuration += 0.001f;
    EXPECT_FALSE(changed == *read);
    // Starts again from the unchanged values, so that the colour is the only difference in the
    // second check.
    changed = *read;
    // Works only while the shipped colour has some green. With a green of 0 in the file this line
    // would change nothing and the check below would fail.
    changed.UIColor.g = 0;
    EXPECT_FALSE(changed == *read);
}

TEST_F(ConfigTest, FieldsAreReadAndOmittedOnesKeepTheirInitialValues) {
    json j = Minimal();
    // The largest 64-bit value shows that amounts are not read through a double, which would round
    // it up to 2^64.
    j["initialMoneyAmount"] = 18446744073709551615ull;
    // Mixes whole and fractional numbers, so a colour channel written as 1 must be accepted as
    // well as 0.5.
    j["UIColor"] = {1, 0.5, 0.25, 1};
    j["SkipTutorial"] = true;
    j["Money"] = {{"MoneyMultiplierCount", 0.1}};
    j["LinePrices"] = {900, 18446744073709551615ull};
    auto g = content::ParseGameData(j.dump(), "designer.json");
    EXPECT_EQ(g->LinePrices, (std::vector<uint64_t>{900, 18446744073709551615ull}));
    // A file from before the signs' prices were authored keeps the prices they had.
    EXPECT_EQ(content::ParseGameData(Minimal().dump(), "designer.json")->LinePrices, (std::vector<uint64_t>{750, 5000}));
    EXPECT_EQ(g->initialMoneyAmount, 18446744073709551615ull);
    EXPECT_EQ(g->UIColor, engine::Color(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(g->SkipTutorial);
    // The file's 0.1 is parsed as a double and must narrow to the same float as the literal 0.1f.
    EXPECT_EQ(g->Money.MoneyMultiplierCount, 0.1f);
    EXPECT_EQ(g->Money.initialMoneyMultiplier, 1.0f);  // omitted in a given record too
    EXPECT_EQ(g->Generators[0].EnergyGenerate, 1.5);
    EXPECT_EQ(g->Generators[0].GeneratorLevel, 0);
    EXPECT_EQ(g->Devices[0].Capacity, 25u);
    EXPECT_EQ(g->Devices[0].CarLevelUpgradeCount, 5);
    EXPECT_EQ(g->BaseChargeTime, 3.0f);
}

TEST_F(ConfigTest, BadFilesStopWithOneLineNamingFileFieldAndProblem) {
    struct Case {
        const char* what;
        // Kept as text because some inputs cannot exist as a json value: broken syntax, a key
        // given twice, or 1e999.
        std::string text;
        const char* message;  // everything after "broken.json: "
    };
    // A JSON pointer replaces what exists and creates what does not. "/LocationsNames/0"
    // overwrites a name, "/DevicesTemplates/1" appends a second template, and "/Speed/TimeCont"
    // creates the Speed record along with the field.
    auto with = [](const char* pointer, json value) {
        json j = Minimal();
        j[json::json_pointer(pointer)] = std::move(value);
        return j.dump();
    };
    // Takes a plain top-level key, not a JSON pointer as the helper above does.
    auto without = [](const char* field) {
        json j = Minimal();
        j.erase(field);
        return j.dump();
    };
    // Some cases break more than one rule, so the order of the loader's checks counts. A second
    // car template leaves Devices, AnimationsDevices and ClearDevices all one short, and the
    // expected line names Devices. Ends of {0, 0} also lack a second location name, yet the order
    // of the ends is reported first. Positions count from 1: in the last case the number follows
    // two spaces, 16 characters of quoted key, a colon and a space, so it starts at column 21.
    const Case cases[] = {
        {"not JSON", "{\n  \"MaxLevel\": 6,\n  oops\n}", "not valid JSON at line 3, column 3: "},
        {"not an object", "[1, 2]", "expected a JSON object at the top, got an array"},
        {"unsigned takes no sign", with("/initialMoneyAmount", -5),
         "field \"initialMoneyAmount\": expected a whole number >= 0, got -5"},
        {"unsigned takes no fraction", with("/Devices/0/Capacity", 2.5),
         "field \"Devices[0].Capacity\": expected a whole number >= 0, got 2.5"},
        {"int out of range", with("/bonusLevel", 3000000000ull),
         "field \"bonusLevel\": expected a whole number from -2147483648 to 2147483647, got 3000000000"},
        {"float out of range", with("/BaseChargeTime", 1e39),
         "field \"BaseChargeTime\": expected a number within the 32-bit float range"},
        {"bool as number", with("/SkipTutorial", 1), "field \"SkipTutorial\": expected true or false, got 1"},
        {"string as number", with("/MaxLevel", "6"),
         "field \"MaxLevel\": expected a whole number, got \"6\""},
        {"template name not a string", with("/DevicesTemplates/0", 3),
         "field \"DevicesTemplates[0]\": expected a string, got 3"},
        {"array as object", with("/Devices", json::object()),
         "field \"Devices\": expected an array, got an object"},
        {"colour of three", with("/UIColor", {1, 1, 1}),
         "field \"UIColor\": expected a colour as [R, G, B, A]"},
        {"misspelt field", with("/MaxLevle", 6), "field \"MaxLevle\": unknown field; did you mean \"MaxLevel\"?"},
        {"misspelt nested field", with("/Speed/TimeCont", 0.1),
         "field \"Speed.TimeCont\": unknown field; did you mean \"TimeCount\"?"},
        {"misspelt in a record, other case", with("/Devices/0/capacty", 30),
         "field \"Devices[0].capacty\": unknown field; did you mean \"Capacity\"?"},
        {"a field like none", with("/Sparkles", 1), "field \"Sparkles\": unknown field"},
        // Fields no initial value can stand in for.
        {"a table left out", without("Devices"), "field \"Devices\": is missing; add an array with"},
        {"a car without a capacity", with("/Devices/0", {{"Income", 10}}),
         "field \"Devices[0].Capacity\": is missing; add the charge at which the car is full"},
        // Values nobody can mean.
        {"empty car", with("/Devices/0/Capacity", 0), "field \"Devices[0].Capacity\": is 0; a car needs a capacity above 0"},
        {"no car quota", with("/Devices/0/CarLevelUpgradeCount", 0),
         "field \"Devices[0].CarLevelUpgradeCount\": is 0; at least 1 full car must raise the car level"},
        {"negative car quota", with("/Devices/0/CarLevelUpgradeCount", -2),
         "field \"Devices[0].CarLevelUpgradeCount\": is -2"},
        {"negative charge interval", with("/BaseChargeTime", -3),
         "field \"BaseChargeTime\": is -3.0; the charge interval must be above 0 seconds"},
        {"zero charge interval", with("/BaseChargeTime", 0), "field \"BaseChargeTime\": is 0.0;"},
        {"zero tap interval", with("/ClickChargeTime", 0), "field \"ClickChargeTime\": is 0.0;"},
        {"zero tap floor", with("/MinimumClickChargeTime", 0), "field \"MinimumClickChargeTime\": is 0.0;"},
        {"reward window inside out", with("/OfflineEarnings", {{"MinSeconds", 600}, {"MaxSeconds", 60}}),
         "field \"OfflineEarnings.MinSeconds\": is 600, above MaxSeconds (60)"},
        {"location ends out of order", with("/LastCollectionCarLevel", {0, 0}),
         "field \"LastCollectionCarLevel[1]\": is 0, not above the location before it (0)"},
        {"key twice", R"({"MaxLevel": 1, "MaxLevel": 2})", "field \"MaxLevel\": appears twice in one object"},
        {"no athlete level", with("/MaxLevel", 0), "field \"MaxLevel\": expected a whole number from 1"},
        {"athlete types short of MaxLevel", with("/MaxLevel", 2),
         "field \"Generators\": has 1 entries, but MaxLevel is 2: one athlete type is needed per level"},
        {"no car level", with("/DevicesTemplates", json::array()),
         "field \"DevicesTemplates\": needs at least one car template"},
        {"car table short", with("/DevicesTemplates/1", "car_1"),
         "field \"Devices\": has 1 entries, but DevicesTemplates has 2: one is needed per car level"},
        {"reveal table short", with("/ClearDevices", json::array()),
         "field \"ClearDevices\": has 0 entries, but DevicesTemplates has 1"},
        {"shelf names short", with("/CollectionsNames", json::array()),
         "field \"CollectionsNames\": has 0 entries, but the 1 car levels fill 1 shelves of 5"},
        {"no location name", with("/LocationsNames", json::array()),
         "field \"LocationsNames\": has 0 entries, but LastCollectionCarLevel has 1: one name is needed per location"},
        {"blank location name", with("/LocationsNames/0", "  "),
         "field \"LocationsNames[0]\": is blank"},
        {"no location", with("/LastCollectionCarLevel", json::array()),
         "field \"LastCollectionCarLevel\": needs at least one entry"},
        {"location past the cars", with("/LastCollectionCarLevel/1", 1),
         "field \"LastCollectionCarLevel[1]\": is 1, but the car levels run from 0 to 0"},
        {"a sign without a price", with("/LinePrices", {900}),
         "field \"LinePrices\": has 1 entries, but the board has 2 locked lines: one price is needed per sign"},
        {"a sign price with a fraction", with("/LinePrices", {900, 0.5}),
         "field \"LinePrices[1]\": expected a whole number >= 0, got 0.5"},
        {"number past the double range", "{\n  \"BaseChargeTime\": 1e999\n}",
         "not valid JSON at line 2, column 21: number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        try {
            // Only GameDataError is caught below. A JSON library exception that got through
            // unconverted would end the test instead of being checked.
            content::ParseGameData(c.text, "broken.json");
            // Records the failure and goes on, so one wrongly accepted file does not hide the
            // remaining cases.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const content::GameDataError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 makes this a starts-with test. Expected texts
            // may therefore stop early, as for the syntax error, where the JSON library's own
            // wording follows.
            EXPECT_EQ(message.rfind(std::string("broken.json: ") + c.message, 0), 0u)
                << c.what << ": " << message;
            // Covers the whole message, including the tail that the prefix check does not look at.
            EXPECT_EQ(message.find('\n'), std::string::npos) << c.what;
        }
    }
}

TEST_F(ConfigTest, TemplateNamesAreCheckedOnceContentIsRegistered) {
    // Parsing alone does not look template names up, which is why an unknown name is only found by
    // the separate validation below.
    auto g = content::ParseGameData(Playable().dump(), "designer.json");
    auto tiny = [](engine::Scene& s, engine::SceneObject* p) -> engine::SceneObject& {
        return s.CreateObject("x", p);
    };
    // The game's own car and model stand where this binary carries content; a stand-in only
    // where it does not, so later tests in the process still build the real ones.
    for (const char* name : {"car_0", "model_0"})
        if (!engine::Templates::Has(name)) engine::Templates::Register(name, tiny);
    EXPECT_NO_THROW(content::ValidateGameDataTemplates(*g, "designer.json"));

    // Changed after parsing, in one table only, so the error has to name this table and this
    // index.
    g->ClearDevices[0] = "model_9";
    try {
        content::ValidateGameDataTemplates(*g, "designer.json");
        ADD_FAILURE() << "accepted an unknown template";
    } catch (const content::GameDataError& e) {
        EXPECT_STREQ(e.what(), "designer.json: field \"ClearDevices[0]\": unknown template \"model_9\"");
    }
}

// The tables are read by the types the game's templates carry, so they must cover those
// too: an athlete of every level a board may hold earns from its own entry, a car reads
// its own Devices entry, and merges never reach a level without a template.
TEST_F(ConfigTest, TablesMustCoverWhatTheGamesTemplatesRead) {
    // Like the helper in the bad-files test, but it starts from Playable and returns the json
    // itself; the loop below turns it into text.
    auto with = [](const char* pointer, json value) {
        json j = Playable();
        j[json::json_pointer(pointer)] = std::move(value);
        return j;
    };
    // n is the number of entries kept, not removed, and must not exceed the table's length.
    // Keeping 3 Generators still satisfies the parser because Playable's MaxLevel is 1.
    auto shortOf = [](const char* field, size_t n) {
        json j = Playable();
        j[field].erase(j[field].begin() + std::ptrdiff_t(n), j[field].end());
        return j;
    };
    // The counts come from the catalogues, so the messages follow a level or location added.
    const std::string levels = std::to_string(content::kAthleteLevels);
    const std::string locations = std::to_string(content::kLocations);
    // Serves as both the count of Devices entries and the first index past them. With 3 locations,
    // the entries would be 0 to 2 and car_3 would read entry 3.
    const std::string pastCars = std::to_string(content::kLocations);  // Playable has one car per location
    struct Case {
        const char* what;
        json config;
        std::optional<std::string> message;  // none: loads
    } cases[] = {
        {"every table covered", Playable(), std::nullopt},
        {"MaxLevel past the athletes' templates", OneLevelTooMany(),
         "field \"MaxLevel\": is " + std::to_string(content::kAthleteLevels + 1) +
             ", but athletes have templates for levels 1 to " + levels},
        {"income short of the athletes' levels", shortOf("Generators", 3),
         "field \"Generators\": has 3 entries, but athletes come in " + levels + " levels: one is needed per level"},
        {"a car past the Devices table",
         with("/DevicesTemplates/0", content::CarTemplate(content::kLocations)),
         "field \"Devices\": has " + pastCars + " entries, but DevicesTemplates[0] (\"car_" + pastCars +
             "\") reads entry " + pastCars},
        {"locations short", shortOf("LastCollectionCarLevel", 2),
         "field \"LastCollectionCarLevel\": has 2 entries, but there are " + locations +
             " locations: one is needed per location"},
    };
    for (const Case& c : cases) {
        // Stands outside the try block because every configuration here must get through the
        // parser. An error at this point fails the test instead of passing for the template error.
        auto g = content::ParseGameData(c.config.dump(), "designer.json");
        try {
            content::ValidateGameDataTemplates(*g, "designer.json");
            // Reached only when nothing was thrown, which is right only for the case without a
            // message.
            EXPECT_FALSE(c.message) << c.what << ": loaded";
        } catch (const content::GameDataError& e) {
            // An ASSERT, since the next line dereferences the optional. An unexpected error
            // therefore ends the test with its text shown.
            ASSERT_TRUE(c.message) << c.what << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), "designer.json: " + *c.message) << c.what;
        }
    }
}

TEST_F(ConfigTest, AFileThatCannotBeReadSaysSo) {
    try {
        content::LoadGameDataFile("/nonexistent/designer.json");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const content::GameDataError& e) {
        // The part after the second colon is the system's own text for a missing file, so the
        // loader has to pass on the reason the open failed.
        EXPECT_EQ(std::string(e.what()),
                  "/nonexistent/designer.json: cannot be read: No such file or directory");
    }
    try {
        // On Linux a folder can be opened for reading and only the read itself fails, so this
        // needs a message apart from the missing file's.
        content::LoadGameDataFile(::testing::TempDir());
        ADD_FAILURE() << "loaded a folder";
    } catch (const content::GameDataError& e) {
        EXPECT_EQ(std::string(e.what()), ::testing::TempDir() + ": cannot be read: it is a folder");
    }
    std::string path = ::testing::TempDir() + "economy_config_designer.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line loads it.
    std::ofstream(path) << Minimal().dump(2);
    EXPECT_EQ(content::LoadGameDataFile(path)->Devices.at(0).Income, 10u);
    std::remove(path.c_str());
}

// The shipped configuration with one value changed.
std::string ShippedWith(const char* pointer, json value) {
    // If the file cannot be opened, the stream yields nothing and json::parse throws, so a wrong
    // source path fails the test.
    std::ifstream in(std::string(VOLTMERGE_SOURCE_DIR) + "/content/gamedata.json");
    json j = json::parse(in);
    j[json::json_pointer(pointer)] = std::move(value);
    return j.dump(2);
}

// What a designer sees: the game refuses to start, with the one line and status 1.
TEST_F(ConfigTest, TheGameWillNotStartOnABrokenDesignerFile) {
    const std::string dir = ::testing::TempDir();
    const std::string config = dir + "broken.json", script = dir + "economy_empty_script.txt";
    // Creates the script as an empty file, so that a missing script cannot be the reason the game
    // stops.
    std::ofstream(script) << "";
    // The first text also leaves out tables the loader requires, yet the expected line names the
    // negative Capacity: a run reports one problem, and a bad value comes before a missing table.
    const struct {
        std::string text;
        std::string line;  // after the file's name
    } cases[] = {
        {"{\n  \"MaxLevel\": 6,\n  \"Devices\": [{\"Capacity\": -5}]\n}\n",
         ": field \"Devices[0].Capacity\": expected a whole number >= 0, got -5\n"},
        // Past the double's range the JSON reader fails in another way than for bad syntax.
        {"{\"BaseChargeTime\": 1e999}", ": not valid JSON at line 1, column 20: number overflow parsing '1e999'\n"},
        {OneLevelTooMany().dump(), ": field \"MaxLevel\": is " + std::to_string(content::kAthleteLevels + 1) +
                                       ", but athletes have templates for levels 1 to " +
                                       std::to_string(content::kAthleteLevels) + "\n"},
        {ShippedWith("/Devices/1/CarLevelUpgradeCount", 0),
         ": field \"Devices[1].CarLevelUpgradeCount\": is 0; at least 1 full car must raise the car level\n"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, and the stream closes with the statement, so the
        // game started below reads the complete new text.
        std::ofstream(config) << c.text;
        // popen reads only standard output. Joining standard error to it lets the checks below see
        // everything the game prints.
        const std::string command = std::string(VOLTMERGE_BINARY) + " --headless --script " + script +
                                    " --config " + config + " --data-dir " + dir + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
        // Called once the output has been read to its end. It waits for the game to finish and
        // returns a wait status, not the plain exit code.
        int status = pclose(pipe);
        // An exit code of 1 appears as 256 in the raw status on Linux, hence the macros. WIFEXITED
        // also rejects a game killed by a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << " for " << c.text;
        // A search, not an equality test, so text in front of the file's name on the same line is
        // accepted.
        EXPECT_NE(output.find(config + c.line), std::string::npos) << output;
        // The expected line already ends in the one newline allowed, so any further line on either
        // stream fails the case.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
    std::remove(config.c_str());
    std::remove(script.c_str());
}

}  // namespace
