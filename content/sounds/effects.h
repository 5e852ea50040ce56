#pragma once
// The game's sound effects, made in code: short and bright, three options each so that
// repeats differ.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/sounds/clip_jobs.h"

namespace content {

// Options per effect.
inline constexpr size_t kEffectOptions = 3;
// The tap tick, heard most, has a few more.
inline constexpr size_t kClickOptions = 5;
// How many options the effect `key` has (0 for no effect of that key).
size_t EffectOptions(std::string_view key);

// The pack keys of the effects a first touch can play (`firstTouch`), or of the rest, each
// in the order they are made.
std::vector<std::string> EffectKeys(bool firstTouch);

// How option `option` of the effect `key` (a SoundKeys key) is made, in one step; null for
// anything else.
std::unique_ptr<ClipRecipe> EffectRecipe(std::string_view key, size_t option);

}  // namespace content
