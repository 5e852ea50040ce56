#include "game/collection/Collection.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/charging/ScaleChanger.h"
#include "game/collection/CarLevels.h"
#include "game/collection/CollectDevice.h"
#include "game/collection/Collections.h"
#include "game/collection/MilestoneBanner.h"
#include "game/collection/NewCar.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/Analytics.h"

int32_t Collection::Count() const { return GameStore::ReadInt(PrefKeys::CollectionPos(CollectionNum)); }
bool Collection::Complete() const { return GameStore::ReadInt(PrefKeys::Collection(CollectionNum)) != 0; }

void Collection::OnFirstFrame() {
    if (!collections) collections = scene().Find<Collections>();
    if (!collections) return;
    const std::vector<std::string>& models = collections->CarModels();
    const bool complete = Complete();
    const int32_t count = Count();
    for (size_t i = 0; i < CarsNum.size() && i < CarPlace.size(); ++i) {
        // Both lists grow before the checks below can skip a place, so index i means place i in
        // each of them.
        shadows.emplace_back();
        cars.emplace_back();
        const int32_t level = CarsNum[i];
        // Content offers no more places than car models; a shelf past them stays empty there.
        if (!CarPlace[i] || level < 0 || size_t(level) >= models.size()) continue;
        engine::SceneObject& shadow = scene().Instantiate(models[size_t(level)], CarPlace[i].get());
        shadow.Add<ScaleChanger>();
        shadows.back() = &shadow;

        engine::SceneObject& animated = scene().Instantiate(models[size_t(level)], CarPlace[i].get());
        animated.Add<CollectDevice>();
        engine::AnimController* anim = animated.Get<engine::AnimController>();
        if (!anim) anim = &animated.Add<engine::AnimController>();
        anim->SetGraph(collections->collectionController);
        cars.back() = anim;

        // With a count of 2, places 0 and 1 keep their colours and places 2, 3 and 4 get the
        // silhouette material.
        if (!complete && int32_t(i) >= count)
        {
            std::vector<engine::MeshRenderer*> renderers;
            shadow.FindAllInChildren<engine::MeshRenderer>(renderers, true);
            for (engine::MeshRenderer* r : renderers)
                for (engine::Material& m : r->materials) m = collections->mat;
        }
    }
}

void Collection::OnFrame() {
    // Drag to spin: the press frame only notes where the finger is.
    const engine::InputSystem* input = scene().FindSystem<engine::InputSystem>();
    if (!input) return;
    if (input->PointerDown()) lastPosition = input->PointerPosition();
    if (input->PointerHeld()) {
        const engine::Vec2 now = input->PointerPosition();
        // A drag of 10 pixels to the right in a 0.02 second frame gives -(10) * 50 * 0.02 = -10
        // degrees at the default speed.
        const float degrees = -(now.x - lastPosition.x) * rotationSpeed * time().deltaTime;
        node().SetRotation(engine::Quat::AxisAngle({0, 1, 0}, degrees * engine::kDeg2Rad) * node().Rotation());
        lastPosition = now;
    }
}

void Collection::RemoveCar() { StartRoutine(Remove()); }

engine::Routine Collection::Remove() {
    co_await engine::Wait(0.1f);
    // Looked up after the wait, because the room or the arriving car may be gone by then.
    if (collections && collections->device) collections->device->SetTrigger("Remove");
}

void Collection::Collect() {
    const int32_t pos = Count();
    // Every place full already (more claims than places): nothing left to fill.
    if (pos >= 0 && size_t(pos) < cars.size() && cars[size_t(pos)]) cars[size_t(pos)]->SetTrigger("Collect");
    GameStore::WriteInt(PrefKeys::CollectionPos(CollectionNum), pos + 1);
    // The revealed car has its place: nothing is owed to the next run any more.
    GameStore::WriteInt(PrefKeys::PendingNewCar, 0);
    if (pos + 1 >= Collections::kPlaces && !Complete()) GameStore::WriteInt(PrefKeys::Collection(CollectionNum), 1);
    // Stored at once: the shelf and the reveal settled go together, and only then is the car
    // reported as collected, so a run that ends at any moment neither offers it again nor
    // reports it twice.
    GameStore::Save();
    Analytics::NewDevice(CarLevels::ReportedLevel(collections ? collections->carLevel : pos));
}

engine::Routine Collection::Celebrate() {
    // Round the ring twice, one place after the other.
    for (int round = 0; round < 2; ++round)
        for (const auto& fx : particles) {
            co_await engine::Wait(0.2f);
            if (fx) fx->Play();
        }
}

void Collection::DeleteShadow() {
    const int32_t a = Count() - 1;
    if (a >= 0 && size_t(a) < shadows.size()) {
        if (engine::SceneObject* shadow = shadows[size_t(a)].get()) scene().Destroy(*shadow);
        if (size_t(a) < particles.size() && particles[size_t(a)]) particles[size_t(a)]->Play();
        SoundEffects::DoSound(scene(), SoundKeys::Firework, 3.0f);
        if (cars[size_t(a)]) cars[size_t(a)]->ClearGraph();
        // The fifth car completes the shelf: fireworks over every place, and its banner.
        if (a == Collections::kPlaces - 1) {
            StartRoutine(Celebrate());
            if (MilestoneBanner* banner = scene().Find<MilestoneBanner>()) banner->ShelfComplete(CollectionNum);
        }
    }
    if (NewCar* reveal = scene().Find<NewCar>()) {
        if (reveal->OKBut) reveal->OKBut->SetActive(true);
        reveal->isButsAvailable = true;
    }
}
