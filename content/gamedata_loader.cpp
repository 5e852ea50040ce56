/*
 * Turns JSON text into a GameData that has passed its checks, or throws a GameDataError whose one
 * line names the file and the problem. LoadGameDataFile reads the bytes and hands them to
 * ParseGameData, which parses them while noting repeated keys, then fills the structure through
 * Reader and member tables that pair a key with the code storing it. The order matters: reading
 * settles kinds and ranges, then presence, table lengths and sensible values are checked, each
 * step leaning on the earlier ones. Reader carries the file name and each value's path, such as
 * Devices[2].Capacity, so that any step can say where it failed.
 */
#include "content/gamedata_loader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "content/templates.h"

namespace content {
namespace {

using nlohmann::json;

// Car levels sit on collection shelves of this many places each.
constexpr size_t kCarsPerShelf = 5;

// A short, single-line picture of a value for messages.
std::string Describe(const json& v) {
    // Containers are named by kind only, since dumping one could put a whole table into the
    // message.
    switch (v.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::null:
            return "null";
        default:
            break;
    }
    // Dumping escapes line breaks inside strings, which keeps the message on one line.
    std::string s = v.dump();
    // A dump over 40 characters is cut to 37 plus three dots, so the result is at most 40.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Letters to insert, delete, replace or swap with a neighbour to turn `a` into `b`.
size_t EditDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the distance between the first i letters of a and the first j letters of b. The
    // first column is i deletions down to nothing, the first row j insertions from nothing.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of deleting a letter, inserting one, or replacing one; the comparison
            // adds 0 when the letters already match and 1 otherwise.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Two swapped neighbours cost 1 instead of two replacements, so "Devcies" is 1 away
            // from "Devices". The bounds on i and j come first because the step looks two rows and
            // two columns back.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// Reads JSON into GameData, remembering where it is so a failure can name the field.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // Being noreturn lets the readers below end in a call to it without returning a value.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw GameDataError(file_ + ": field \"" + field + "\": " + problem);
    }

    uint64_t U64(const json& v, const std::string& field) const {
        // The parser stores a whole literal without a minus sign as unsigned, so the full 64-bit
        // range passes here. A negative number, or one written with a fraction such as 5.0, goes
        // on to the failure.
        if (v.is_number_unsigned()) return v.get<uint64_t>();
        if (v.is_number_integer()) Fail(field, "expected a whole number >= 0, got " + Describe(v));
        Fail(field, "expected a whole number >= 0, got " + Describe(v));
    }
    // Reads a whole number from min to 2147483647. The minimum is 64 bits wide so it compares
    // directly with the value before that is narrowed; callers raise it to 0 or 1 where a smaller
    // number makes no sense.
    int32_t I32(const json& v, const std::string& field,
                int64_t min = std::numeric_limits<int32_t>::min()) const {
        if (v.is_number_integer()) {
            // Unsigned values above the int64 range are out of range for us either way.
            if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
                Fail(field, "expected a whole number from " + std::to_string(min) + " to 2147483647, got " +
                                Describe(v));
            // Cannot wrap: unsigned values too large for 32 bits were refused just above, and the
            // remaining ones were stored as int64 already.
            int64_t i = v.get<int64_t>();
            if (i >= min && i <= std::numeric_limits<int32_t>::max()) return int32_t(i);
            Fail(field, "expected a whole number from " + std::to_string(min) + " to 2147483647, got " +
                            Describe(v));
        }
        Fail(field, "expected a whole number, got " + Describe(v));
    }
    // Whole numbers are accepted too, so a designer may write 2 for 2.0.
    double F64(const json& v, const std::string& field) const {
        if (!v.is_number()) Fail(field, "expected a number, got " + Describe(v));
        double d = v.get<double>();
        if (!std::isfinite(d)) Fail(field, "expected a finite number, got " + Describe(v));
        return d;
    }
    float F32(const json& v, const std::string& field) const {
        // The range is tested while the value is still a double, because converting one beyond the
        // float range is undefined. Values inside it are rounded to the nearest float precision.
        double d = F64(v, field);
        if (std::fabs(d) > double(std::numeric_limits<float>::max()))
            Fail(field, "expected a number within the 32-bit float range, got " + Describe(v));
        return float(d);
    }
    bool Bool(const json& v, const std::string& field) const {
        if (!v.is_boolean()) Fail(field, "expected true or false, got " + Describe(v));
        return v.get<bool>();
    }
    std::string Str(const json& v, const std::string& field) const {
        if (!v.is_string()) Fail(field, "expected a string, got " + Describe(v));
        return v.get<std::string>();
    }
    // Exactly four numbers are needed, so leaving out alpha is an error. A bad component is named
    // by its index, for example UIColor[2] for blue.
    engine::Color Colour(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() != 4)
            Fail(field, "expected a colour as [R, G, B, A], got " + Describe(v));
        float c[4];
        for (size_t i = 0; i < 4; ++i) c[i] = F32(v[i], field + "[" + std::to_string(i) + "]");
        return {c[0], c[1], c[2], c[3]};
    }
    // Each element is read by readOne, which also gets the element's own path. For Devices[2] that
    // path is then extended by Object to Devices[2].Capacity. An empty array is accepted here;
    // where entries are needed, CheckTables refuses it.
    template <class T, class ReadOne>
    std::vector<T> Array(const json& v, const std::string& field, ReadOne readOne) const {
        if (!v.is_array()) Fail(field, "expected an array, got " + Describe(v));
        std::vector<T> out;
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(readOne(v[i], field + "[" + std::to_string(i) + "]"));
        return out;
    }

