#pragma once
// The board: its lines, which of them are unlocked, and the signs that unlock the rest.
// It answers which seat is the next free one and puts athletes of a given level on seats.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class GeneratorPanel;
class GeneratorSeat;
class MergedObj;
class PoolContainer;
class BuyLine;

class CellManager : public engine::Component {
public:
    // One entry per line; true once the line is unlocked.
    std::vector<bool> CellsLineAvailable{true, false, false};
    std::vector<engine::Ref<GeneratorPanel>> Lines;
    engine::Ref<PoolContainer> poolContainer;
    // Element k unlocks line k + 1.
    std::vector<engine::Ref<BuyLine>> buyLines;

    // The first seat that is available and empty: lines in order (unlocked ones only), seats
    // in order within a line. Null when the board is full.
    GeneratorSeat* GetFreeCell() const;
    // A new level-1 athlete on the first free seat, if there is one.
    void AddNewGenerator();
    // An athlete of `level` (from 1) on `seat`.
    void SetGenerator(int32_t level, GeneratorSeat& seat);
    // Unlocks the line of index `num`.
    void ActiveAvailableLine(int32_t num);

    // ---- Seats: the only code that writes who sits where -------------------------------------
    // `athlete` sits on `seat`: it points at the seat, stands on it (under the seat's parent
    // node), the line records it, and the seat is hidden and no longer empty.
    static void FillSeat(GeneratorSeat& seat, MergedObj& athlete);
    // Nobody sits on `seat`: the line's entry is cleared, the seat shown and empty again.
    static void EmptySeat(GeneratorSeat& seat);

private:
    // The first line is open from the start.
    void OnFirstFrame() override;
};
