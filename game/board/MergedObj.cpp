/*
 * Turns pointer and contact events into a drag that ends in a merge, a move or a return. A press
 * clears the old drop targets and records the start point; contacts then keep noting a partner or
 * a free seat, and the release acts on what is noted at that moment. Leaving the athlete with the
 * pointer is what makes a press a carry; without it the release moves nothing. Seat records change
 * only through CellManager and the pools, so board and athlete stay in agreement.
 */
#include "game/board/MergedObj.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "game/audio/Haptics.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/HandScript.h"
#include "game/board/LessonSignals.h"
#include "game/board/PoolContainer.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

namespace {

bool TutorialRunning() { return GameStore::ReadInt(PrefKeys::Tutorial) == 0; }

}  // namespace

// Fixed once at creation: a node at height 1.0 gives a hold height of 1.3 for every later drag.
void MergedObj::OnCreate() {
    // Clones are made under the pool's node, so the hold height follows that node's height.
    holdPosY = node().Position().y + 0.3f;
}

void MergedObj::OnFirstFrame() {
    poolContainer = scene().Find<PoolContainer>();
    startPoint = node().Position();
    const GameData* data = GameData::Default();
    // Keeps OnContactStay from noting a partner, so a merge never asks the pool for a level above
    // MaxLevel.
    if (data && WalkerLevel == data->MaxLevel) isMaxLevel = true;
    if (data && data->showPromoHand) handScript = FindInChildren<HandScript>(true);
}

// ---- Pointer ---------------------------------------------------------------------------------

engine::Vec3 MergedObj::GetPointerPosition() const {
    const engine::Vec3 here = node().Position();
    engine::Camera* camera = engine::Camera::Main(scene());
    auto* input = scene().FindSystem<engine::InputSystem>();
    if (!camera || !input) return here;
    // A level plane through the athlete: the drag keeps it at one height.
    const engine::Plane plane(engine::Vec3::Up(), here);
    const engine::Ray ray = camera->ScreenPointToRay(input->PointerPosition());
    // Filled by Raycast with the distance along the ray. When the ray misses the plane, the
    // athlete's own position stands in for the pointer's.
    float enter = 0;
    if (plane.Raycast(ray, enter)) return ray.At(enter);
    return here;
}

void MergedObj::ForgetDrop() {
    newSeat = nullptr;
    isNewSeat = false;
    mergedObj = nullptr;
    isTriggered = false;
}

void MergedObj::OnDisabled() {
    // Switched off (back to its pool), it is never told its contacts ended; a clone reused
    // later must not drop onto a seat or partner of its earlier life.
    ForgetDrop();
}

void MergedObj::OnPointerDown() {
    ShowPromoHand();
    // Every drag starts clean: the drop targets come from this drag's contacts only.
    ForgetDrop();
    isDrag = true;
    startPoint = node().Position();
    // Keeps the grabbed point under the pointer instead of snapping the athlete's centre to it:
    // athlete at x 2.0 and pointer at 1.5 give 0.5, so a pointer moved to 3.0 puts the athlete at
    // 3.5.
    offset = node().Position() - GetPointerPosition();
    if (TutorialRunning()) LessonSignals::PickedUp().Invoke();
}

// From here until the release the press counts as a carry, even if the pointer comes back over the
// athlete.
void MergedObj::OnPointerExit() { isClick = false; }

void MergedObj::OnPointerDrag() {
    // Until the pointer has left the athlete once, the press is still a tap.
    if (!isDrag || isClick || isSpawning) return;
    // Sounds once per carry; the release that ends the carry arms it again.
    if (isSelect) {
        isSelect = false;
        SoundEffects::DoSound(scene(), SoundKeys::Select, 1.0f);
    }
    const engine::Vec3 p = GetPointerPosition();
    node().SetPosition({p.x + offset.x, holdPosY, p.z + offset.z});
}

void MergedObj::OnPointerUp() {
    if (isDrag && !isClick && !isSpawning) {
        SoundEffects::DoSound(scene(), SoundKeys::Select, 1.0f);
        // A partner and a free seat can both be noted at once; the merge then wins.
        if (isTriggered)
            Merge();
        else if (isNewSeat)
            MoveToNewSeat();
        else
            node().SetPosition(startPoint);
        isSelect = true;
    }
    // Runs after a tap and after a merge too, so an athlete just returned to its pool does not
    // keep a drag going into its next use.
    isDrag = false;
    isClick = true;
}

// ---- Contacts ------------------------------------------------------------------------------------

