/*
 * Builds the collection room's shelves, shows one at a time and brings a newly won car in to be
 * collected. The shelves all stand on the same spot, hidden, and the first one not stored as
 * complete is shown. An arriving car drives to the exit; the shown shelf then triggers its
 * "Remove" animation, whose end makes that shelf collect the car. The shown shelf and the arriving
 * car's animator are shared state that this chain reads later, so both must be in place before the
 * drive ends.
 */
#include "game/collection/Collections.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/charging/ScaleChanger.h"
#include "game/collection/CarLevels.h"
#include "game/collection/CollectDevice.h"
#include "game/collection/Collection.h"
#include "game/collection/NewCar.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/LevelManager.h"

const std::vector<std::string>& Collections::CarModels() const { return GameData::Default()->AnimationsDevices; }

void Collections::OnFirstFrame() {
    newCar = scene().Find<NewCar>();
    if (newCar && newCar->CollectionName) newCar->CollectionName->SetActive(true);
    engine::SceneObject* parent = object().Parent();
    for (int32_t i = 0; i < CollectionsCount; ++i) {
        engine::SceneObject& obj = scene().Instantiate(ShelfTemplate, parent);
        obj.node().SetPosition(ShelfPosition);
        obj.node().SetRotation(engine::Quat::Identity());
        Collection* shelf = obj.Get<Collection>();
        collections.emplace_back(shelf);
        if (shelf) {
            shelf->CollectionNum = i;
            // Set before the shelf's own first frame, which picks its car models from these
            // levels: shelf 2 with five places gets 10 to 14.
            for (int32_t k = 0; k < kPlaces; ++k) shelf->CarsNum[size_t(k)] = kPlaces * i + k;
            shelf->collections = this;
        }
        obj.SetActive(false);
    }
    for (int32_t a = 0; a < CollectionsCount; ++a) {
        if (GameStore::ReadInt(PrefKeys::Collection(a)) != 0) continue;
        Show(a);
        break;
    }
    // Every shelf complete: the room opens on the last one, the trophy of the whole
    // collection, rather than on an empty ring under a blank title.
    if (!activeCollection) Show(int32_t(collections.size()) - 1);
}

void Collections::Show(int32_t shelf) {
    // Also catches the -1 passed when no shelf was made.
    if (shelf < 0 || size_t(shelf) >= collections.size()) return;
    if (activeCollection) activeCollection->object().SetActive(false);
    activeCollectionNum = shelf;
    activeCollection = collections[size_t(shelf)];
    if (activeCollection) activeCollection->object().SetActive(true);
    if (newCar) newCar->ChangeCollectionName();
}

void Collections::OnFrame() {
    // While the buttons are unavailable their state is left alone; a shelf makes them available
    // again once its "Collect" has ended.
    if (!newCar || !newCar->isButsAvailable) return;
    if (newCar->RightBut) newCar->RightBut->SetActive(activeCollectionNum < CollectionsCount - 1);
    if (newCar->LeftBut) newCar->LeftBut->SetActive(activeCollectionNum > 0);
}

void Collections::SpawnDevice(int32_t level) {
    const std::vector<std::string>& models = CarModels();
    if (models.empty()) return;
    // With 15 models a level of 15 becomes 14. The clamped value is kept because the shelf reports
    // it when it collects the car.
    carLevel = int32_t(CarLevels::Clamp(level, models.size()));
    engine::SceneObject& car = scene().Instantiate(models[size_t(carLevel)], &object());
    car.node().SetPosition(node().Position());
    car.node().SetRotation(engine::Quat::Identity());
    car.Add<CollectDevice>();
    car.Add<ScaleChanger>().scale = 1.5f;
    if (DeviceEntrance) car.node().SetPosition(DeviceEntrance->node().Position());
    // Without an exit the car moves to where it already stands, so the completion below still
    // starts the removal.
    const engine::Vec3 exit = DeviceExit ? DeviceExit->node().Position() : car.node().Position();
    engine::Ref<Collections> self(this);
    engine::Tweens::Move(car.node(), exit, 2.0f).SetEase(engine::Ease::InCubic).OnComplete([self] {
        if (self && self->activeCollection) self->activeCollection->RemoveCar();
    });
    engine::AnimController* anim = car.Get<engine::AnimController>();
    if (!anim) anim = &car.Add<engine::AnimController>();
    anim->SetGraph(arrivalController);
    device = anim;
}

void Collections::OnAppQuit() {
    // The level remembered for the next run is the game's location, not this room.
    if (LevelManager* levels = LevelManager::Default()) levels->SelectLevel(GameStore::ReadInt(PrefKeys::LocationLevel), true);
}
