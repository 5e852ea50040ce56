#include "engine/render/virtual_camera.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace engine {

void VirtualCamera::OnLateFrame() {
    // Only the winner writes: the highest priority, the earliest created among equals.
    for (VirtualCamera* other : scene().FindAll<VirtualCamera>())
        if (other != this && other->IsLive() &&
            (other->priority > priority || (other->priority == priority && other->creationOrder() < creationOrder())))
            return;
    Camera* cam = Camera::Main(scene());
    if (!cam) return;
    cam->node().SetPosition(node().Position());
    cam->node().SetRotation(node().Rotation());
    cam->fieldOfView = Lens.fieldOfView;
}

}  // namespace engine
