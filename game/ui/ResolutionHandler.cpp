/*
 * Picks a field of view from the screen's height-to-width ratio at creation, with the camera's
 * current value as the fallback.
 */
#include "game/ui/ResolutionHandler.h"

#include "engine/core/screen.h"

float ResolutionHandler::FieldOfViewFor(int width, int height, float authored) {
    // Single precision, as the bands were tuned with.
    const float aspect = float(height) / float(width);
    // 1080 x 1920 gives 1.78 and so 60; 1080 x 2340 gives 2.17 and so 75; 1080 x 2400 gives 2.22
    // and keeps the authored value.
    if (aspect > 1.7f && aspect < 1.8f) return 60.0f;
    if (aspect > 2.1f && aspect < 2.2f) return 75.0f;
    return authored;
}

void ResolutionHandler::OnCreate() {
    _camera = Get<engine::Camera>();
    if (_camera)
        _camera->fieldOfView = FieldOfViewFor(engine::Screen::width, engine::Screen::height, _camera->fieldOfView);
}
