#pragma once
// Runs the real game binary on a script and captures what it prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/prefs.h"

namespace e2e {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    // Every stdout line that is a JSON object (one per `dump`).
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> d;
        size_t pos = 0;
        while (pos < out.size()) {
            size_t end = out.find('\n', pos);
            if (end == std::string::npos) end = out.size();
            std::string line = out.substr(pos, end - pos);
            if (!line.empty() && line[0] == '{') d.push_back(nlohmann::json::parse(line));
            pos = end + 1;
        }
        return d;
    }
};

// A fresh temporary folder, removed at the end of the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "voltmerge-e2e-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs the game binary with `arguments` (shell words), its output kept in `dir`.
inline RunResult RunGame(const TempDir& dir, const std::string& arguments) {
    std::string outPath = dir / "stdout.txt", errPath = dir / "stderr.txt";
    std::string cmd = std::string(VOLTMERGE_BINARY) + " " + arguments + " >'" + outPath + "' 2>'" + errPath + "'";
    RunResult r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

// Runs `voltmerge --headless --script` on the script file at `scriptPath` with the store in
// `dir` (plus any extra arguments).
inline RunResult RunScriptFile(const TempDir& dir, const std::string& scriptPath, const std::string& extra = "") {
    return RunGame(dir, "--headless --script '" + scriptPath + "' --data-dir '" + (dir / "data") + "' " + extra);
}

// Writes `script` to a file in `dir` and runs it as above.
inline RunResult RunScript(const TempDir& dir, const std::string& script, const std::string& extra = "") {
    std::string scriptPath = dir / "run.script";
    std::ofstream(scriptPath) << script;
    return RunScriptFile(dir, scriptPath, extra);
}

// The run-and-check of most flows: runs `script` on the store of `dir` (plus any extra
// arguments), expects it to end well with `count` dumps and returns them, as many as asked
// for whatever happened (a failed run reads as empty dumps, and the test has failed).
inline std::vector<nlohmann::json> Dumps(const TempDir& dir, const std::string& script, size_t count,
                                         const std::string& extra = "") {
    const RunResult r = RunScript(dir, script, extra);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> d = r.Dumps();
    EXPECT_EQ(d.size(), count) << r.err;
    d.resize(count);
    return d;
}

// Writes the store of `dir` as an earlier version of the game (or an earlier run) left it.
inline void SeedStore(const TempDir& dir, std::initializer_list<std::pair<std::string, int>> keys) {
    std::filesystem::create_directories(dir / "data");
    engine::PrefStore store(engine::MakeSqlitePrefBackend(dir / "data"));
    for (const auto& [key, value] : keys) store.SetInt(key, value);
    store.Save();
}

}  // namespace e2e
