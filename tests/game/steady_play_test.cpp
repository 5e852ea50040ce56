// A frame of steady play allocates nothing: the whole game with every line open and every
// seat taken (athletes earning at every charge tick, pulses running down the wires, the
// charger filling the car, income popups fitting their amounts), the 30 s checkpoint into
// the store included.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game_scene_fixture.h"
#include "testing/alloc_count_definition.h"

namespace {

class SteadyPlay : public GameSceneTest {};

TEST_F(SteadyPlay, AFullBoardAllocatesNothingAFrameCheckpointsIncluded) {
    if (!alloc_count::Works()) GTEST_SKIP() << "operator new is replaced elsewhere in this binary";
    BuildGame();
    CellManager* board = scene->Find<CellManager>();
    ASSERT_TRUE(board);
    Frames(1);
    for (size_t line = 0; line < board->Lines.size(); ++line) {
        board->ActiveAvailableLine(int32_t(line));
        int32_t level = 1;
        for (auto& seat : board->Lines[line]->Seats)
            if (seat && seat->isEmpty) board->SetGenerator(level++, *seat);
    }
    // Past the first checkpoint, which writes the board's keys into the store for the first time.
    Seconds(40);
    const int savesBefore = backend->storeCount();
    alloc_count::Start();
    Seconds(65);
    const long allocations = alloc_count::Stop();
    EXPECT_GE(backend->storeCount() - savesBefore, 2) << "two checkpoints fall in the counted frames";
    EXPECT_EQ(allocations, 0);
}

}  // namespace
