#pragma once
// The game scene as content builds it, over a memory store: for tests of the real location,
// the reveal and the collection room.
#include <gtest/gtest.h>

#include <memory>

#include "content/templates.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game_process.h"

class GameSceneTest : public GameProcessTest {
protected:
    void TearDown() override {
        if (scene) scene->Clear();
        scene.reset();
        GameProcessTest::TearDown();
    }

    // Builds the game (the tutorial counted as done); nothing is stepped yet.
    void BuildGame() {
        GameStore::WriteInt(PrefKeys::Tutorial, 1);
        scene = std::make_unique<engine::Scene>();
        scene->System<engine::InputSystem>();
        scene->Instantiate(content::kGameScene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(1.0f / 60.0f);
    }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

    std::unique_ptr<engine::Scene> scene;
};
