// The configuration assets every scene publishes: the tuning values, the sound packs and
// the physics surface. Made once per process and shared by every scene; the packs are
// there at once, their clips as the sound library makes them.
#include <string_view>

#include "content/gamedata_loader.h"
#include "content/sounds/sound_library.h"
#include "game/audio/SoundHolder.h"
#include "game/audio/SoundKeys.h"
#include "game/economy/PhysicMaterialHolder.h"

namespace content {
namespace {

// Effects play at the level they were made at; the music sits quietly under them.
float PackVolume(std::string_view key) {
    return key == SoundKeys::Soundtrack ? 0.45f : 1.0f;
}

// An option's clip is the library's job for it: made in the background once start-up
// has set the sounds in the making, else the first time it plays.
class JobClip : public SoundClip::Maker {
public:
    explicit JobClip(std::shared_ptr<ClipJob> job) : job_(std::move(job)) {}
    bool Ready() override { return job_->Ready(); }
    std::shared_ptr<const engine::AudioClip> Get() override { return job_->Get(); }

private:
    std::shared_ptr<ClipJob> job_;
};

std::shared_ptr<SoundHolder> MakeSoundHolder() {
    auto holder = std::make_shared<SoundHolder>();
    for (const std::string& key : SoundPackKeys()) {
        SoundHolder::SoundPack pack{key, {}};
        for (const auto& job : SoundPackJobs(key))
            pack.sounds.push_back({SoundClip(std::make_shared<JobClip>(job)), PackVolume(key)});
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
