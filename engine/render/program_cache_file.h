#pragma once
// The file that keeps a renderer's linked shader programs between launches, so that a second
// launch loads them instead of compiling (software GL spends a large part of its start-up
// compiling). A program binary only fits the driver and sources it came from, so the file
// carries a key made of both: a cache from another driver, from other shaders or a damaged
// file is not read at all, and the caller compiles and writes a new one.
//
// Layout: "VMPC", format version, key, program count, then per program its binary format,
// its length and its bytes (little-endian, as written by this machine).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::gfx {

struct ProgramBinary {
    uint32_t format = 0;
    std::vector<uint8_t> data;
};

// A key for `driver` (vendor, renderer and version strings) and the programs' sources.
uint64_t ProgramCacheKey(std::string_view driver, const std::vector<std::string_view>& sources);

// The `count` programs of the cache at `path`; false, with `out` empty, when there is no
// such file or it was made for another key, holds another number of programs or is damaged.
bool ReadProgramCache(const std::string& path, uint64_t key, size_t count, std::vector<ProgramBinary>& out);

// Replaces the cache at `path` whole (written beside it, then renamed over it), creating its
// folder; false when it cannot be written (the game runs on, compiling at every launch).
bool WriteProgramCache(const std::string& path, uint64_t key, const std::vector<ProgramBinary>& programs);

}  // namespace engine::gfx
