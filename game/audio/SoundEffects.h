#pragma once
// One-shot effects: a random clip of a pack, played at pitch 1 on its own scene object that
// lives a fixed number of seconds, whatever the clip's length (a longer clip is cut off).
// Effect objects gather under the SoundEffects object of the scene.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine

class SoundEffects : public engine::Component {
public:
    // The object effect sounds are placed under; null before any SoundEffects has started.
    static engine::SceneObject* parent() { return parent_.get(); }

    // Plays a random option of pack `name` as an effect that lives `time` seconds.
    // Nothing plays, and no object is made, for an unknown pack, an empty one, or an
    // option without a clip.
    static void DoSound(engine::Scene& scene, std::string_view name, float time);

private:
    void OnFirstFrame() override;

    static inline engine::Ref<engine::SceneObject> parent_;
};
