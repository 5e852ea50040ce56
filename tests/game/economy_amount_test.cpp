// Amount texts: suffixes, the two-decimal pattern and the culture's decimal separator.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/economy/AmountText.h"
#include "game/economy/MoneyService.h"

namespace {

constexpr uint64_t kMax = 18446744073709551615ull;

class AmountTextTest : public ::testing::Test {
protected:
    void SetUp() override { AmountText::SetDecimalSeparator("."); }
    void TearDown() override { AmountText::SetDecimalSeparator("."); }
};

TEST_F(AmountTextTest, WholeAmountsRoundAfterTheSuffixIsChosen) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1234, "1.23K"},
        {1235, "1.24K"},  // 1.235 is 1.23499999... in binary: 15 digits first makes it a half
        {1999, "2K"},
        {15300, "15.3K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {2500000, "2.5M"},
        {123456789, "123.46M"},
        {1000000000, "1B"},
        {7770000000000, "7.77T"},
        {1000000000000000, "1Q"},
        {1000000000000000000, "1S"},
        {kMax, "18.45S"},
        {1005, "1.01K"},  // printf("%.2f", 1.005) says 1.00
        {1015, "1.02K"},  // and 1.01 here
        {2675, "2.68K"},  // and 2.67 here
        {999990, "999.99K"},
        {999995, "1000K"},
    };
    for (auto [amount, text] : cases) EXPECT_EQ(MoneyService::AmountToString(amount), text) << amount;
}

TEST_F(AmountTextTest, FractionalAmountsKeepTwoDecimalsBelowAThousand) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {0.5, "0.5"},
        {10.0, "10"},
        {12.345, "12.35"},  // 12.3449999... in binary; printf("%.2f") gives 12.34
        {999.994, "999.99"},
        {999.995, "1000"},  // rounds up below the threshold: no suffix
        {1500.5, "1.5K"},
        {1234.5, "1.23K"},
        {0.125, "0.13"},  // an exact half: away from zero, where printf rounds to even (0.12)
        {0.005, "0.01"},
        {0.0049, "0"},
        {1e-9, "0"},
        {105.0, "105"},
        {104.99999499999, "105"},  // a product of a float multiplier, just under a whole number
        {31.249997615814209, "31.25"},
        {-12.345, "-12.35"},
        {-0.001, "0"},  // rounds to nothing: no "-0"
        {-0.0, "0"},
        {-2500.0, "-2500"},  // negative amounts never reach a suffix row
        {2.5e18, "2.5S"},
        {1e21, "1000S"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(MoneyService::AmountToString(value), text) << value;
}

TEST_F(AmountTextTest, TruncatingFormDropsTheFraction) {
    const std::pair<uint64_t, const char*> cases[] = {
        {999, "999"},
        {1000, "1K"},
        {1999, "1K"},
        {999999, "999K"},
        {2500000, "2M"},
        {kMax, "18S"},
        {1000000000000000000, "1S"},
    };
    for (auto [amount, text] : cases)
        EXPECT_EQ(MoneyService::AmountToStringTrunicate(amount), text) << amount;
}

TEST_F(AmountTextTest, TheCultureDecidesTheSeparator) {
    AmountText::SetDecimalSeparator(",");
    EXPECT_EQ(MoneyService::AmountToString(uint64_t(1234)), "1,23K");
    EXPECT_EQ(MoneyService::AmountToString(12.5), "12,5");
    EXPECT_EQ(MoneyService::AmountToString(uint64_t(2000)), "2K");  // no fraction, no separator
    EXPECT_EQ(MoneyService::AmountToString(uint64_t(999)), "999");

    // The platform's locale: the C locale uses a point.
    const char* saved = std::getenv("LC_ALL");
    std::string savedValue = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    AmountText::UsePlatformSeparator();
    EXPECT_EQ(AmountText::DecimalSeparator(), ".");

    // German uses a comma, where that locale is installed.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    AmountText::UsePlatformSeparator();
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, "C");
    if (german)
        EXPECT_EQ(AmountText::DecimalSeparator(), ",");
    else
        EXPECT_EQ(AmountText::DecimalSeparator(), ".");  // an unknown locale falls back to a point

    if (saved)
        setenv("LC_ALL", savedValue.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
