/*
 * Switches its own object off when the AnimEnd animation event arrives.
 */
#include "game/board/EnergyWievScript.h"

#include "engine/core/scene_object.h"

void EnergyWievScript::AnimEnd() { object().SetActive(false); }

void EnergyWievScript::OnAnimEvent(std::string_view name) {
    if (name == "AnimEnd") AnimEnd();
}
