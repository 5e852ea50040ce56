#include "game/charging/ScaleChanger.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_object.h"
#include "game/charging/ScalingPath.h"

void ScaleChanger::OnFirstFrame() {
    std::vector<ScalingPath*> marked;
    object().FindAllInChildren(marked);
    // One multiplication per marker: a node marked twice grows twice.
    for (ScalingPath* path : marked) {
        engine::Node& n = path->node();
        n.SetLocalScale(n.LocalScale() * scale);
    }
}