    // An object whose members are read by name; a member we do not know is an error (a
    // misspelt field would otherwise be ignored without a word).
    using Member = std::pair<const char*, std::function<void(const json&, const std::string&)>>;
    // Walks the members found in the JSON, not the known ones, so a known member that is absent
    // leaves its target at its initial value. nlohmann's default object is sorted by key, so with
    // several mistakes the first one reported follows key order, not the order in the file.
    void Object(const json& v, const std::string& field, const std::vector<Member>& members) const {
        if (!v.is_object()) {
            // An empty field name stands for the root, which has no name to quote, so this message
            // leaves the field part out.
            if (field.empty())
                throw GameDataError(file_ + ": expected a JSON object at the top, got " + Describe(v));
            Fail(field, "expected an object, got " + Describe(v));
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string path = field.empty() ? it.key() : field + "." + it.key();
            bool known = false;
            for (const Member& m : members)
                if (it.key() == m.first) {
                    // The stored function gets the full path, so nested readers can extend it
                    // further.
                    m.second(it.value(), path);
                    known = true;
                    break;
                }
            if (!known) Fail(path, "unknown field" + Suggestion(it.key(), members));
        }
    }

    // The known field nearest to a misspelt one, as "; did you mean ...?" (or nothing when
    // none is close enough to be the one meant).
    static std::string Suggestion(const std::string& key, const std::vector<Member>& members) {
        const char* best = nullptr;
        // One more than the largest distance accepted, since the comparison below is strict. A key
        // of 8 letters allows 2 edits (8 / 3 is 2), one of 12 letters allows 4. On a tie the
        // member listed first wins.
        size_t bestDistance = std::max<size_t>(2, key.size() / 3) + 1;
        for (const Member& m : members) {
            // Both sides are lowered so that wrong capitals cost nothing: "maxlevel" is at
            // distance 0 from "MaxLevel" and gets the suggestion, though the key match in Object
            // stays case-sensitive.
            const size_t d = EditDistance(Lower(key), Lower(m.first));
            if (d < bestDistance) {
                bestDistance = d;
                best = m.first;
            }
        }
        return best ? std::string("; did you mean \"") + best + "\"?" : std::string();
    }

private:
    // Held by reference, so the string given to the constructor must outlive the Reader.
    // ParseGameData passes its own parameter, which does.
    const std::string& file_;
};

