// The charge loop as a player drives it, through the headless driver: fill a car, send it
// off, get the next one, tap to charge faster, and buy both upgrades.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/gamedata_loader.h"
#include "game/economy/GameData.h"
#include "game/economy/MoneyService.h"
#include "run_game.h"

namespace {

using nlohmann::json;

// The configuration the binary runs on: the amounts below come from it, not from memory.
const GameData& Config() {
    static const std::shared_ptr<GameData> data = content::LoadEmbeddedGameData();
    return *data;
}

// What one charge tick pays for athletes of these levels at this multiplier: each athlete's
// income times the multiplier, truncated on its own.
uint64_t PaidPerTick(const std::vector<int>& levels, float multiplier) {
    uint64_t sum = 0;
    for (int level : levels)
        sum += uint64_t(double(Config().Generators[size_t(level - 1)].MoneyGenerate) * double(multiplier));
    return sum;
}

std::string ChargeText(uint64_t charge, uint64_t capacity) {
    return MoneyService::AmountToString(charge) + "/" + MoneyService::AmountToString(capacity);
}

// A point on the grass at the left edge: a tap there lands on nothing but the ground.
constexpr const char* kOpenGround = "15 450";

std::string Repeat(int n, const std::string& lines) {
    std::string s;
    for (int i = 0; i < n; ++i) s += lines;
    return s;
}

e2e::RunResult RunFresh(const std::string& script) {
    e2e::TempDir dir;
    // The first frame belongs to the loading screen, which takes every press.
    e2e::RunResult r = e2e::RunScript(dir, "frames 1\n" + script);
    EXPECT_EQ(r.status, 0) << r.err;
    return r;
}

// Times of the dumps at which the balance went up (a charge tick paid), with the amount.
struct Tick {
    double time;
    uint64_t paid;
};
std::vector<Tick> Ticks(const std::vector<json>& dumps) {
    std::vector<Tick> ticks;
    for (size_t i = 1; i < dumps.size(); ++i) {
        const uint64_t before = dumps[i - 1]["money"]["balance"], now = dumps[i]["money"]["balance"];
        if (now > before) ticks.push_back({dumps[i]["time"].get<double>(), now - before});
    }
    return ticks;
}

TEST(ChargeFlow, FirstFullCarGoesTheRevealWayAndTheNextOneIsSwapped) {
    const std::string script = "pref-int MoneyCount1 100000\n" + Repeat(4, "click BuyButton\n") +
                               "wait 0.2\ndump\n"
                               // 0: four athletes charging the first car
                               "wait 90\ndump\n"  // 1: full
                               "press-object ChargeControl\nrelease-object ChargeControl\ndump\n"  // 2: sent
                               // 3: the claim panel, then the collection and back: the location comes back fresh
                               "wait 2.5\nclick ClaimButton\nwait 6\nclick OKButton\nwait 3\ndump\n"
                               "wait 90\ndump\n"  // 4: the second car full
                               "press-object ChargeControl\nrelease-object ChargeControl\ndump\n"  // 5
                               "wait 1.2\ndump\n"   // 6: before charging resumes
                               "wait 0.4\ndump\n"   // 7: charging again
                               "wait 0.5\ndump\n";  // 8: the new car stands on the charger
    e2e::RunResult r = RunFresh(script);
    std::vector<json> d = r.Dumps();
    ASSERT_EQ(d.size(), 9u) << r.err;

    EXPECT_EQ(d[0]["board"]["live"], 4);
    const uint64_t capacity = Config().Devices[0].Capacity;
    EXPECT_EQ(d[0]["device"]["capacity"], capacity);

    // Full: the control says so and charging has stopped.
    EXPECT_TRUE(d[1]["charger"]["endCharging"].get<bool>());
    EXPECT_EQ(d[1]["device"]["charge"], capacity);
    EXPECT_FALSE(d[1]["device"]["acceptsCharge"].get<bool>());
    EXPECT_EQ(d[1]["ui"]["texts"]["ChargeText"], ChargeText(capacity, capacity));
    EXPECT_EQ(d[1]["charger"]["carLevelCount"], 1);

    // The first full car of the car level: it drives off and nothing replaces it...
    EXPECT_EQ(d[2]["device"]["charge"], capacity);
    EXPECT_TRUE(d[2]["charger"]["endCharging"].get<bool>());
    // ...until the reveal is over and the location is loaded again: a fresh charger, the same
    // board, a new car.
    EXPECT_EQ(d[3]["screen"], "game");
    EXPECT_FALSE(d[3]["charger"]["endCharging"].get<bool>());
    EXPECT_EQ(d[3]["board"], d[0]["board"]);
    EXPECT_EQ(d[3]["device"]["capacity"], capacity);
    EXPECT_LT(d[3]["device"]["charge"].get<uint64_t>(), capacity);
    EXPECT_TRUE(d[3]["device"]["acceptsCharge"].get<bool>());

    // The second car of the level goes the swap way.
    EXPECT_TRUE(d[4]["charger"]["endCharging"].get<bool>());
    EXPECT_EQ(d[4]["device"]["charge"], capacity);
    EXPECT_EQ(d[4]["charger"]["carLevelCount"], 2);
    // At once: the next car takes the slot (empty, not yet arrived) and the text shows it.
    EXPECT_EQ(d[5]["device"]["charge"], 0);
    EXPECT_FALSE(d[5]["device"]["acceptsCharge"].get<bool>());
    EXPECT_TRUE(d[5]["charger"]["endCharging"].get<bool>());
    EXPECT_EQ(d[5]["ui"]["texts"]["ChargeText"], ChargeText(0, capacity));
    // Charging resumes one second after the car started to arrive (half a second after the
    // press), before the car has even reached the charger.
    EXPECT_TRUE(d[6]["charger"]["endCharging"].get<bool>());
    EXPECT_FALSE(d[7]["charger"]["endCharging"].get<bool>());
    EXPECT_FALSE(d[7]["device"]["acceptsCharge"].get<bool>());
    EXPECT_TRUE(d[8]["device"]["acceptsCharge"].get<bool>());
}

TEST(ChargeFlow, TapsShortenTheIntervalAndBothUpgradesChangeIntervalAndIncome) {
    const std::string sample = "wait 0.4\ndump\n";
    const std::string tapped = std::string("tap ") + kOpenGround + "\nwait 0.37\ndump\n";  // a tap is two frames
    // Two pairs merge into two level-2 athletes, and those into a level-3 one; two more
    // level-1 athletes join it.
    const std::string script = "pref-int MoneyCount1 100000\nclick BuyButton\nclick BuyButton\nwait 0.2\n"
                               "drag-object \"Athlete 0-0\" \"Athlete 0-1\" 0.5\nwait 0.7\n"
                               "click BuyButton\nclick BuyButton\nwait 0.2\n"
                               "drag-object \"Athlete 0-0\" \"Athlete 0-2\" 0.5\nwait 0.7\n"
                               "drag-object \"Athlete 0-1\" \"Athlete 0-2\" 0.5\nwait 0.7\n"
                               "click BuyButton\nclick BuyButton\nwait 3.5\ndump\n" +
                               Repeat(20, sample) + Repeat(20, tapped) +
                               "click UpgradeSpeedButton\nclick UpgradeMoneyButton\ndump\n" + Repeat(20, tapped);
    e2e::RunResult r = RunFresh(script);
    std::vector<json> d = r.Dumps();
    ASSERT_EQ(d.size(), 62u) << r.err;
    const std::vector<json> idle(d.begin(), d.begin() + 21), boosted(d.begin() + 21, d.begin() + 41),
        upgraded(d.begin() + 41, d.end());

    // Two athletes of level 1 and one of level 3.
    std::vector<json> seats = d[0]["board"]["lines"][0]["seats"];
    EXPECT_EQ(seats, (std::vector<json>{1, 1, 3, nullptr}));
    const float multiplier = Config().Money.initialMoneyMultiplier;
    const uint64_t paid = PaidPerTick({1, 1, 3}, multiplier);
    const uint64_t paidUpgraded = PaidPerTick({1, 1, 3}, multiplier + Config().Money.MoneyMultiplierCount);
    // The income upgrade must show on this board, or the phases below could not tell it.
    ASSERT_GT(paidUpgraded, paid);
    EXPECT_EQ(d[0]["upgrades"]["tapInterval"], 1.5);
    EXPECT_EQ(d[0]["upgrades"]["multiplier"], 1.0);

    struct Phase {
        const char* name;
        const std::vector<json>& dumps;
        double interval;
        uint64_t perTick;
    };
    for (const Phase& p : {Phase{"untouched", idle, 3.0, paid}, Phase{"tapped every 0.4 s", boosted, 1.5, paid},
                           Phase{"after both upgrades", upgraded, double(1.5f - 0.05f), paidUpgraded}}) {
        SCOPED_TRACE(p.name);
        for (size_t i = 1; i < p.dumps.size(); ++i) EXPECT_EQ(p.dumps[i]["charger"]["interval"].get<double>(), p.interval);
        std::vector<Tick> ticks = Ticks(p.dumps);
        ASSERT_GE(ticks.size(), 2u);
        // Dumps come every 0.4 s, so a tick is seen up to that late.
        for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i].time - ticks[i - 1].time, p.interval, 0.45);
        for (const Tick& t : ticks) EXPECT_EQ(t.paid, p.perTick);
    }

    // Both purchases: the stored values stepped once in float arithmetic, the prices rose.
    const json& bought = d[41];
    EXPECT_EQ(bought["upgrades"]["tapInterval"].get<double>(), double(1.5f - 0.05f));
    EXPECT_EQ(bought["upgrades"]["multiplier"].get<double>(), double(1.0f + 0.05f));
    EXPECT_EQ(bought["prices"]["speed"], 111);
    EXPECT_EQ(bought["prices"]["income"], 111);
    EXPECT_EQ(bought["ui"]["texts"]["SpeedPrice"], "$111");
    EXPECT_EQ(bought["ui"]["texts"]["IncomePrice"], "$111");
    // 200 spent, less a tick that may have paid in the frames of the two clicks.
    const int64_t drop = d[40]["money"]["balance"].get<int64_t>() - bought["money"]["balance"].get<int64_t>();
    EXPECT_TRUE(drop == 200 || drop == 200 - int64_t(paid) || drop == 200 - int64_t(paidUpgraded)) << drop;
}

}  // namespace
