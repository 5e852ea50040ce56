#pragma once
// One shelf of the collection room: five places, each with a static copy of its car (its
// own colours once collected, a silhouette until then) and an animated copy that plays
// "Collect" when the car arrives. Dragging spins the shelf about the world's up axis.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class AnimController;
class ParticleEmitter;
}  // namespace engine
class Collections;

class Collection : public engine::Component {
public:
    engine::Ref<Collections> collections;
    // Car level shown at each place: 5 x shelf number + place.
    std::array<int32_t, 5> CarsNum{};
    // The five place anchors, in place order, and a firework per place.
    std::vector<engine::Ref<engine::SceneObject>> CarPlace;
    std::vector<engine::Ref<engine::ParticleEmitter>> particles;
    int32_t CollectionNum = 0;
    // Static copy per place (entries stay when a copy is destroyed, so places keep their index).
    std::vector<engine::Ref<engine::SceneObject>> shadows;
    // Animated copy per place.
    std::vector<engine::Ref<engine::AnimController>> cars;
    // Degrees of spin per pixel dragged and second.
    float rotationSpeed = 50.0f;
    engine::Vec2 lastPosition;

    // Starts the arriving car's "Remove".
    void RemoveCar();
    // The next free place takes the car: "Collect", and the count moves on.
    void Collect();
    // End of the place's "Collect": the silhouette goes with fireworks, OK becomes usable;
    // after the fifth place the whole shelf celebrates (fireworks everywhere, its banner).
    void DeleteShadow();

    // The stored keys of this shelf.
    int32_t Count() const;
    bool Complete() const;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    engine::Routine Remove();
    // The completed shelf's fireworks, place after place.
    engine::Routine Celebrate();
};
