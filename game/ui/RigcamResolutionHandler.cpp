/*
 * Applies the shared aspect bands to a virtual camera's lens at creation, passing the lens's
 * current value as the fallback.
 */
#include "game/ui/RigcamResolutionHandler.h"

#include "engine/core/screen.h"
#include "game/ui/ResolutionHandler.h"

void RigcamResolutionHandler::OnCreate() {
    _camera = Get<engine::VirtualCamera>();
    if (_camera)
        _camera->Lens.fieldOfView =
            ResolutionHandler::FieldOfViewFor(engine::Screen::width, engine::Screen::height, _camera->Lens.fieldOfView);
}
