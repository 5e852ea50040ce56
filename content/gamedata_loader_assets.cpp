// The configuration assets every scene publishes: the tuning values, the sound packs and
// the physics surface. Made once per process and shared by every scene.
#include <string_view>

#include "content/gamedata_loader.h"
#include "content/sounds/sound_library.h"
#include "game/audio/SoundHolder.h"
#include "game/economy/PhysicMaterialHolder.h"

namespace content {
namespace {

// Effects play at the level they were made at; the music sits quietly under them.
float PackVolume(std::string_view key) {
    return key == "Soundtrack" ? 0.45f : 1.0f;
}

std::shared_ptr<SoundHolder> MakeSoundHolder() {
    auto holder = std::make_shared<SoundHolder>();
    for (const std::string& key : SoundPackKeys()) {
        SoundHolder::SoundPack pack{key, {}};
        for (auto& clip : SynthesizeSoundPack(key)) pack.sounds.push_back({clip, PackVolume(key)});
        holder->soundPacks.push_back(std::move(pack));
    }
    return holder;
}

}  // namespace

std::vector<std::shared_ptr<DataHolder>> ConfigurationAssets() {
    static const std::shared_ptr<SoundHolder> sounds = MakeSoundHolder();
    static const std::shared_ptr<PhysicMaterialHolder> surface = [] {
        auto s = std::make_shared<PhysicMaterialHolder>();
        s->physicMaterial = "default";
        return s;
    }();
    return {CurrentGameData(), sounds, surface};
}

}  // namespace content
