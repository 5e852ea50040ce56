// The game's command line, as a player or a packager types it.
#include <gtest/gtest.h>

#include "app/options.h"
#include "run_game.h"
#include "voltmerge_version.h"

namespace {
using namespace e2e;

TEST(CommandLine, VersionAndHelpPrintAndSucceed) {
    TempDir dir;
    auto version = RunGame(dir, "--version");
    EXPECT_EQ(version.status, 0) << version.err;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: the output must begin with the name and version, and anything may follow.
    EXPECT_EQ(version.out.rfind(std::string("voltmerge ") + kVoltmergeVersion, 0), 0u) << version.out;
    // With an empty version the prefix test above would still pass on the bare name, so that case
    // is ruled out here.
    EXPECT_NE(std::string(kVoltmergeVersion), "");

    auto help = RunGame(dir, "--help");
    EXPECT_EQ(help.status, 0) << help.err;
    for (const char* option : {"--window", "--data-dir", "--config", "--script", "--step", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The driver's relaunch arguments are its own business.
    EXPECT_EQ(help.out.find("--resume-after"), std::string::npos);
}

TEST(CommandLine, BadOptionsAreRefusedNamingTheOption) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--fly", "--fly"},
        {"--window 10x10", "--window takes WxH, each 64..8192, not \"10x10\""},
        {"--window 540", "--window takes WxH"},
        {"--frames -1", "--frames takes a whole number, not \"-1\""},
        {"--data-dir", "--data-dir"},
        {"--headless", "--headless runs a script: add --script FILE"},
        {"--resume-clock soon --script x", "--resume-clock takes whole milliseconds, not \"soon\""},
    };
    // Each message need only appear somewhere in stderr, so a case can give just its fixed part:
    // "--window 540" checks the words before the range. Status 2 and a pointer to --help are
    // required of every refusal.
    for (const Case& c : cases) {
        TempDir dir;
        auto r = RunGame(dir, c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << ": " << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
}

TEST(CommandLine, TheLastOfARepeatedOptionWinsAndTheArgumentsAreKept) {
    std::string error;
    // The parser is called directly, with no game started. The second --window replaces both sizes
    // of the first, while --script between them keeps its value.
    const std::vector<std::string> args = {"--window", "100x200", "--script", "s", "--window", "300x400"};
    auto o = app::ParseOptions(args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowWidth, 300);
    EXPECT_EQ(o->windowHeight, 400);
    EXPECT_EQ(o->script, "s");
    // The kept arguments are the list as given, all six entries, including the overridden
    // "--window 100x200".
    EXPECT_EQ(o->args, args);
}

}  // namespace
