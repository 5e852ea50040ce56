// The shader program cache file: what a later launch may load, and everything it must not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

#include "engine/render/program_cache_file.h"

using namespace engine::gfx;

namespace {

std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a read straight afterwards sees all the bytes. Opening it truncates what was there. It
// makes no folders, so the target's folder must exist.
void Store(const std::string& path, const std::vector<uint8_t>& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

struct ProgramCache : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vm-program-cache-" + std::to_string(::getpid()));
    // Nothing in the fixture creates this folder, so a successful write shows that the writer made
    // it.
    std::string path = (dir / "sub" / "programs.bin").string();
    uint64_t key = ProgramCacheKey("Mesa\nllvmpipe\nOpenGL ES 3.2\n", {"void main(){}", "out vec4 c;"});
    // The two lengths differ, 4 and 3 bytes, so a reader that mixed them up would be caught.
    std::vector<ProgramBinary> programs{{0x8740, {1, 2, 3, 4}}, {0x8740, {9, 8, 7}}};
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ProgramCache, WhatIsWrittenReadsBackForTheSameDriverAndSources) {
    ASSERT_TRUE(WriteProgramCache(path, key, programs));  // the folder is made as needed
    std::vector<ProgramBinary> back;
    ASSERT_TRUE(ReadProgramCache(path, key, programs.size(), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].format, 0x8740u);
    EXPECT_EQ(back[1].data, programs[1].data);
    // No side file may be left behind once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

// A cache from another driver or other shaders, or a damaged one, is not read at all.
TEST_F(ProgramCache, AForeignStaleOrDamagedCacheIsIgnored) {
    ASSERT_TRUE(WriteProgramCache(path, key, programs));
    const std::vector<uint8_t> good = Bytes(path);
    // A case spoils the bytes, the key or the count and leaves the other two right, so the refusal
    // can only come from that one change.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        uint64_t key;
        size_t count;
    } cases[] = {
        {"another driver", [](auto&) {}, ProgramCacheKey("Mesa\nradeonsi\nOpenGL ES 3.2\n", {"void main(){}", "out vec4 c;"}), 2},
        {"changed shaders", [](auto&) {}, ProgramCacheKey("Mesa\nllvmpipe\nOpenGL ES 3.2\n", {"void main(){ }", "out vec4 c;"}), 2},
        {"another number of programs", [](auto&) {}, key, 3},
        {"cut short", [](auto& b) { b.resize(b.size() - 2); }, key, 2},
        {"something after the end", [](auto& b) { b.push_back(0); }, key, 2},
        {"not our file", [](auto& b) { b[0] = 'X'; }, key, 2},
        {"a length past the end", [](auto& b) { b[24] = 0xff; }, key, 2},  // the first program's length
        {"empty", [](auto& b) { b.clear(); }, key, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        c.spoil(b);
        Store(path, b);
        // Starts with one entry, so the test also shows that a failed read empties the caller's
        // list instead of leaving old programs in it.
        std::vector<ProgramBinary> back{{1, {1}}};
        EXPECT_FALSE(ReadProgramCache(path, c.key, c.count, back)) << c.what;
        EXPECT_TRUE(back.empty()) << c.what;
    }
    std::vector<ProgramBinary> back;
    EXPECT_FALSE(ReadProgramCache((dir / "none.bin").string(), key, 2, back));
}

TEST_F(ProgramCache, AnUnwritablePlaceOrAnEmptyProgramWritesNothing) {
    std::filesystem::create_directories(dir);
    Store((dir / "file").string(), {1});
    EXPECT_FALSE(WriteProgramCache((dir / "file" / "programs.bin").string(), key, programs));  // a file where a folder must be
    // A program without bytes is refused, and the file must not even come into being.
    EXPECT_FALSE(WriteProgramCache(path, key, {{0x8740, {}}}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A folder in the cache's place cannot be read or replaced: both say so, neither throws (the
// window compiles its shaders and runs).
TEST_F(ProgramCache, AFolderInTheCachesPlaceIsNeitherReadNorWritten) {
    std::filesystem::create_directories(path);
    std::vector<ProgramBinary> out;
    EXPECT_FALSE(ReadProgramCache(path, key, programs.size(), out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(WriteProgramCache(path, key, programs));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
