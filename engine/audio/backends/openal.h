#pragma once
// The sound card through OpenAL (desktop, and the browser through Emscripten's OpenAL).
#include <memory>

#include "engine/audio/audio.h"

namespace engine {

// Opens the default sound device. A machine without one is not an error: one log line,
// and the null backend is returned so the game plays on in silence.
std::unique_ptr<AudioBackend> MakeOpenALBackend();

}  // namespace engine