void MergedObj::OnContactStay(engine::Collider& other) {
    engine::SceneObject& obj = other.object();
    // An athlete of another level is not noted as a partner. The drag test keeps athletes at rest
    // from pairing up by mere contact.
    if (MergedObj* athlete = obj.Get<MergedObj>(); athlete && athlete->WalkerLevel == WalkerLevel && isDrag && !isMaxLevel) {
        mergedObj = athlete;
        isTriggered = true;
        return;
    }
    // An occupied seat or one on a locked line is passed over. Of several free seats touched, the
    // last one reported is the target.
    if (GeneratorSeat* s = obj.Get<GeneratorSeat>(); s && s->isAvailable && s->isEmpty) {
        newSeat = s;
        isNewSeat = true;
    }
}

// Clears by kind, whichever athlete or seat was left; a target still touched is noted again by its
// next OnContactStay.
void MergedObj::OnContactEnd(engine::Collider& other) {
    engine::SceneObject& obj = other.object();
    if (obj.Get<MergedObj>()) {
        mergedObj = nullptr;
        isTriggered = false;
    } else if (obj.Get<GeneratorSeat>()) {
        newSeat = nullptr;
        isNewSeat = false;
    }
}

// ---- Drop ------------------------------------------------------------------------------------------

void MergedObj::Merge() {
    isTriggered = false;
    MergedObj* partner = mergedObj.get();
    GeneratorSeat* partnerSeat = partner ? partner->seat.get() : nullptr;
    GeneratorSeat* ownSeat = seat.get();
    PoolContainer* pools = poolContainer.get();
    // The partner went back to its pool since the last contact: nothing to merge with.
    if (!partnerSeat || !ownSeat || !pools || !partner->object().ActiveInScene()) {
        mergedObj = nullptr;
        node().SetPosition(startPoint);
        return;
    }

    // Two level-2 athletes give one of level 3, which is handed the partner's seat. That is why
    // only the dragged athlete's own seat is emptied below.
    MergedObj* merged = pools->GetFreeElement(WalkerLevel + 1, *partnerSeat);
    // Blocks carrying and dropping the new athlete until its animation reports SpawnAnimEnd.
    merged->isSpawning = true;
    if (merged->anim) merged->anim->SetTrigger("isMerged");

    CellManager::EmptySeat(*ownSeat);
    if (GeneratorPanel* panel = partnerSeat->parentPanel.get()) {
        const size_t n = size_t(partnerSeat->SeatNum);
        // A line may have fewer particles than seats: with 3 entries, seat 3 merges without an
        // effect.
        if (n < panel->particles.size() && panel->particles[n]) panel->particles[n]->Play();
    }

    pools->ReturnElement(*partner, partner->WalkerLevel);
    // The dragged athlete goes back last, since its own level and references are needed up to
    // here.
    pools->ReturnElement(*this, WalkerLevel);
    mergedObj = nullptr;
    SoundEffects::DoSound(scene(), SoundKeys::Merge, 1.0f);
    Haptics::Pulse(Haptics::kMerge);
    if (TutorialRunning()) TutorialChange();
}

void MergedObj::MoveToNewSeat() {
    isNewSeat = false;
    GeneratorSeat* target = newSeat.get();
    GeneratorSeat* old = seat.get();
    if (!target || !old) {
        node().SetPosition(startPoint);
        return;
    }
    // The old seat is released while the athlete still belongs to it; FillSeat then points the
    // athlete at the target.
    CellManager::EmptySeat(*old);
    CellManager::FillSeat(*target, *this);
}

void MergedObj::SpawnAnimEnd() { isSpawning = false; }

// ---- Slap hand and tutorial --------------------------------------------------------------------------

void MergedObj::ShowPromoHand() {
    const GameData* data = GameData::Default();
    if (!data || !data->showPromoHand) return;
    HandScript* hand = handScript.get();
    if (!hand || !hand->isAvailable) return;
    // Spent until the hand's animation ends and makes it available again, so quick presses do not
    // restart the slap.
    hand->isAvailable = false;
    // Only level-3 athletes have a reaction to the slap.
    if (WalkerLevel == 3 && anim) anim->SetTrigger("Slap");
    SoundEffects::DoSound(scene(), SoundKeys::Slap, 1.0f);
    if (hand->anim) hand->anim->SetActive(true);
}

void MergedObj::TutorialChange() { LessonSignals::Merged().Invoke(); }

// The appearance animation has to carry this event: nothing else in this class clears isSpawning,
// and without it the athlete could not be dragged.
void MergedObj::OnAnimEvent(std::string_view name) {
    if (name == "SpawnAnimEnd") SpawnAnimEnd();
}
