// The JSON the programs write with their own small writer reads, byte for byte, as what
// the JSON library would write for the same values; its grammar check accepts what the
// library accepts.
#include "app/json_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "run_game.h"

using app::JsonValue;

namespace {

double FromBits(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

// Numbers take the fewest digits that read back as the same double, and of those the
// nearest; the library's digits (Grisu2) are the same but for a last digit now and then,
// where it picks another of two as short or one digit more.
TEST(JsonValue, NumbersReadBackTheSameInTheFewestDigits) {
    const double table[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            0.5,
                            1.0 / 3,
                            2.0 / 3,
                            100.0,
                            1234.5,
                            0.001,
                            0.0001,
                            0.00001,
                            1e14,
                            1e15,
                            1e16,
                            1e21,
                            1e22,
                            123456789012345.6,
                            1e-7,
                            1.5e-5,
                            0.30000000000000004,
                            double(0.1f),
                            double(16777217.0f),
                            double(3.4028235e38f),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            9007199254740993.0,
                            2.5e-310,
                            std::nan(""),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double d : table) EXPECT_EQ(JsonValue(d).Dump(), nlohmann::json(d).dump()) << d;
    for (float f : {0.1f, 1.0f / 3, 1e-10f, 3.4028235e38f, 1e-45f, 0.62f})
        EXPECT_EQ(JsonValue(f).Dump(), nlohmann::json(f).dump());
    const int64_t whole[] = {0, -1, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    for (int64_t n : whole) EXPECT_EQ(JsonValue(n).Dump(), nlohmann::json(n).dump());
    EXPECT_EQ(JsonValue(std::numeric_limits<uint64_t>::max()).Dump(), "18446744073709551615");

    // Any double at all, and the floats the game keeps (positions, timers, stored floats):
    // each reads back exactly, never longer than the library writes it, and written alike
    // in all but a few.
    std::mt19937_64 random(22);
    int tried = 0, longer = 0, unlike = 0;
    for (int i = 0; i < 100000; ++i) {
        const double d = i % 2 ? FromBits(random()) : double(std::bit_cast<float>(uint32_t(random())));
        if (!std::isfinite(d)) continue;
        ++tried;
        const std::string ours = JsonValue(d).Dump(), theirs = nlohmann::json(d).dump();
        ASSERT_EQ(std::strtod(ours.c_str(), nullptr), d) << ours;
        if (ours.size() > theirs.size() && ++longer <= 5)
            ADD_FAILURE() << ours << " is longer than " << theirs;
        unlike += ours != theirs;
    }
    EXPECT_EQ(longer, 0);
    EXPECT_LT(unlike, tried / 100) << unlike << " of " << tried << " written otherwise";
}

TEST(JsonValue, TextsObjectsAndArraysAreWrittenAsTheJsonLibraryWritesThem) {
    for (const std::string& s : std::vector<std::string>{
             "", "plain", "quote \" and backslash \\", "tab\tline\nreturn\r",
             std::string("\0\x01\x1f\x7f", 4), "\b\f/", "SUNNY FIELDS \xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97"})
        EXPECT_EQ(JsonValue(s).Dump(), nlohmann::json(s).dump()) << s;
    // Bytes that are not UTF-8 become U+FFFD, as the library's replacing mode writes them
    // (its default throws, which a dump must never do).
    for (const std::string& s :
         std::vector<std::string>{"\xff", "a\xC3", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80x"})
        EXPECT_EQ(JsonValue(s).Dump(),
                  nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << s;

    // Keys come out in byte order; braced lists of pairs are objects, other lists arrays.
    JsonValue ours = {{"b", 1},
                      {"a", {1.5f, "x", nullptr, true}},
                      {"B", JsonValue::Object()},
                      {"\xC3\xA9", JsonValue::Array()}};
    ours["a b"]["inner"] = {{"level", int64_t(-3)}, {"seats", std::vector<int>{1, 2}}};
    ours["list"].push_back({{"unlocked", false}});
    ours["list"].push_back({"kind", "move"});  // a pair, but alone in its list: an array
    nlohmann::json theirs = {{"b", 1},
                             {"a", {1.5f, "x", nullptr, true}},
                             {"B", nlohmann::json::object()},
                             {"\xC3\xA9", nlohmann::json::array()}};
    theirs["a b"]["inner"] = {{"level", int64_t(-3)}, {"seats", std::vector<int>{1, 2}}};
    theirs["list"].push_back({{"unlocked", false}});
    theirs["list"].push_back({"kind", "move"});
    EXPECT_EQ(ours.Dump(), theirs.dump());
    EXPECT_EQ(ours.size(), 6u);
    EXPECT_EQ(ours["list"].size(), 2u);
    EXPECT_EQ(JsonValue().Dump(), "null");
}

// A whole dump of a game in play (every section, the store's floats, the log) reads as
// what the library writes for it: the same keys in the same order, the same texts, the same
// punctuation, and numbers of the same value.
TEST(JsonValue, AGameDumpIsWhatTheJsonLibraryWritesForIt) {
    e2e::TempDir dir;
    auto r = e2e::RunScript(dir,
                            "pref-int Tutorial 1\npref-float Odd 0.1\nframes 1\nclick BuyButton\nframes 30\n"
                            "click BuyButton\nframes 200\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string line = r.out.substr(0, r.out.find('\n'));
    ASSERT_GT(line.size(), 1000u);
    // Each number as the double it names, so that only a last digit could tell them apart.
    const auto sameNumbers = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == '"') {
                const size_t end = app::JsonValueEnd(text, i);
                out.append(text, i, end - i);
                i = end;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                char* end = nullptr;
                const double d = std::strtod(text.c_str() + i, &end);
                char number[32];
                std::snprintf(number, sizeof number, "<%a>", d);
                out += number;
                i = size_t(end - text.c_str());
            } else {
                out += text[i++];
            }
        }
        return out;
    };
    const std::string theirs = nlohmann::json::parse(line).dump();
    EXPECT_EQ(sameNumbers(line), sameNumbers(theirs));
    EXPECT_NE(line.find("\"Odd\":{\"float\":0.10000000149011612}"), std::string::npos);
}

TEST(JsonValue, TheGrammarCheckAcceptsWhatTheLibraryAccepts) {
    const char* texts[] = {"[]",
                           " [ ] ",
                           "[1,2]",
                           "[{\"a\":[true,false,null]},\"x\"]",
                           "[-0.5e+3,0,1E2]",
                           "[\"\\u00e9\\n\\\"\"]",
                           "{\"a\":1}",
                           "[",
                           "[1,]",
                           "[01]",
                           "[1.]",
                           "[.5]",
                           "[+1]",
                           "[\"a\nb\"]",
                           "[\"\\x\"]",
                           "[\"\\u12g4\"]",
                           "[tru]",
                           "[nul]",
                           "[1 2]",
                           "{\"a\" 1}",
                           "{1:2}",
                           "[\"unterminated]",
                           "[1]x",
                           "",
                           "[{}",
                           "[-]",
                           "[1e]"};
    for (const char* t : texts) {
        std::vector<std::string> items;
        const bool isArray = nlohmann::json::accept(t) && nlohmann::json::parse(t).is_array();
        EXPECT_EQ(app::SplitJsonArray(t, items), isArray) << t;
        if (isArray) {
            const nlohmann::json parsed = nlohmann::json::parse(t);
            ASSERT_EQ(items.size(), parsed.size()) << t;
            for (size_t i = 0; i < items.size(); ++i)
                EXPECT_EQ(nlohmann::json::parse(items[i]), parsed[i]) << t;
        }
    }
    // Nesting deeper than any text of ours is refused, not followed down the stack.
    std::vector<std::string> items;
    EXPECT_FALSE(app::SplitJsonArray(std::string(100000, '[') + std::string(100000, ']'), items));
    EXPECT_TRUE(app::SplitJsonArray(std::string(100, '[') + std::string(100, ']'), items));
}
