#pragma once
// The board's supply of athletes and energy spheres: one pool per athlete level and one
// sphere pool, all under this component's own node. It places athletes on seats and keeps
// the two lists of athletes on the board, in placement order, that the charger and the tap
// boost walk through.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/board/PoolMono.h"

class MergedObj;
class Generator;
class GeneratorSeat;
class ChargingSphere;

class PoolContainer : public engine::Component {
public:
    PoolContainer();
    ~PoolContainer() override;

    // ---- Authored --------------------------------------------------------------------------
    // Athlete template names; element k is the template of level k + 1.
    std::vector<std::string> Templates;
    std::string SphereTemplate;
    bool autoExpand = true;
    // Clones made in advance for each athlete level.
    int32_t Count = 16;

    // ---- Handing out and taking back -------------------------------------------------------
    // An athlete of level LevelNum (from 1) placed on `seat` (CellManager::FillSeat) and
    // appended to the live lists.
    MergedObj* GetFreeElement(int32_t LevelNum, GeneratorSeat& seat);
    // A free energy sphere, moved under `parent` (keeping its world placement). Spheres are
    // given back by deactivating them.
    engine::SceneObject* GetFreeElement(engine::SceneObject& parent);
    // Takes an athlete off the board: its seat emptied if it still holds it (a merge has
    // already put the new athlete on the partner's), back under the pools' node, out of the
    // live lists, inactive.
    void ReturnElement(MergedObj& obj, int32_t LevelNum);

    // ---- Live lists (same athletes, same order) ----------------------------------------------
    std::vector<engine::Ref<MergedObj>> MergedObjs;
    std::vector<engine::Ref<Generator>> Generators;

    // ---- Pools (read by tests and tools) -------------------------------------------------------
    // Where the game is drawn, the clones are made after the first frame, a slice a frame,
    // so its first picture does not wait for hundreds of objects it does not show; a pool
    // asked for before then makes its own at once. Without a picture they are all made here.
    PoolMono<MergedObj>* AthletePool(int32_t LevelNum) const;
    PoolMono<ChargingSphere>* SpherePool() const;
    // Clones made so far, in every pool (asking for a pool would make its own).
    size_t ClonesMade() const;
    // Clones made in a frame while they are still owed.
    static constexpr size_t kClonesPerFrame = 24;

    // Spheres made in advance; pulses never allocate in play.
    static constexpr int kSphereCount = 200;

private:
    void OnCreate() override;
    void OnFrame() override;

    std::vector<std::unique_ptr<PoolMono<MergedObj>>> pools;
    std::unique_ptr<PoolMono<ChargingSphere>> spherePool;
    int framesSeen_ = 0;
    bool owed_ = false;  // some clone is still to be made
};
