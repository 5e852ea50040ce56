/*
 * Deactivates its own object once the animation event named "AnimEnd" arrives.
 */
#include "game/charging/ChargingEndMoney.h"

#include "engine/core/scene_object.h"

void ChargingEndMoney::AnimEnd() { object().SetActive(false); }

void ChargingEndMoney::OnAnimEvent(std::string_view name) {
    if (name == "AnimEnd") AnimEnd();
}
