#pragma once
// The manager of the collection room: builds the shelves (five places each, one per car
// level), shows the first shelf not yet complete (the last when all are), brings in a newly
// claimed car, and shows the browse buttons of the reveal's collection screen while its
// buttons are usable. All
// collection state lives in two keys per shelf: "Collection_{n}" (complete) and
// "Collection_{n}_Pos" (places collected, which is also the next place).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

namespace engine {
class AnimController;
class AnimGraph;
}  // namespace engine
class Collection;
class NewCar;

class Collections : public engine::Component {
public:
    static constexpr int kPlaces = 5;

    // ---- Authored -------------------------------------------------------------------------
    engine::Ref<NewCar> newCar;
    engine::Ref<engine::SceneObject> DeviceEntrance;
    engine::Ref<engine::SceneObject> DeviceExit;
    // Every material slot of a place not yet collected.
    engine::Material mat;
    // Given to every shelf car model ("Collect") and to the arriving one ("Remove").
    std::shared_ptr<const engine::AnimGraph> collectionController;
    std::shared_ptr<const engine::AnimGraph> arrivalController;
    // The arriving car model's controller.
    engine::Ref<engine::AnimController> device;
    int32_t carLevel = 0;
    std::string ShelfTemplate;
    std::vector<engine::Ref<Collection>> collections;
    int32_t CollectionsCount = 3;
    engine::Ref<Collection> activeCollection;
    // The shelf shown: the first not yet complete, the last once every one is (-1 before the
    // room's first frame).
    int32_t activeCollectionNum = -1;
    // Where shelves stand (world).
    engine::Vec3 ShelfPosition{0, 1.8f, 1.7f};

    // Animated car models by car level.
    const std::vector<std::string>& CarModels() const;

    // Brings in the car just claimed; it drives from the entrance to the exit, then the
    // shown shelf takes it.
    void SpawnDevice(int32_t carLevel);
    // Shows shelf `shelf` in place of the shown one (browsing).
    void Show(int32_t shelf);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppQuit() override;
};
