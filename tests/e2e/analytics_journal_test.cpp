// The analytics journal the programs install, on its file: ready at the first dispatch after
// initialising, one line per event, and a line cut short by a crash dropped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/analytics_journal.h"
#include "engine/core/log.h"

namespace {

// Gives each file-based test an empty directory and a journal path inside it, removed again
// afterwards. The tests drive a journal over the file sink, then read the file back through Lines
// while the journal is still alive, so events must reach the disk without waiting for its
// destruction. Parsing throws on a malformed line, which makes Lines itself a check that no
// fragment is left. The process id in the directory name keeps test programs running side by side
// apart.
class Journal : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("voltmerge-analytics-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / app::kAnalyticsFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::vector<nlohmann::json> Lines() {
        std::ifstream f(path);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(f, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(Journal, ReadyComesAtTheFirstDispatchAfterInitialiseAndEachEventIsOneLine) {
    app::AnalyticsJournal journal(app::MakeFileAnalyticsSink(path));
    int ready = 0;
    journal.AddReadyListener([&] { ++ready; });
    journal.Initialize();
    // Initialising alone must not raise ready; the listener waits for a dispatch.
    EXPECT_EQ(ready, 0);
    journal.NotifyLevelCompleted(1);
    journal.Dispatch();
    // A second dispatch must not call the listener again, hence the count of 1 below.
    journal.Dispatch();
    EXPECT_EQ(ready, 1);
    journal.NotifyLevelStarted(1);

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "complete");
    EXPECT_EQ(lines[1]["name"], "start");
    for (const nlohmann::json& l : lines) {
        EXPECT_EQ(l["level"], 1);
        EXPECT_EQ(l["session"], journal.SessionId());
        const std::string time = l["time"];
        // Ten characters of date, the T, twelve of time with milliseconds and the Z make 24.
        EXPECT_EQ(time.size(), 24u) << time;  // 2026-12-25T02:40:07.123Z
        EXPECT_EQ(time.back(), 'Z');
    }
    EXPECT_EQ(journal.TakeEvents().Dump(), R"([{"event":"complete","level":1},{"event":"start","level":1}])");
    // Taking the events empties the list, while the lines in the file stay.
    EXPECT_EQ(journal.TakeEvents().Dump(), "[]");
}

TEST_F(Journal, ALineCutShortByACrashIsDroppedBeforeTheNextOnes) {
    // The temporary stream closes at the end of this statement, so the fragment is on disk before
    // the journal opens the file.
    std::ofstream(path) << R"({"name":"start","level":1,"time":"x","session":"a"})" << "\n"
                        << R"({"name":"compl)";
    app::AnalyticsJournal journal(app::MakeFileAnalyticsSink(path));
    journal.Initialize();
    journal.NotifyLevelCompleted(2);
    // The fragment has no newline: had it stayed, the next event would have joined it on one line
    // and parsing would throw.
    const std::vector<nlohmann::json> lines = Lines();  // every line parses
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["session"], "a");
    EXPECT_EQ(lines[1]["level"], 2);
}

// The end of the complete lines is found reading backwards a block at a time: a torn line of
// megabytes costs a few reads, not one a byte.
TEST(JournalTail, TheLastNewlineIsFoundInBlocksFromTheEnd) {
    struct Case {
        std::string text;
        // Offset just past the last newline, 0 when there is none: in the second case the newline
        // is at index 2, so 3.
        int64_t end;
    };
    const std::string torn(4 << 20, 'x');
    const Case cases[] = {
        {"{}\n{}\n", 6}, {"{}\n{\"na", 3}, {"no newline at all", 0}, {"{}\n" + torn, 3}, {torn + "\n" + torn, int64_t(torn.size()) + 1},
    };
    for (const Case& c : cases) {
        int reads = 0;
        // The reader stands in for the file: it copies at most count bytes from offset at and
        // returns how many it copied.
        const int64_t end = app::CompleteLinesEnd(int64_t(c.text.size()), [&](char* into, size_t count, int64_t at) {
            ++reads;
            const size_t n = std::min(count, c.text.size() - size_t(at));
            std::memcpy(into, c.text.data() + at, n);
            return int64_t(n);
        });
        EXPECT_EQ(end, c.end) << c.text.substr(0, 12);
        // One read per 64 KiB block plus one for the remainder: the last text, 8388609 bytes, may
        // take 129 reads, a short one a single read.
        EXPECT_LE(reads, int(c.text.size() / (64 * 1024)) + 1) << c.text.substr(0, 12);
    }
    // A failed read comes back as -1, distinct from 0, which means no complete line.
    EXPECT_EQ(app::CompleteLinesEnd(10, [](char*, size_t, int64_t) { return int64_t(-1); }), -1);
}

TEST_F(Journal, AFileThatCannotBeOpenedKeepsTheGameGoing) {
    std::filesystem::create_directories(path);  // a folder where the file should be
    engine::LogCapture log;
    app::AnalyticsJournal journal(app::MakeFileAnalyticsSink(path));
    int ready = 0;
    journal.AddReadyListener([&] { ++ready; });
    journal.Initialize();
    journal.NotifyLevelStarted(1);
    journal.Dispatch();
    EXPECT_EQ(ready, 1);
    // The event is still held in memory for TakeEvents although the file could not take it.
    EXPECT_EQ(journal.TakeEvents().size(), 1u);
    EXPECT_EQ(log.Take().size(), 1u);  // one warning
}

}  // namespace
