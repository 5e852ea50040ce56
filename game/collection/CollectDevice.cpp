#include "game/collection/CollectDevice.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/collection/Collection.h"

void CollectDevice::OnFirstFrame() {
    // A shelf's own copy belongs to that shelf; the arriving car to the one shown.
    collection = FindInParents<Collection>();
    if (!collection) collection = scene().Find<Collection>();
}

void CollectDevice::OnAnimEvent(std::string_view name) {
    if (name == "RemoveEnd") RemoveEnd();
    else if (name == "CollectEnd") CollectEnd();
}

void CollectDevice::RemoveEnd() {
    if (Collection* shown = scene().Find<Collection>()) shown->Collect();
    scene().Destroy(object());
}

void CollectDevice::CollectEnd() {
    if (collection) collection->DeleteShadow();
}
