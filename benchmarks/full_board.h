#pragma once
// The store of a player past the lessons with every line unlocked and every seat taken
// (levels 1 to 6 in turn), for benchmarks of the real game with a full board.
#include <memory>

#include "engine/prefs/prefs.h"
#include "game/economy/PrefKeys.h"

namespace bench {

inline std::shared_ptr<engine::MemoryPrefBackend> FullBoardStore() {
    auto backend = std::make_shared<engine::MemoryPrefBackend>();
    engine::PrefStore store(backend);
    store.SetInt(PrefKeys::Tutorial, 1);
    store.SetInt(PrefKeys::MoneyCount1, 1'000'000);
    for (int line = 0; line < 3; ++line) {
        store.SetInt(PrefKeys::GeneratorLine(line), 1);
        for (int seat = 0; seat < 4; ++seat) {
            store.SetInt(PrefKeys::GeneratorExists(line, seat), 1);
            store.SetInt(PrefKeys::GeneratorLevel(line, seat), (line * 4 + seat) % 6 + 1);
        }
    }
    store.Save();
    return backend;
}

}  // namespace bench
