#include "game/economy/GameData.h"

#include "engine/core/process_state.h"

namespace {
// A fresh process has no configuration published yet.
const bool kProcessReset = engine::OnProcessReset([] {
    GameData::ResetDefault();
});
}  // namespace

void GameData::Init() {
    default_ = SharedSelf<GameData>();
}
