// The game's sound packs: which clips each key has and the order they are made in. How a
// clip is made is in effects.cpp, music.cpp and the instruments' presets.
#include "content/sounds/sound_library.h"

#include <map>

#include "content/sounds/effects.h"
#include "content/sounds/music.h"
#include "game/audio/SoundKeys.h"

namespace content {
namespace {
using Clip = std::shared_ptr<const engine::AudioClip>;

// Each effect's options (three, or more for the tap tick); one for each piece of music.
size_t OptionCount(std::string_view key) {
    if (key == SoundKeys::Soundtrack) return MusicPieceCount();
    return EffectOptions(key);
}

// How one option of a pack is made, freshly (null for one that does not exist).
std::unique_ptr<ClipRecipe> OptionRecipe(std::string_view key, size_t option) {
    if (option >= OptionCount(key)) return nullptr;
    if (key == SoundKeys::Soundtrack) return MusicRecipe(option);
    return EffectRecipe(key, option);
}

std::vector<std::unique_ptr<ClipRecipe>> PackRecipes(std::string_view key) {
    std::vector<std::unique_ptr<ClipRecipe>> out;
    for (size_t i = 0, n = OptionCount(key); i < n; ++i) out.push_back(OptionRecipe(key, i));
    return out;
}

// Every clip of the run, made once, in the order of SoundPackKeys.
struct Library {
    std::map<std::string, std::vector<std::shared_ptr<ClipJob>>, std::less<>> packs;
    std::unique_ptr<ClipMaker> maker;  // declared last: its workers stop before the jobs go

    Library() {
        std::vector<std::shared_ptr<ClipJob>> order;
        for (const std::string& name : SoundPackKeys()) {
            auto& jobs = packs[name];
            for (size_t i = 0, n = OptionCount(name); i < n; ++i) {
                jobs.push_back(std::make_shared<ClipJob>(name, [name, i] { return OptionRecipe(name, i); }));
                order.push_back(jobs.back());
            }
        }
        maker = std::make_unique<ClipMaker>(std::move(order));
    }
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

// The making order puts first what a first touch can play, then the music, and last the
// sounds that come minutes into the game (the collection's, the milestones').
const std::vector<std::string>& SoundPackKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = EffectKeys(true);
        k.emplace_back(SoundKeys::Soundtrack);
        for (std::string& later : EffectKeys(false)) k.push_back(std::move(later));
        return k;
    }();
    return keys;
}

const std::vector<std::string>& FirstTouchSoundKeys() {
    static const std::vector<std::string> keys = EffectKeys(true);
    return keys;
}

const std::vector<std::shared_ptr<ClipJob>>& SoundPackJobs(std::string_view key) {
    static const std::vector<std::shared_ptr<ClipJob>> none;
    auto& packs = TheLibrary().packs;
    auto it = packs.find(key);
    return it == packs.end() ? none : it->second;
}

void StartMakingSounds() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    TheLibrary().maker->Start(ClipMaker::Mode::Slices);
#else
    // One worker, in the making order: the first touch's effects come first, and the music
    // needs only its first piece to start (each further piece has a whole piece's length to
    // be made in). More workers would hold more pieces half made at once, about 8 MB each,
    // while the window opens and draws its first frame, and take cores from it.
    TheLibrary().maker->Start(ClipMaker::Mode::Threads, 1);
#endif
}

bool MakeSoundsFor(double budgetMs) { return TheLibrary().maker->MakeFor(budgetMs); }

bool AllSoundsMade() { return TheLibrary().maker->AllMade(); }

std::vector<Clip> SynthesizeSoundPack(std::string_view key) {
    std::vector<Clip> clips;
    for (const auto& job : SoundPackJobs(key)) clips.push_back(job->Get());
    return clips;
}

std::vector<std::unique_ptr<ClipRecipe>> SoundPackRecipes(std::string_view key) { return PackRecipes(key); }

std::vector<Clip> MakeSoundPack(std::string_view key) {
    std::vector<Clip> clips;
    for (auto& recipe : PackRecipes(key)) {
        while (!recipe->Step()) {
        }
        clips.push_back(recipe->Result());
    }
    return clips;
}

}  // namespace content
