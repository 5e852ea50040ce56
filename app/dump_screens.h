#pragma once
// The screens' part of the driver's `ui` section:
//   state     "Loading" | "Tutorial" | "Start"          (Start when there is no UI manager)
//   panels    {NAME: "shown" | "showing" | "hiding" | "hidden"}   every panel of the scene
//   camera    {"state": S, "fov": X}                   the camera system and the main camera
//   tutorial  {"stored", "buyNum", "isBuyAvailable", "isMergeAvailabe", "anim", "banner"}
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace app {

void WriteScreens(engine::Scene& scene, nlohmann::json& ui);

}  // namespace app
