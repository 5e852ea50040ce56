/*
 * Finds free seats, has the pool supply athletes for them, and unlocks lines. A seat is offered
 * only when its line's flag and its own isAvailable are both set, so unlocking must change both.
 * FillSeat and EmptySeat keep the seat's flags, its visibility and the line's objs entry in step.
 */
#include "game/board/CellManager.h"

#include "engine/render/particle_emitter.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"

// Only availability is set; isEmpty is left alone, so an athlete seated earlier keeps its place.
void CellManager::OnFirstFrame() {
    if (Lines.empty() || !Lines[0]) return;
    for (auto& seat : Lines[0]->Seats)
        if (seat) seat->isAvailable = true;
}

GeneratorSeat* CellManager::GetFreeCell() const {
    for (size_t i = 0; i < Lines.size(); ++i) {
        // The flags may be fewer than the lines; a line without a flag counts as locked, and the
        // size test must precede the lookup.
        if (i >= CellsLineAvailable.size() || !CellsLineAvailable[i] || !Lines[i]) continue;
        for (auto& seat : Lines[i]->Seats)
            if (seat && seat->isAvailable && seat->isEmpty) return seat.get();
    }
    return nullptr;
}

void CellManager::AddNewGenerator() {
    GeneratorSeat* seat = GetFreeCell();
    if (!seat || !poolContainer) return;
    MergedObj* athlete = poolContainer->GetFreeElement(1, *seat);
    if (athlete->SpawnParticle) athlete->SpawnParticle->Play();
}

void CellManager::SetGenerator(int32_t level, GeneratorSeat& seat) {
    if (poolContainer) poolContainer->GetFreeElement(level, seat);
}

void CellManager::ActiveAvailableLine(int32_t num) {
    if (num < 0 || size_t(num) >= Lines.size()) return;
    // New entries in between stay locked: with three flags, unlocking index 4 grows them to five
    // and leaves index 3 false.
    if (CellsLineAvailable.size() <= size_t(num)) CellsLineAvailable.resize(size_t(num) + 1, false);
    CellsLineAvailable[size_t(num)] = true;
    GeneratorPanel* panel = Lines[size_t(num)].get();
    if (!panel) return;
    for (auto& seat : panel->Seats) {
        if (!seat) continue;
        seat->isAvailable = true;
        // A seat that already holds an athlete keeps it: marking it empty would let the next
        // athlete land on top of it.
        const size_t n = size_t(seat->SeatNum);
        const bool occupied = n < panel->objs.size() && panel->objs[n];
        if (!occupied) seat->isEmpty = true;
    }
}

// The athlete's previous seat is not released here, so a move must call EmptySeat on it first, as
// MoveToNewSeat does.
void CellManager::FillSeat(GeneratorSeat& seat, MergedObj& athlete) {
    athlete.seat = &seat;
    // The athlete goes beside the seat, not under it, because the seat's object is switched off
    // below and would hide its children too.
    athlete.object().SetParent(seat.object().Parent(), true);
    athlete.node().SetPosition(seat.node().Position());
    if (GeneratorPanel* panel = seat.parentPanel.get()) {
        const size_t n = size_t(seat.SeatNum);
        if (panel->objs.size() <= n) panel->objs.resize(n + 1);
        panel->objs[n] = &athlete;
    }
    seat.isEmpty = false;
    seat.object().SetActive(false);
}

// The athlete's own seat pointer is not cleared; it changes when FillSeat next places that
// athlete.
void CellManager::EmptySeat(GeneratorSeat& seat) {
    if (GeneratorPanel* panel = seat.parentPanel.get()) {
        const size_t n = size_t(seat.SeatNum);
        if (n < panel->objs.size()) panel->objs[n] = nullptr;
    }
    seat.object().SetActive(true);
    seat.isEmpty = true;
}
