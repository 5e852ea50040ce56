// The developer menu's REPORT: one file in the data directory that replays where the player
// was, with the store and the newest log lines for a reader.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/run_game.h"

namespace {

TEST(BugReport, TheReportIsAScriptThatStartsARunWhereThePlayerWas) {
    e2e::TempDir dir;
    e2e::RunResult r = e2e::RunScript(dir,
                                      "pref-int Tutorial 1\nframes 2\nkey space\nclick \"DevMoney 10K\"\nclick BuyButton\n"
                                      "wait 2\nclick DevReport\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json played = r.Dumps().back();
    const std::string note = played["ui"]["texts"]["DevReportNote"];
    const std::string prefix = "Report saved: ";
    ASSERT_EQ(note.rfind(prefix, 0), 0u) << note;
    const std::string path = note.substr(prefix.size());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir / "data"));
    const std::string report = e2e::ReadFile(path);
    for (const char* part : {"config fnv1a64:", "prefs-clear\n", "kill\n", "dump\n", "# The store when the report was made:",
                             "# The newest log lines:"})
        EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;

    // Replayed in an empty folder, it is where the player was: the money and the board.
    e2e::TempDir other;
    e2e::RunResult replay = e2e::RunScriptFile(other, path);
    ASSERT_EQ(replay.status, 0) << replay.err;
    ASSERT_FALSE(replay.Dumps().empty()) << replay.out;
    const nlohmann::json there = replay.Dumps().back();
    EXPECT_EQ(there["money"]["balance"], played["money"]["balance"]);
    EXPECT_EQ(there["board"], played["board"]);
    EXPECT_EQ(there["prices"], played["prices"]);
}

}  // namespace
