#pragma once
// Sets a camera's field of view from the screen's shape, once, at creation: 60 degrees on
// screens a little taller than 16:9, 75 on the taller phones around 19.5:9, and the
// authored field of view on every other shape. The bands are open at both ends.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

class ResolutionHandler : public engine::Component {
public:
    // The field of view for a screen of `width` x `height` pixels, `authored` outside the bands.
    static float FieldOfViewFor(int width, int height, float authored);

private:
    void OnCreate() override;

    engine::Ref<engine::Camera> _camera;
};
