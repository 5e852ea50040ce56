#pragma once
// The renderer's shader programs: compiled and linked from their sources, or loaded from the
// cache file an earlier launch on the same driver wrote.
#include <string>
#include <vector>

#include "engine/render/backends/gl.h"

namespace engine::gfx {

// One program to make from its two sources, into *program.
struct ProgramSlot {
    GLuint* program;
    const char* vs;
    const char* fs;
};

// Loads `slots` from the cache in `cacheDir` when it was made by this driver for these
// sources; else compiles them (false, with the reason in `error`, when one does not compile
// or link) and writes the cache for the next launch. `fromCache`: how many were loaded.
bool LinkPrograms(const std::vector<ProgramSlot>& slots, const std::string& cacheDir, int& fromCache, std::string& error);

}  // namespace engine::gfx
