/*
 * Finds in each late frame, from the pressed athlete's collider, what the ring should mark, and
 * hands it to Show, or null to hide the ring. Athletes of equal level are searched before seats,
 * so a merge wins where both overlap. The first match in list order ends the search; distance is
 * not compared.
 */
#include "content/look/DropHighlight.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"

namespace content {
namespace {

// A missing or inactive collider counts as no overlap, so callers can pass what Get returns
// unchecked.
bool Overlap(const engine::Collider* a, const engine::Collider* b) {
    return a && b && a->IsLive() && b->IsLive() && engine::ShapesOverlap(a->WorldShape(), b->WorldShape());
}

}  // namespace

void DropHighlight::OnLateFrame() {
    auto* input = scene().FindSystem<engine::InputSystem>();
    engine::SceneObject* pressed = input ? input->PressedObject() : nullptr;
    MergedObj* carried = pressed ? pressed->Get<MergedObj>() : nullptr;
    // Only once the athlete has left its place: a tap marks nothing.
    if (!carried || !carried->IsDragging() || carried->isSpawning ||
        engine::Distance(carried->node().Position(), carried->StartPoint()) < 0.05f) {
        Show(nullptr);
        return;
    }
    const engine::Collider* mine = carried->Get<engine::Collider>();
    // An athlete at the top level skips the merge search and can mark only a seat.
    if (pools && !carried->isMaxLevel)
        for (const engine::Ref<MergedObj>& ref : pools->MergedObjs) {
            MergedObj* other = ref.get();
            if (other && other != carried && other->WalkerLevel == carried->WalkerLevel &&
                Overlap(mine, other->Get<engine::Collider>())) {
                Show(&other->object());
                return;
            }
        }
    if (board)
        for (const engine::Ref<GeneratorPanel>& line : board->Lines) {
            if (!line) continue;
            for (const engine::Ref<GeneratorSeat>& seat : line->Seats)
                if (seat && seat->isAvailable && seat->isEmpty && Overlap(mine, seat->Get<engine::Collider>())) {
                    Show(&seat->object());
                    return;
                }
        }
    Show(nullptr);
}

void DropHighlight::Show(engine::SceneObject* at) {
    // Stored before the ring is checked, so Target() answers even with no ring set.
    target = at;
    if (!Ring) return;
    if (!at) {
        if (Ring->ActiveSelf()) Ring->SetActive(false);
        return;
    }
    const engine::Vec3 p = at->node().Position();
    Ring->node().SetPosition({p.x, p.y + 0.03f, p.z});
    // Switched on only after it is placed, so it does not appear at its previous spot.
    if (!Ring->ActiveSelf()) Ring->SetActive(true);
}

}  // namespace content
