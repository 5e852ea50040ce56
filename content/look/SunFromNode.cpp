/*
 * Copies the node's forward axis into the light on the same object, but only in frames where the
 * node's version has changed.
 */
#include "content/look/SunFromNode.h"

#include "engine/core/node.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"

namespace content {

void SunFromNode::OnLateFrame() {
    if (node().Version() == seen_) return;
    seen_ = node().Version();
    if (auto* light = Get<engine::Light>()) light->direction = node().Forward();
}

}  // namespace content
