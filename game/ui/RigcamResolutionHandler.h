#pragma once
// ResolutionHandler's rule for a virtual camera: its lens gets the field of view.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/virtual_camera.h"

class RigcamResolutionHandler : public engine::Component {
private:
    void OnCreate() override;

    engine::Ref<engine::VirtualCamera> _camera;
};