// The lambdas write into the local d by reference. That holds because Object calls them before it
// returns and its member list lives no longer than the call.
GameData::GeneratorDescription ReadGenerator(const Reader& r, const json& v, const std::string& field) {
    GameData::GeneratorDescription d;
    r.Object(
        v, field,
        {{"GeneratorLevel", [&](const json& x, const std::string& f) { d.GeneratorLevel = r.I32(x, f); }},
         {"EnergyGenerate", [&](const json& x, const std::string& f) { d.EnergyGenerate = r.F64(x, f); }},
         {"MoneyGenerate", [&](const json& x, const std::string& f) { d.MoneyGenerate = r.U64(x, f); }}});
    return d;
}

// Capacity is the one member of a device that must be written out. Its absence is tested only on
// an object, so an entry of another kind falls through to Object, which reports the wrong kind
// instead of a missing field.
GameData::DeviceDescription ReadDevice(const Reader& r, const json& v, const std::string& field) {
    GameData::DeviceDescription d;
    // Its initial 0 would be a car full before it is charged.
    if (v.is_object() && !v.contains("Capacity"))
        r.Fail(field + ".Capacity", "is missing; add the charge at which the car is full (a whole number above 0)");
    r.Object(v, field,
             {{"Capacity", [&](const json& x, const std::string& f) { d.Capacity = r.U64(x, f); }},
              {"TransitionDuration",
               [&](const json& x, const std::string& f) { d.TransitionDuration = r.F32(x, f); }},
              {"Income", [&](const json& x, const std::string& f) { d.Income = r.U64(x, f); }},
              {"Money", [&](const json& x, const std::string& f) { d.Money = r.U64(x, f); }},
              {"CarLevelUpgradeCount",
               [&](const json& x, const std::string& f) { d.CarLevelUpgradeCount = r.I32(x, f); }}});
    return d;
}

GameData::ChargerDescription ReadCharger(const Reader& r, const json& v, const std::string& field) {
    GameData::ChargerDescription d;
    r.Object(v, field, {{"ProfitPerChargeUnit", [&](const json& x, const std::string& f) {
                             d.ProfitPerChargeUnit = r.F64(x, f);
                         }}});
    return d;
}

// The tables every configuration must give: nothing sensible stands in for them.
constexpr std::pair<const char*, const char*> kRequiredTables[] = {
    {"DevicesTemplates", "the car template of each car level, from level 0"},
    {"Devices", "the capacity, charge step and quota of each car level"},
    {"AnimationsDevices", "the shelf model of each car level"},
    {"ClearDevices", "the reveal model of each car level"},
    {"CollectionsNames", "the name of each collection shelf"},
    {"LocationsNames", "the name of each location, as it greets the player"},
    {"LastCollectionCarLevel", "the last car level of each location"},
    {"Generators", "the output of each athlete level"},
};

// After reading, so that a value of the wrong kind is named first wherever it stands.
void CheckRequired(const Reader& r, const json& root) {
    // Only presence is tested: an empty array passes here and is caught by the length checks in
    // CheckTables. ReadFields has already made sure that root is an object, so looking up names in
    // it is meaningful.
    for (const auto& [key, what] : kRequiredTables)
        if (!root.contains(key)) r.Fail(key, std::string("is missing; add an array with ") + what);
}

