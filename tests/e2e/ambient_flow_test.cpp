// The station's cable and exit gate in the real game: the cable holds its length while cars
// come and go, and the gate swings up for every car that leaves, then comes down again.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "run_game.h"

namespace {

const nlohmann::json* Named(const nlohmann::json& list, const std::string& name) {
    for (const auto& e : list)
        if (e["name"] == name) return &e;
    return nullptr;
}

TEST(AmbientFlow, TheGateSwingsForEachLeavingCarAndTheCableHoldsItsLength) {
    e2e::TempDir dir;
    // Money for a full line of athletes, then two cars filled and sent off.
    std::string script = "pref-int MoneyCount1 100000\n";
    for (int i = 0; i < 4; ++i) script += "click BuyButton\n";
    for (int car = 0; car < 2; ++car) {
        script +=
            "wait 110\n"
            "dump\n"
            "click ChargeControl\n"
            "frames 45\n"
            "dump\n"
            "wait 3\n"
            "dump\n";
        // The first car of the game is a new one: claimed, seen on its shelf, and back to play.
        if (car == 0) script += "click ClaimButton\nwait 6\nclick OKButton\nwait 1\n";
    }
    const auto dumps = e2e::Dumps(dir, script, 6);
    if (HasFailure()) return;

    for (int car = 0; car < 2; ++car) {
        SCOPED_TRACE(car);
        const nlohmann::json& full = dumps[car * 3];
        const nlohmann::json& leaving = dumps[car * 3 + 1];
        const nlohmann::json& after = dumps[car * 3 + 2];
        ASSERT_EQ(full["device"]["charge"], full["device"]["capacity"]);

        const nlohmann::json* closed = Named(full["barriers"], "Boom");
        const nlohmann::json* open = Named(leaving["barriers"], "Boom");
        const nlohmann::json* down = Named(after["barriers"], "Boom");
        ASSERT_TRUE(closed && open && down);
        EXPECT_EQ((*closed)["kind"], "swing");
        EXPECT_LT((*closed)["angle"].get<double>(), 1.0);
        EXPECT_GT((*open)["angle"].get<double>(), 60.0);
        EXPECT_LT((*down)["angle"].get<double>(), 1.0);

        // The cable was yanked twice (plug out, plug into the next car) and settles again.
        for (const nlohmann::json* d : {&full, &leaving, &after}) {
            const nlohmann::json* cable = Named((*d)["ropes"], "StationCable");
            ASSERT_TRUE(cable);
            EXPECT_EQ((*cable)["points"], 12);
            EXPECT_LT((*cable)["stretch"].get<double>(), 0.1);
        }
    }
    // The sprinkler keeps turning and the trolley keeps rolling along its lane.
    const nlohmann::json* sprinkler = Named(dumps.back()["barriers"], "SprinklerHead");
    ASSERT_TRUE(sprinkler);
    EXPECT_EQ((*sprinkler)["kind"], "rotate");
    std::set<double> cartAt;
    for (const auto& d : dumps) {
        const nlohmann::json* cart = Named(d["barriers"], "MarkingCart");
        ASSERT_TRUE(cart);
        EXPECT_EQ((*cart)["kind"], "move");
        cartAt.insert((*cart)["position"][2].get<double>());
    }
    EXPECT_GT(cartAt.size(), 1u);
}

}  // namespace
