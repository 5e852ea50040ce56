// What an athlete produces at a charge tick: a pulse down its line's wire, its income times
// the stored multiplier into the balance, and the popup showing that income.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "charge_fixture.h"
#include "game/economy/PrefKeys.h"

namespace {

using charge_test::ChargeScene;

class AthleteOutput : public ChargeScene {
protected:
    // The multiplier after `upgrades` income upgrades: float additions from the initial one.
    float Stepped(int upgrades) const {
        float m = data->Money.initialMoneyMultiplier;
        for (int i = 0; i < upgrades; ++i) m += data->Money.MoneyMultiplierCount;
        return m;
    }
    static engine::SceneObject& Popup(MergedObj& athlete) { return *athlete.object().FindChild("Popup"); }
    static const std::string& PopupText(MergedObj& athlete) {
        return Popup(athlete).FindChild("Label")->Get<engine::TextLabel>()->text;
    }
};

TEST_F(AthleteOutput, MoneyIsTruncatedFromTheWidenedMultiplierAndThePopupIsNot) {
    // The float steps the income upgrade produces: not exact, so products fall just short.
    EXPECT_EQ(Stepped(0), 1.0f);
    EXPECT_EQ(Stepped(1), 1.0499999523f);
    EXPECT_EQ(Stepped(2), 1.0999999046f);
    EXPECT_EQ(Stepped(5), 1.2499997616f);

    struct Case {
        float multiplier;
        uint64_t moneyGenerate;
        const char* popup;
        uint64_t added;
    };
    const Case cases[] = {
        {Stepped(0), 10, "+10", 10},     {Stepped(1), 10, "+10.5", 10},   {Stepped(1), 100, "+105", 104},
        {Stepped(2), 100, "+110", 109},  {Stepped(5), 25, "+31.25", 31},
        {0.0f, 10, "+0", 0},             // no multiplier yet: the pulse still goes
        {0.5f, 2469, "+1.23K", 1234},    // 1234.5
    };
    Build();
    Step();
    MergedObj& athlete = Place(1, 0, 0);
    Generator& generator = *athlete.Get<Generator>();
    int pulses = SpheresInFlight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        GameStore::WriteFloat(PrefKeys::MoneyMultiplier, c.multiplier);
        data->Generators[0].MoneyGenerate = c.moneyGenerate;
        Popup(athlete).SetActive(false);
        const uint64_t before = money->GetMoney();

        generator.ViewEnergy();

        EXPECT_EQ(money->GetMoney() - before, c.added);
        EXPECT_EQ(PopupText(athlete), c.popup);
        EXPECT_TRUE(Popup(athlete).ActiveSelf());
        EXPECT_EQ(SpheresInFlight(), ++pulses);
    }
}

TEST_F(AthleteOutput, EveryAthleteOnTheBoardProducesAtATickInPlacementOrder) {
    data->BaseChargeTime = 0.5f;
    Build();
    // Placement order differs from seat order; levels earn 40, 10 and 20.
    Place(3, 0, 2);
    Place(1, 0, 0);
    Place(2, 0, 3);
    std::vector<uint64_t> balances;
    auto listening = money->UpdateMoney.Subscribe([&](uint64_t, uint64_t updateSum) { balances.push_back(updateSum); });

    for (int f = 0; f < 40 && balances.empty(); ++f) Step();
    EXPECT_EQ(balances, (std::vector<uint64_t>{240, 250, 270}));
    EXPECT_EQ(SpheresInFlight(), 3);
}

}  // namespace