// Lists each top-level key next to the code that stores it. To add a setting, add its entry here,
// or the key is refused as unknown. Ranges that depend on a single value are given here as
// minimums; rules between fields wait for CheckTables and CheckValues, because the fields arrive
// one at a time.
void ReadFields(const Reader& r, const json& root, GameData& g) {
    using F = const std::string&;
    using J = const json&;
    auto strings = [&](J x, F f) {
        return r.Array<std::string>(x, f, [&](J e, F p) { return r.Str(e, p); });
    };
    r.Object(
        root, "",
        {
            {"initialMoneyAmount", [&](J x, F f) { g.initialMoneyAmount = r.U64(x, f); }},
            {"initialGeneratorSpawnPrice", [&](J x, F f) { g.initialGeneratorSpawnPrice = r.U64(x, f); }},
            {"bonusLevel", [&](J x, F f) { g.bonusLevel = r.I32(x, f); }},
            {"useBonusLevel", [&](J x, F f) { g.useBonusLevel = r.Bool(x, f); }},
            {"MaxLevel", [&](J x, F f) { g.MaxLevel = r.I32(x, f, 1); }},
            {"BaseChargeTime", [&](J x, F f) { g.BaseChargeTime = r.F32(x, f); }},
            {"ClickChargeTime", [&](J x, F f) { g.ClickChargeTime = r.F32(x, f); }},
            {"MinimumClickChargeTime", [&](J x, F f) { g.MinimumClickChargeTime = r.F32(x, f); }},
            {"WiresSphearSpeed", [&](J x, F f) { g.WiresSphearSpeed = r.F32(x, f); }},
            {"useCameraAngles", [&](J x, F f) { g.useCameraAngles = r.Bool(x, f); }},
            {"DisableTutorial", [&](J x, F f) { g.DisableTutorial = r.Bool(x, f); }},
            {"debugGiveAll", [&](J x, F f) { g.debugGiveAll = r.Bool(x, f); }},
            {"showPromoCursor", [&](J x, F f) { g.showPromoCursor = r.Bool(x, f); }},
            {"showPromoHand", [&](J x, F f) { g.showPromoHand = r.Bool(x, f); }},
            {"SkipTutorial", [&](J x, F f) { g.SkipTutorial = r.Bool(x, f); }},
            {"UIColor", [&](J x, F f) { g.UIColor = r.Colour(x, f); }},
            {"loadTime", [&](J x, F f) { g.loadTime = r.F32(x, f); }},
            {"CollectionsNames", [&](J x, F f) { g.CollectionsNames = strings(x, f); }},
            {"LocationsNames", [&](J x, F f) { g.LocationsNames = strings(x, f); }},
            {"DevicesTemplates", [&](J x, F f) { g.DevicesTemplates = strings(x, f); }},
            {"AnimationsDevices", [&](J x, F f) { g.AnimationsDevices = strings(x, f); }},
            {"ClearDevices", [&](J x, F f) { g.ClearDevices = strings(x, f); }},
            {"LastCollectionCarLevel",
             [&](J x, F f) {
                 // The minimum of 0 matters later: CheckTables casts these levels to size_t, where
                 // a negative one would turn into a huge number.
                 g.LastCollectionCarLevel = r.Array<int32_t>(x, f, [&](J e, F p) { return r.I32(e, p, 0); });
             }},
            {"Generators",
             [&](J x, F f) {
                 g.Generators = r.Array<GameData::GeneratorDescription>(
                     x, f, [&](J e, F p) { return ReadGenerator(r, e, p); });
             }},
            {"Devices",
             [&](J x, F f) {
                 g.Devices = r.Array<GameData::DeviceDescription>(
                     x, f, [&](J e, F p) { return ReadDevice(r, e, p); });
             }},
            {"Chargers",
             [&](J x, F f) {
                 g.Chargers = r.Array<GameData::ChargerDescription>(
                     x, f, [&](J e, F p) { return ReadCharger(r, e, p); });
             }},
            {"Money",
             [&](J x, F f) {
                 // A nested object gets its own member list, so a misspelt key inside it is named
                 // with its path and compared only with the members of this object.
                 r.Object(
                     x, f,
                     {{"initialMoneyMultiplier",
                       [&](J y, F p) { g.Money.initialMoneyMultiplier = r.F32(y, p); }},
                      {"MoneyMultiplierCount", [&](J y, F p) { g.Money.MoneyMultiplierCount = r.F32(y, p); }},
                      {"initialMoneyUpgradePrice",
                       [&](J y, F p) { g.Money.initialMoneyUpgradePrice = r.U64(y, p); }}});
             }},
            {"Speed",
             [&](J x, F f) {
                 r.Object(x, f,
                          {{"TimeCount", [&](J y, F p) { g.Speed.TimeCount = r.F32(y, p); }},
                           {"initialTimeUpgradePrice",
                            [&](J y, F p) { g.Speed.initialTimeUpgradePrice = r.U64(y, p); }}});
             }},
            {"LinePrices",
             [&](J x, F f) { g.LinePrices = r.Array<uint64_t>(x, f, [&](J e, F p) { return r.U64(e, p); }); }},
            {"OfflineEarnings",
             [&](J x, F f) {
                 // Both limits are read as 0 or more; their order against each other is checked in
                 // CheckValues, once both are known.
                 r.Object(x, f,
                          {{"MinSeconds", [&](J y, F p) { g.OfflineEarnings.MinSeconds = r.I32(y, p, 0); }},
                           {"MaxSeconds", [&](J y, F p) { g.OfflineEarnings.MaxSeconds = r.I32(y, p, 0); }}});
             }},
        });
}

