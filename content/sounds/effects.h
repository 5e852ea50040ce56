#pragma once
// The game's sound effects, made in code: short and bright, three options each so that
// repeats differ.
#include <memory>
#include <string_view>

#include "content/sounds/clip_jobs.h"

namespace content {

// Options per effect.
inline constexpr size_t kEffectOptions = 3;

// How option `option` of the effect `key` ("Buy", "Click", "Select", "Slap", "Firework",
// "NewCar", "CoinDing", "ShelfComplete", "NewLocation") is made, in one step; null for
// anything else.
std::unique_ptr<ClipRecipe> EffectRecipe(std::string_view key, size_t option);

}  // namespace content
