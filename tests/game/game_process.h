#pragma once
// What a launch of the game gives the whole process, for a test fixture to start from: a
// memory preference store in use, and every process-wide service and flag as a fresh
// process has them, before the test and again after it. A fixture that owns a scene clears
// it in its own TearDown and then calls this one, so the scene's last writes still find the
// store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/process_state.h"
#include "engine/prefs/prefs.h"
#include "game/economy/GameStore.h"

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetProcessState();
        GameStore::Use(&store);
    }
    void TearDown() override { engine::ResetProcessState(); }

    std::shared_ptr<engine::MemoryPrefBackend> backend = std::make_shared<engine::MemoryPrefBackend>();
    engine::PrefStore store{backend};
};
