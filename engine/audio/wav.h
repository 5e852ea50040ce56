#pragma once
// Writing clips as 16-bit PCM WAV files, for listening to and measuring what the
// synthesiser makes (sox f.wav -n stat).
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// False with a reason in `error` when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::string& path, std::string& error);

}  // namespace engine
