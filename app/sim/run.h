#pragma once
// One simulated play of the real game: what is asked (Settings) and what came of it (Run).
// Every time is game time in seconds from the launch, so a run repeats exactly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameData;

namespace sim {

// Who plays. Each touches the game only as a finger would.
enum class Player {
    // Buys whenever it can, merges every pair, opens a line when it can afford one and
    // nothing else, buys the cheaper upgrade on a full board, sends every car, claims every
    // reveal.
    Greedy,
    // A first session as a new player plays it: buys and merges, opens a line only once the
    // board is full, no upgrades unless asked.
    Session,
    // Looks in once a minute, does all there is to do, and puts the phone away again.
    Idle,
};
const char* PlayerName(Player p);
bool ParsePlayer(const std::string& name, Player& out);

struct Settings {
    double minutes = 45;
    float step = 1.0f / 60.0f;    // frame step, as the driver's --step
    double tapsPerSecond = 0;     // on the open ground, while there is nothing else to do
    Player player = Player::Greedy;
    int upgrades = -1;            // 1 buys upgrades, 0 never, -1 as the player does (not the session)
    uint64_t seed = 0;            // 0: the game's own seed
    bool BuysUpgrades() const { return upgrades < 0 ? player != Player::Session : upgrades == 1; }
};

// A moment worth a line: the first purchase, a car level, a location, a shelf...
struct Milestone {
    double time;
    std::string kind;  // "purchase", "merge", "car", "car level", "location", "shelf", "line"
    int index;         // which one: the car level reached, the location, the shelf, the line
    std::string text;  // what the designer reads
};

// The state of the game at the end of each game minute, and what that minute brought.
struct Minute {
    int minute = 0;
    uint64_t balance = 0;
    uint64_t earned = 0;           // all money earned up to here
    double incomePerSecond = 0;    // earned in this minute / 60
    double boardFill = 0;          // mean of athletes / open seats over the minute
    int athletes = 0, seats = 0;   // at the minute's end
    double offlinePerHour = 0;     // an hour away from the board as it stands now pays this
    int carLevel = 0, location = 0;
    double idleShare = 0;          // share of the minute's moments with nothing to do
    double longestWait = 0;        // longest stretch with nothing to do, ending in this minute
    int merges = 0;                // in this minute
};

struct Upgrade {
    double time;
    std::string kind;  // "income" or "speed"
    uint64_t price;
    // Seconds until what it adds to the income has paid its price back, at the board's
    // income when it was bought (-1: it adds nothing for this player, e.g. tap speed with
    // no taps).
    double payback;
};

// Where the time of the run went: each sampled moment falls in exactly one bucket.
struct TimeSplit {
    double playing = 0;           // something to do: a merge, a purchase, a car to send, a panel
    double waitingForMoney = 0;   // a free seat, but nothing affordable
    double lineUnaffordable = 0;  // board full, no merge, the next line too dear
    double boardFull = 0;         // board full, no merge, no line left to open
    double away = 0;              // screens between plays: a reveal, the collection, a transit
    double carCharging = 0;       // (across all buckets) a car on the pad taking charge
};

// How well a stretch of the run kept its player busy (the engagement targets' figures).
struct Engagement {
    double from = 0, to = 0;     // game seconds
    double idleShare = 0;        // share of the time with nothing to do, from minute 1 on
    double longestWait = 0;      // the longest unbroken wait with nothing to do touching it
    double boardFill = 0;        // mean athletes / open seats on screen, from minute 3 on
    double mergesPerMinute = 0;
};

struct Run {
    Settings settings;
    std::string config;        // the configuration's name (a file, a sweep's variant)
    std::vector<Milestone> milestones;
    std::vector<Minute> minutes;
    std::vector<Upgrade> upgrades;
    Engagement engagement;             // the whole run
    std::vector<Engagement> windows;   // each five minutes up to minute 45
    TimeSplit split;
    // The first session's moments (-1: did not happen).
    uint64_t startBalance = 0, firstPrice = 0;
    double firstPurchase = -1, secondPurchase = -1, firstMergePossible = -1, firstFullCar = -1,
           firstNewCarLevel = -1, firstLocationChange = -1;
    // Median gap between full cars of each car level, by level (-1: none full).
    std::vector<double> medianCarGap;
    int purchases = 0, merges = 0, missedMerges = 0, lines = 0, cars = 0, taps = 0, topAthlete = 0;
    // A replayed recording (--replay): its lines, the presses on an athlete that was not
    // there to press (skipped with the rest of their gesture), the lines that could not be
    // played, whether each press landed on an athlete, and the balance at the end.
    int scriptLines = 0, skippedPresses = 0, unplayableLines = 0;
    std::vector<bool> pressedAthlete;
    uint64_t endBalance = 0;
    double end = 0;            // game time played
    double realSeconds = 0;    // wall-clock time the run took
};

// The worst of the run's five-minute windows on each figure (the most time with nothing to
// do, the longest wait, the emptiest board, the fewest merges), which is what the targets
// hold to; the whole run's where it had no window.
Engagement Worst(const Run& run);

// Plays one run of `data` (named `configName` in what it reports). Throws std::runtime_error
// when the game cannot start.
Run Simulate(const Settings& settings, std::shared_ptr<GameData> data, const std::string& configName);

}  // namespace sim
