/*
 * Publishes through SharedSelf, so a throw leaves the previous Default in place.
 */
#include "game/economy/GameData.h"

void GameData::Init() {
    default_ = SharedSelf<GameData>();
}
