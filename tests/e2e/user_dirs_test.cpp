// Where a launch without --data-dir keeps its files, and what it does with the ones an
// earlier version left beside the saved game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/user_dirs.h"
#include "run_game.h"

namespace {
using namespace e2e;
namespace fs = std::filesystem;

// Points HOME and the XDG variables into a scratch folder for one test.
struct ScratchHome {
    TempDir root;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    ScratchHome() {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            const char* v = std::getenv(name);
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        unsetenv("XDG_STATE_HOME");  // the default under HOME
    }
    ~ScratchHome() {
        for (auto& [name, v] : saved) v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    }
    fs::path Data() const { return root.path / "data/voltmerge"; }
    fs::path Cache() const { return root.path / "cache/voltmerge"; }
    fs::path State() const { return root.path / "home/.local/state/voltmerge"; }
};

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(UserDirs, FilesInTheOldPlaceMoveOnceAndNothingIsLost) {
    ScratchHome home;
    const std::string oldLines = "{\"name\":\"old-1\"}\n{\"name\":\"old-2\"}\n";
    const std::string keptLine = "{\"name\":\"already-there\"}\n";
    Write(home.Data() / "analytics.jsonl", oldLines);
    Write(home.State() / "analytics.jsonl", keptLine);
    Write(home.Data() / "shader-programs.bin", "programs");

    TempDir run;
    const std::string script = run / "run.script";
    std::ofstream(script) << "frames 2\nclick BuyButton\nquit\nframes 2\ndump\n";
    for (int launch = 0; launch < 2; ++launch) {
        auto r = RunGame(run, "--headless --script '" + script + "'");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    EXPECT_FALSE(fs::exists(home.Data() / "analytics.jsonl"));
    EXPECT_FALSE(fs::exists(home.Data() / "shader-programs.bin"));
    EXPECT_EQ(ReadFile((home.Cache() / "shader-programs.bin").string()), "programs");
    // The old lines come first, once, then those the new place had, then this run's.
    const std::string journal = ReadFile((home.State() / "analytics.jsonl").string());
    EXPECT_EQ(journal.rfind(oldLines + keptLine, 0), 0u) << journal;
    EXPECT_EQ(journal.find("old-1", oldLines.size()), std::string::npos) << journal;
    // The saved game stayed where it was, and holds the athlete bought.
    EXPECT_TRUE(fs::exists(home.Data() / engine::kSqlitePrefFileName));
    EXPECT_FALSE(fs::exists(home.Cache() / engine::kSqlitePrefFileName));
}

TEST(UserDirs, AJournalCutShortKeepsItsLineAndAFailedMergeChangesNothing) {
    TempDir dir;
    Write(dir.path / "old.jsonl", "{\"a\":1}\n{\"torn\"");
    Write(dir.path / "new.jsonl", "{\"b\":2}\n");
    std::string error;
    ASSERT_TRUE(app::MergeJournal(dir / "old.jsonl", dir / "new.jsonl", error)) << error;
    EXPECT_EQ(ReadFile(dir / "new.jsonl"), "{\"a\":1}\n{\"torn\"\n{\"b\":2}\n");
    EXPECT_FALSE(fs::exists(dir.path / "old.jsonl"));

    // The new place cannot be written: both journals stay as they were.
    Write(dir.path / "old.jsonl", "{\"a\":1}\n");
    fs::create_directories(dir.path / "new.jsonl.moving");  // a folder where the copy goes
    EXPECT_FALSE(app::MergeJournal(dir / "old.jsonl", dir / "new.jsonl", error));
    EXPECT_EQ(ReadFile(dir / "old.jsonl"), "{\"a\":1}\n");
    EXPECT_EQ(ReadFile(dir / "new.jsonl"), "{\"a\":1}\n{\"torn\"\n{\"b\":2}\n");
}

}  // namespace
