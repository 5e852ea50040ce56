// Start-up of the real program in a window (under Xvfb): the first frame does not wait for
// the sounds, which are made in the background while the game runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "e2e/run_game.h"

namespace {

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

TEST(Startup, TheWindowLogsItsTimelineAndMakesEverySoundWhileItRuns) {
#ifndef VOLTMERGE_HAS_WINDOW
    GTEST_SKIP() << "this build has no window";
#endif
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb); start-up is not tested";
    e2e::TempDir dir;
    std::string cmd = "VOLTMERGE_STARTUP_STATS=1 xvfb-run -a " + std::string(VOLTMERGE_BINARY) + " --data-dir '" +
                      (dir / "data") + "' --screenshot '" + (dir / "shot.png") + "' --frames 90 >'" +
                      (dir / "out.txt") + "' 2>'" + (dir / "err.txt") + "'";
    int raw = std::system(cmd.c_str());
    std::string err = e2e::ReadFile(dir / "err.txt");
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << err;

    // First the timeline up to the first frame, with nothing of sound on it but setting
    // the making going; then, a line later, the moment every sound was made.
    std::smatch m;
    std::regex first(R"(start-up: registration [0-9.]+ ms, config [0-9.]+ ms, sounds ([0-9.]+) ms, )"
                     R"(platform [0-9.]+ ms, scene [0-9.]+ ms, first frame [0-9.]+ ms, first frame at \d+ ms\n)");
    ASSERT_TRUE(std::regex_search(err, m, first)) << err;
    EXPECT_LT(std::stod(m[1]), 20.0) << "start-up waited for sounds";
    EXPECT_TRUE(std::regex_search(err, std::regex(R"(, sounds made [0-9.]+ ms, sounds made at \d+ ms\n)")))
        << "not every sound was made within 90 frames:\n" << err;
}

}  // namespace
