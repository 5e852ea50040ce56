/*
 * Converts a Run and the structs nested in it to JSON and back through functions the nlohmann
 * macros generate. Converting a Run pulls in the conversions of its parts by argument-dependent
 * lookup, so the macros must stay in the namespace of the types. A member missing from its list is
 * dropped without an error and comes back with its default.
 */
#include "app/sim/run_json.h"

namespace sim {

// A string that matches no pair here reads back as the first one, Greedy, without an error.
NLOHMANN_JSON_SERIALIZE_ENUM(Player, {{Player::Greedy, "greedy"}, {Player::Session, "session"}, {Player::Idle, "idle"}})
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Settings, minutes, step, tapsPerSecond, player, upgrades, seed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Milestone, time, kind, index, text)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Minute, minute, balance, earned, incomePerSecond, boardFill, athletes,
                                                seats, offlinePerHour, carLevel, location, idleShare, longestWait,
                                                merges)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Upgrade, time, kind, price, payback)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TimeSplit, playing, waitingForMoney, lineUnaffordable, boardFull, away,
                                                carCharging)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Engagement, from, to, idleShare, longestWait, boardFill, mergesPerMinute)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Run, settings, config, milestones, minutes, upgrades, engagement, windows,
                                                split,
                                                startBalance, firstPrice, firstPurchase, secondPurchase,
                                                firstMergePossible, firstFullCar, firstNewCarLevel,
                                                firstLocationChange, medianCarGap, purchases, merges, missedMerges,
                                                lines, cars, taps, topAthlete, scriptLines,
                                                skippedPresses, unplayableLines, pressedAthlete, endBalance, end,
                                                realSeconds)

nlohmann::json ToJson(const Run& run) { return run; }
// A key that is absent keeps the struct's default, so firstPurchase stays -1; a value of the wrong
// type throws.
Run RunFromJson(const nlohmann::json& j) { return j.get<Run>(); }

}  // namespace sim
