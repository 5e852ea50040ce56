#pragma once
// The soundtrack, made in code: three pieces of soft music, each made in steps of about
// a millisecond so that a page without threads can make it between frames.
#include <memory>

#include "content/sounds/clip_jobs.h"

namespace content {

size_t MusicPieceCount();
// How piece `index` is made, step by step; null past the last piece.
std::unique_ptr<ClipRecipe> MusicRecipe(size_t index);

}  // namespace content
