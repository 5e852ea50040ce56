#pragma once
// The game's sounds, made in code: a few options per pack so that repeats differ, and the
// soundtrack pieces. Each clip is made once per process and shared, at the latest when it
// is first needed. Where a player hears the game, start-up sets them all in the making in
// the background (a worker thread, or slices of frames where there are none), so that the
// first frame does not wait for sound.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/sounds/clip_jobs.h"
#include "engine/audio/audio_clip.h"

namespace content {

// Every pack key the game plays (game/audio/SoundKeys.h), in the order they are made.
const std::vector<std::string>& SoundPackKeys();
// The effects a first touch can play, made before anything else.
const std::vector<std::string>& FirstTouchSoundKeys();

// ---- The run's clips ------------------------------------------------------------------------
// The options of one pack as jobs, made or in the making (empty for a key that is not one
// of ours): the same jobs, and so the same clips, every call.
const std::vector<std::shared_ptr<ClipJob>>& SoundPackJobs(std::string_view key);

// Sets every clip in the making: a worker thread where there are threads, else a slice of each
// frame through MakeSoundsFor. Until then (and in runs that never call it: tests, the
// headless driver) each clip is made the first time it is needed. Only the first call
// counts.
void StartMakingSounds();
// Where there are no threads: spends about `budgetMs` (at least one step) making the next
// clips, the ones asked for first. True once every clip is made.
bool MakeSoundsFor(double budgetMs);
bool AllSoundsMade();

// The clips of one pack, made now if need be (empty for a key that is not ours).
std::vector<std::shared_ptr<const engine::AudioClip>> SynthesizeSoundPack(std::string_view key);
// The same, made afresh every call (for measuring how long the making takes).
std::vector<std::shared_ptr<const engine::AudioClip>> MakeSoundPack(std::string_view key);
// How each option of a pack is made, afresh, step by step (for measuring the steps).
std::vector<std::unique_ptr<ClipRecipe>> SoundPackRecipes(std::string_view key);

}  // namespace content
