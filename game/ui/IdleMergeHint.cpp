/*
 * Counts the seconds without a press and, past a threshold, picks a mergeable pair and turns the
 * swiping hand on. The pair itself is the shown state: both refs set means shown, so they are set
 * and cleared together. Each frame a press is handled first, then whatever blocks hints, then
 * whether the current pair still holds, and only then a search for a new one.
 */
#include "game/ui/IdleMergeHint.h"

#include <iterator>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/LevelSettings.h"
#include "game/board/MergedObj.h"
#include "game/ui/SendHint.h"
#include "game/ui/UIManager.h"

namespace {

// Can be carried onto its equal now: on the board, settled, below the top level.
bool Mergeable(const MergedObj* a) {
    return a && a->object().ActiveInScene() && !a->isSpawning && !a->isMaxLevel && !a->IsDragging();
}

}  // namespace

void IdleMergeHint::OnFirstFrame() { Hide(); }

bool IdleMergeHint::Ends(engine::Vec3& start, engine::Vec3& end) const {
    if (!Shown()) return false;
    const engine::Vec3 overHead{0, 0.9f, 0};
    start = from->node().Position() + overHead;
    end = to->node().Position() + overHead;
    return true;
}

bool IdleMergeHint::FindPair(engine::Ref<MergedObj>& later, engine::Ref<MergedObj>& earlier) const {
    const LevelSettings* level = LevelSettings::Default();
    const CellManager* board = level ? level->cellManager.get() : nullptr;
    if (!board) return false;
    // Seats in board order: line by line, seat by seat.
    MergedObj* seats[64];
    // Seats beyond the 64 that fit are left out of the search.
    size_t count = 0;
    for (const auto& line : board->Lines)
        if (line)
            for (const auto& a : line->objs)
                if (Mergeable(a.get()) && count < std::size(seats)) seats[count++] = a.get();
    // The earliest seat with an equal wins, not the closest pair: levels 2, 3, 3, 2 give seats 0
    // and 3.
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (seats[i]->WalkerLevel == seats[j]->WalkerLevel) {
                earlier = seats[i];
                later = seats[j];
                return true;
            }
    return false;
}

void IdleMergeHint::OnFrame() {
    const engine::InputSystem& input = engine::Input::Of(scene());
    if (input.PointerDown() || input.PointerHeld()) {
        idle = 0;
        Hide();
        return;
    }
    // The count runs on while a hint is blocked, so one that is due shows as soon as the screen
    // clears.
    idle += time().deltaTime;
    const auto* ui = TW::UI::Main::UIManager::Default();
    const bool lessonsOver = ui && ui->CurentState() == TW::UI::Main::UIState::Start;
    if (!lessonsOver || (SendHand && SendHand->Shown()) || !space.Clear(scene())) {
        Hide();
        return;
    }
    // A pair that broke up (an athlete left the board) gives way to the next one.
    if (Shown() && Mergeable(from.get()) && Mergeable(to.get())) return;
    // Clears a half-broken pair before the search; the idle time is kept, so a replacement can
    // show in this same frame.
    Hide();
    if (idle < kShowAfter) return;
    if (!FindPair(from, to)) return;
    if (Hand) Hand->SetActive(true);
}

void IdleMergeHint::Hide() {
    from = nullptr;
    to = nullptr;
    if (Hand && Hand->ActiveSelf()) Hand->SetActive(false);
}