// The tables are read by index without checks during play, so their lengths must hold
// together: one entry per car level in each car table, one athlete type per level, one
// name per shelf, and location ends that are real car levels.
void CheckTables(const Reader& r, const GameData& g) {
    // DevicesTemplates sets the number of car levels, and the other car tables are measured
    // against it.
    const size_t carLevels = g.DevicesTemplates.size();
    // Stands before the other checks, so the carLevels - 1 in the message further down cannot wrap
    // below zero.
    if (carLevels == 0) r.Fail("DevicesTemplates", "needs at least one car template (car level 0)");
    // Too few entries fail, extra ones pass: with 12 templates, 11 Devices are refused and 13 are
    // accepted.
    auto perCarLevel = [&](const char* field, size_t count) {
        if (count < carLevels)
            r.Fail(field, "has " + std::to_string(count) + " entries, but DevicesTemplates has " +
                              std::to_string(carLevels) + ": one is needed per car level");
    };
    perCarLevel("Devices", g.Devices.size());
    perCarLevel("AnimationsDevices", g.AnimationsDevices.size());
    perCarLevel("ClearDevices", g.ClearDevices.size());

    // The cast is sound for a MaxLevel from the file, because it was read with a minimum of 1.
    if (g.Generators.size() < size_t(g.MaxLevel))
        r.Fail("Generators", "has " + std::to_string(g.Generators.size()) + " entries, but MaxLevel is " +
                                 std::to_string(g.MaxLevel) + ": one athlete type is needed per level");

    // Rounds up so that a partly filled shelf still counts: 11 car levels give (11 + 4) / 5 = 3
    // shelves, while 10 give 14 / 5 = 2.
    const size_t shelves = (carLevels + kCarsPerShelf - 1) / kCarsPerShelf;
    if (g.CollectionsNames.size() < shelves)
        r.Fail("CollectionsNames", "has " + std::to_string(g.CollectionsNames.size()) + " entries, but the " +
                                       std::to_string(carLevels) + " car levels fill " +
                                       std::to_string(shelves) + " shelves of " +
                                       std::to_string(kCarsPerShelf) + ": one name is needed per shelf");

    // LinePrices is not a required table, so when it is left out this measures its initial value.
    if (g.LinePrices.size() < size_t(kLines - 1))
        r.Fail("LinePrices", "has " + std::to_string(g.LinePrices.size()) + " entries, but the board has " +
                                 std::to_string(kLines - 1) + " locked lines: one price is needed per sign");

    if (g.LastCollectionCarLevel.empty())
        r.Fail("LastCollectionCarLevel", "needs at least one entry (the last car level of location 0)");
    // Entries must be existing car levels and rise strictly. With 12 car levels, 4, 9, 11 passes,
    // 4, 9, 12 fails on the range, and 4, 9, 9 fails at index 2 for not rising.
    for (size_t i = 0; i < g.LastCollectionCarLevel.size(); ++i) {
        const std::string field = "LastCollectionCarLevel[" + std::to_string(i) + "]";
        const int32_t last = g.LastCollectionCarLevel[i];
        if (size_t(last) >= carLevels)
            r.Fail(field, "is " + std::to_string(last) + ", but the car levels run from 0 to " +
                              std::to_string(carLevels - 1) + "; use one of them or add car levels");
        // Car levels only rise: a location that ends at or before the one before it is never left.
        if (i > 0 && last <= g.LastCollectionCarLevel[i - 1])
            r.Fail(field, "is " + std::to_string(last) + ", not above the location before it (" +
                              std::to_string(g.LastCollectionCarLevel[i - 1]) +
                              "); each location must end on a later car level");
    }

    const size_t locations = g.LastCollectionCarLevel.size();
    if (g.LocationsNames.size() < locations)
        r.Fail("LocationsNames", "has " + std::to_string(g.LocationsNames.size()) + " entries, but LastCollectionCarLevel has " +
                                     std::to_string(locations) + ": one name is needed per location");
    // Goes over every name, including those beyond the number of locations. An empty name fails as
    // well, since it too has no character other than a space.
    for (size_t i = 0; i < g.LocationsNames.size(); ++i)
        if (g.LocationsNames[i].find_first_not_of(' ') == std::string::npos)
            r.Fail("LocationsNames[" + std::to_string(i) + "]", "is blank; a location greets the player with its name");
}

