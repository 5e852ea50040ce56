/*
 * Stocks one clone pool per athlete level plus a sphere pool, at creation or spread over later
 * frames, and moves athletes between those pools and the board. Handing out an athlete fills its
 * seat and appends it to both live lists; returning it undoes this and deactivates it, which makes
 * it free for its pool again. OnCreate has to run before an athlete is requested, since there are
 * no pools until then.
 */
#include "game/board/PoolContainer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "game/board/CellManager.h"
#include "game/board/ChargingSphere.h"
#include "game/board/Generator.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"

PoolContainer::PoolContainer() = default;
PoolContainer::~PoolContainer() = default;

void PoolContainer::OnCreate() {
    // Everything a game can need is made here, so purchases, merges and pulses allocate
    // nothing during play.
    owed_ = scene().Drawn();
    pools.clear();
    pools.reserve(Templates.size());
    for (const std::string& name : Templates) {
        auto pool = std::make_unique<PoolMono<MergedObj>>(name, Count, object(), owed_);
        pool->AutoExpand = autoExpand;
        pools.push_back(std::move(pool));
    }
    if (!SphereTemplate.empty()) {
        spherePool = std::make_unique<PoolMono<ChargingSphere>>(SphereTemplate, kSphereCount, object(), owed_);
        spherePool->AutoExpand = autoExpand;
    }
    const size_t live = Templates.size() * size_t(std::max(Count, 0));
    MergedObjs.reserve(live);
    Generators.reserve(live);
}

void PoolContainer::OnFrame() {
    // The first call only counts the frame, so cloning starts with the second.
    if (!owed_ || framesSeen_++ == 0) return;
    size_t slice = kClonesPerFrame;
    // Athletes first, in level order (the board asks for low levels first), then spheres.
    for (auto& pool : pools) {
        const size_t before = pool->Size();
        const bool done = pool->Fill(slice);
        // What one pool leaves of the slice goes to the next: at 16 clones per level and 24 per
        // frame, the first filling frame makes 16 of level 1 and 8 of level 2. A slice of 0 makes
        // nothing but still tells whether a pool is full.
        slice -= std::min(slice, pool->Size() - before);
        if (!done) return;
    }
    if (spherePool && !spherePool->Fill(slice)) return;
    owed_ = false;
}

PoolMono<MergedObj>* PoolContainer::AthletePool(int32_t LevelNum) const {
    if (LevelNum < 1 || size_t(LevelNum) > pools.size()) return nullptr;
    PoolMono<MergedObj>* pool = pools[size_t(LevelNum) - 1].get();
    // Makes all that this pool is still owed, so OnFrame later finds it full and spends none of
    // its slice here.
    pool->Fill();
    return pool;
}

PoolMono<ChargingSphere>* PoolContainer::SpherePool() const {
    if (spherePool) spherePool->Fill();
    return spherePool.get();
}

size_t PoolContainer::ClonesMade() const {
    size_t made = spherePool ? spherePool->Size() : 0;
    for (const auto& pool : pools) made += pool->Size();
    return made;
}

MergedObj* PoolContainer::GetFreeElement(int32_t LevelNum, GeneratorSeat& seat) {
    PoolMono<MergedObj>* pool = AthletePool(LevelNum);
    if (!pool)
        throw std::out_of_range("No athlete template for level " + std::to_string(LevelNum) + " (the board has " +
                                std::to_string(pools.size()) + " levels)");
    // Throws when all clones are in use and autoExpand is off, before the seat or the lists have
    // changed.
    MergedObj& athlete = pool->GetFreeElement();
    CellManager::FillSeat(seat, athlete);
    Generators.emplace_back(athlete.Get<Generator>());
    MergedObjs.emplace_back(&athlete);
    return &athlete;
}

engine::SceneObject* PoolContainer::GetFreeElement(engine::SceneObject& parent) {
    if (!spherePool) throw std::logic_error("PoolContainer has no sphere template");
    ChargingSphere& sphere = spherePool->GetFreeElement();
    sphere.object().SetParent(&parent, true);
    return &sphere.object();
}

void PoolContainer::ReturnElement(MergedObj& obj, int32_t /*LevelNum*/) {
    if (GeneratorSeat* seat = obj.seat.get()) {
        GeneratorPanel* panel = seat->parentPanel.get();
        // A negative SeatNum turns into a huge size_t here and fails the bounds test below.
        const size_t n = size_t(seat->SeatNum);
        if (panel && n < panel->objs.size() && panel->objs[n].get() == &obj) CellManager::EmptySeat(*seat);
    }
    obj.seat = nullptr;
    obj.object().SetParent(&object(), true);
    obj.node().SetPosition(node().Position());
    // The lists keep placement order: the charger walks them in that order.
    const Generator* gen = obj.Get<Generator>();
    auto g = std::find_if(Generators.begin(), Generators.end(), [&](const engine::Ref<Generator>& r) { return r.get() == gen; });
    if (g != Generators.end()) Generators.erase(g);
    auto m = std::find_if(MergedObjs.begin(), MergedObjs.end(), [&](const engine::Ref<MergedObj>& r) { return r.get() == &obj; });
    if (m != MergedObjs.end()) MergedObjs.erase(m);
    // The pool takes an inactive clone as free, so this comes after the seat and lists have let go
    // of it.
    obj.object().SetActive(false);
}
