#pragma once
// The screens' part of the driver's `ui` section:
//   state     "Loading" | "Tutorial" | "Start"          (Start when there is no UI manager)
//   panels    {NAME: "shown" | "showing" | "hiding" | "hidden"}   every panel of the scene
//   camera    {"state": S, "fov": X}                   the camera system and the main camera
//   tutorial  {"stored", "buyNum", "isBuyAvailable", "isMergeAvailabe", "anim", "banner"}
#include "app/json_value.h"

namespace engine {
class Scene;
}

namespace app {

void WriteScreens(engine::Scene& scene, JsonValue& ui);

}  // namespace app