// Values the game would read without complaint but that no designer can mean: a tick that
// fires every frame, a car full at once or never levelled up, a reward window inside out.
void CheckValues(const Reader& r, const GameData& g) {
    // Written as not above 0 instead of at most 0, so that a NaN would be refused as well.
    auto positive = [&](const char* field, float v, const char* what) {
        if (!(v > 0))
            r.Fail(field, "is " + Describe(json(v)) + "; " + what + " must be above 0 seconds");
    };
    positive("BaseChargeTime", g.BaseChargeTime, "the charge interval");
    positive("ClickChargeTime", g.ClickChargeTime, "the tap charge interval");
    positive("MinimumClickChargeTime", g.MinimumClickChargeTime, "the floor of the tap charge interval");
    for (size_t i = 0; i < g.Devices.size(); ++i) {
        const std::string at = "Devices[" + std::to_string(i) + "].";
        // Reached for a Capacity written as 0; a missing one was already refused in ReadDevice.
        if (g.Devices[i].Capacity == 0)
            r.Fail(at + "Capacity", "is 0; a car needs a capacity above 0 (the charge at which it is full)");
        // The count is read without a minimum, so negative values arrive here together with 0.
        if (g.Devices[i].CarLevelUpgradeCount < 1)
            r.Fail(at + "CarLevelUpgradeCount",
                   "is " + std::to_string(g.Devices[i].CarLevelUpgradeCount) +
                       "; at least 1 full car must raise the car level");
    }
    // Equal limits are allowed. If the file gives only one of the two, it is compared with the
    // initial value of the other.
    if (g.OfflineEarnings.MinSeconds > g.OfflineEarnings.MaxSeconds)
        r.Fail("OfflineEarnings.MinSeconds", "is " + std::to_string(g.OfflineEarnings.MinSeconds) +
                                                 ", above MaxSeconds (" +
                                                 std::to_string(g.OfflineEarnings.MaxSeconds) +
                                                 "); the shortest paid absence cannot be longer than the longest");
}

// Parse errors name a line and column, which designers can find in their editor.
std::string LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A parser message can quote text from the file; replacing line breaks keeps the promise of a
// one-line error.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// " at line L, column C" of the first 'quoted' token of `what` in `text`, or nothing.
std::string QuotedPosition(std::string_view text, const std::string& what) {
    // When there is no opening quote, close becomes npos too, so one test below covers a missing
    // opening and a missing closing quote.
    size_t open = what.find('\''), close = open == std::string::npos ? open : what.find('\'', open + 1);
    // An empty token is refused because searching for it would match at offset 0 and name a
    // position that means nothing.
    if (close == std::string::npos || close == open + 1) return "";
    size_t at = text.find(std::string_view(what).substr(open + 1, close - open - 1));
    return at == std::string_view::npos ? "" : " at " + LineAndColumn(text, at);
}

