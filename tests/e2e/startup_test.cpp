// Start-up of the real program in a window (under Xvfb): the first frame does not wait for
// the sounds, which are made in the background while the game runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "e2e/run_game.h"
#include "e2e/xvfb.h"

namespace {

TEST(Startup, TheWindowLogsItsTimelineAndMakesEverySoundWhileItRuns) {
#ifndef VOLTMERGE_HAS_WINDOW
    GTEST_SKIP() << "this build has no window";
#endif
    if (!e2e::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); start-up is not tested";
    e2e::Xvfb server;
    std::string why;
    ASSERT_TRUE(server.Start(why)) << why;
    e2e::TempDir dir;
    std::string cmd = "env VOLTMERGE_STARTUP_STATS=1 DISPLAY=" + server.display() + " " + VOLTMERGE_BINARY +
                      " --data-dir '" + (dir / "data") + "' --screenshot '" + (dir / "shot.png") + "' --frames 90 >'" +
                      (dir / "out.txt") + "' 2>'" + (dir / "err.txt") + "'";
    int raw = std::system(cmd.c_str());
    std::string err = e2e::ReadFile(dir / "err.txt");
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << err;

    // First the timeline up to the first frame, with nothing of sound on it but setting
    // the making going; then, a line later, the moment every sound was made.
    std::smatch m;
    std::regex first(R"(start-up: registration ([0-9.]+) ms, config ([0-9.]+) ms, sounds ([0-9.]+) ms, )"
                     R"(platform [0-9.]+ ms, scene [0-9.]+ ms, first frame [0-9.]+ ms, first frame at \d+ ms\n)");
    ASSERT_TRUE(std::regex_search(err, m, first)) << err;
    const double settingGoing = std::stod(m[3]);
    const double makingFrom = std::stod(m[1]) + std::stod(m[2]) + settingGoing;
    std::smatch made;
    ASSERT_TRUE(std::regex_search(err, made, std::regex(R"(, sounds made [0-9.]+ ms, sounds made at (\d+) ms\n)")))
        << "the sounds were not made while the game ran:\n" << err;
    // Measured against the making itself, from its start to its end, not against the clock: a
    // loaded machine slows both. Had the start-up made the sounds, setting them going would
    // take nearly all of it. (On a quiet machine the sounds may be nearly all made by the first
    // frame, so the time after it alone says nothing.)
    const double making = std::stod(made[1]) - makingFrom;
    EXPECT_LT(settingGoing, making / 4) << "start-up waited for sounds:\n" << err;
}

}  // namespace
