/*
 * Carries the board to and from the preference store as integers: a flag for each line, and a flag
 * and a level for each seat. RestoreBoard opens the flagged lines and hands the stored levels to
 * SetGenerator. WriteBoard checks the whole board before its first write, then stores it line by
 * line. Keys are built from positions in Lines and Seats, so reordering either would put saved
 * athletes on other seats.
 */
#include "game/board/BoardSave.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

void RestoreBoard(CellManager& board) {
    for (size_t i = 0; i < board.Lines.size(); ++i) {
        const int line = int(i);
        // A line without the flag is passed over, not locked: it keeps the state the board already
        // has.
        if (GameStore::ReadInt(PrefKeys::GeneratorLine(line)) != 1) continue;
        if (board.CellsLineAvailable.size() <= i) board.CellsLineAvailable.resize(i + 1, false);
        board.CellsLineAvailable[i] = true;
        // The line's sign is not stored itself: an unlocked line simply has none.
        if (i > 0 && i - 1 < board.buyLines.size() && board.buyLines[i - 1]) board.buyLines[i - 1]->object().SetActive(false);
        GeneratorPanel* panel = board.Lines[i].get();
        if (!panel) continue;
        for (size_t j = 0; j < panel->Seats.size(); ++j) {
            GeneratorSeat* seat = panel->Seats[j].get();
            if (!seat) continue;
            const int seatIndex = int(j);
            // Set before the stored athlete is looked at, so a seat that ends up empty still opens
            // with its line.
            seat->isAvailable = true;
            if (GameStore::ReadInt(PrefKeys::GeneratorExists(line, seatIndex)) != 1) continue;
            const int32_t level = GameStore::ReadInt(PrefKeys::GeneratorLevel(line, seatIndex));
            try {
                board.SetGenerator(level, *seat);
            } catch (const std::exception& e) {
                // One unreadable seat must not cost the player the rest of the board.
                engine::LogWarning("Board restore: seat " + std::to_string(line) + "-" + std::to_string(seatIndex) +
                                   " left empty: " + e.what());
                continue;
            }
        }
    }
}

bool WriteBoard(const CellManager& board) {
    // Once the board is being torn down (children go before their root), what is left of it
    // says nothing about the player's athletes; the last complete save stays as it is.
    for (auto& lineRef : board.Lines) {
        // One missing seat stops the write even in a locked line, so the loops below can
        // dereference lines and seats unchecked.
        if (!lineRef) return false;
        for (auto& seatRef : lineRef->Seats)
            if (!seatRef) return false;
    }
    for (size_t i = 0; i < board.Lines.size(); ++i) {
        const int line = int(i);
        // A line past the end of CellsLineAvailable counts as locked.
        const bool unlocked = i < board.CellsLineAvailable.size() && board.CellsLineAvailable[i];
        if (!unlocked) {
            // The line's seat entries keep their old values; RestoreBoard never reads them while
            // this flag is 0.
            GameStore::WriteInt(PrefKeys::GeneratorLineText(line).view(), 0);
            continue;
        }
        GameStore::WriteInt(PrefKeys::GeneratorLineText(line).view(), 1);
        GeneratorPanel& panel = *board.Lines[i];
        for (size_t j = 0; j < panel.Seats.size(); ++j) {
            const int seatIndex = int(j);
            const MergedObj* athlete = j < panel.objs.size() ? panel.objs[j].get() : nullptr;
            // A seat marked as taken but with no object in objs, or beyond its end, is stored as
            // empty.
            if (panel.Seats[j]->isEmpty || !athlete) {
                GameStore::WriteInt(PrefKeys::GeneratorExistsText(line, seatIndex).view(), 0);
                GameStore::WriteInt(PrefKeys::GeneratorLevelText(line, seatIndex).view(), 0);
            } else {
                GameStore::WriteInt(PrefKeys::GeneratorExistsText(line, seatIndex).view(), 1);
                GameStore::WriteInt(PrefKeys::GeneratorLevelText(line, seatIndex).view(), athlete->WalkerLevel);
            }
        }
    }
    return true;
}