// nlohmann's message without its "[json.exception...] " tag and "parse error at ...: " preamble.
std::string ParseProblem(const std::string& what) {
    std::string s = what;
    if (!s.empty() && s[0] == '[' && s.find("] ") != std::string::npos) s = s.substr(s.find("] ") + 2);
    if (s.rfind("parse error", 0) == 0 && s.find(": ") != std::string::npos) s = s.substr(s.find(": ") + 2);
    return OneLine(s);
}

}  // namespace

// The result is handed out only after every check has passed; a failure at any step throws and
// frees the partly filled GameData. A syntax error is reported before a repeated key, and a
// repeated key before any problem with a field.
std::shared_ptr<GameData> ParseGameData(std::string_view text, const std::string& fileName) {
    Reader reader(fileName);
    // A key written twice would silently keep only the last value: refuse it instead.
    std::vector<std::set<std::string>> keysSeen;
    std::string duplicate;
    // Keeps one set of keys for each object still open, as a stack. The same key may therefore
    // appear in every entry of Devices, while a second one inside a single entry is caught.
    json::parser_callback_t noteKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            keysSeen.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!keysSeen.empty()) keysSeen.pop_back();
        } else if (event == json::parse_event_t::key && !keysSeen.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // Only the first repeated key is remembered. It is reported after parsing, by its bare
            // name, since the path to it is not tracked here.
            if (!keysSeen.back().insert(key).second && duplicate.empty()) duplicate = key;
        }
        // Returning false would make the parser discard the value.
        return true;
    };
    json root;
    try {
        root = json::parse(text.begin(), text.end(), noteKeys);
    } catch (const json::parse_error& e) {
        // The exception counts bytes from 1, with 0 when it has no position, while LineAndColumn
        // counts from 0. This handler must stand before the one for json::exception, the base
        // class, which would otherwise catch parse errors too.
        throw GameDataError(fileName + ": not valid JSON at " + LineAndColumn(text, e.byte ? e.byte - 1 : 0) +
                            ": " + ParseProblem(e.what()));
    } catch (const json::exception& e) {
        // A number past the double's range fails as "out of range", with no position; the
        // message quotes the number, which is found in the text.
        throw GameDataError(fileName + ": not valid JSON" + QuotedPosition(text, e.what()) + ": " +
                            ParseProblem(e.what()));
    }
    if (!duplicate.empty()) reader.Fail(duplicate, "appears twice in one object");

    auto data = std::make_shared<GameData>();
    // Must run first: it proves that root is an object and fills the values that the checks after
    // it compare.
    ReadFields(reader, root, *data);
    CheckRequired(reader, root);
    CheckTables(reader, *data);
    CheckValues(reader, *data);
    return data;
}

std::shared_ptr<GameData> LoadGameDataFile(const std::string& path) {
    // A folder opens as a stream on Linux and reads as nothing: say what it is.
    std::error_code ec;
    // The error_code form does not throw on a file system error. A path that does not exist yields
    // false and is reported by the failed open below.
    if (std::filesystem::is_directory(path, ec)) throw GameDataError(path + ": cannot be read: it is a folder");
    // Binary mode keeps the bytes as they are on disk, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GameDataError(path + ": cannot be read: " + std::strerror(errno));
    std::ostringstream buf;
    // An empty file gives empty text, which the parser then refuses as invalid JSON.
    buf << in.rdbuf();
    if (in.bad()) throw GameDataError(path + ": cannot be read: " + std::strerror(errno));
    // The temporary string lives until the call has returned, so the view into it stays valid
    // throughout parsing. The path doubles as the file name in messages.
    return ParseGameData(buf.str(), path);
}

}  // namespace content
