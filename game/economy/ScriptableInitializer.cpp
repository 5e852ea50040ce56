#include "game/economy/ScriptableInitializer.h"

void ScriptableInitializer::OnCreate() {
    // A later asset of the same class replaces an earlier one: the last one wins.
    for (const auto& holder : _dataHolders)
        if (holder) holder->Init();
}
