#pragma once
// The end-of-level screens and the in-level finish strip, authored but never shown in play:
// nothing in this game wins a level. Each is a hidden full-screen panel on the screens'
// canvas, ready for a flow that sets the win flag.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace content {

void BuildResultScreens(engine::Scene& s, engine::SceneObject& canvas);

// Once the turntable is built: the showcase shows its view.
void ConnectShowcaseView(engine::Scene& s);

}  // namespace content
