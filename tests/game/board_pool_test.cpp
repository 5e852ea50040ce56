// Pools of athletes and spheres: clones made up front, reuse in creation order, growth,
// the error of an exhausted pool, and the live lists of athletes on the board.
#include <stdexcept>
#include <string>

#include "board_fixture.h"

namespace board_test {
namespace {

// Each test builds the level through the fixture, takes clones either straight from a pool or
// through the container's placing calls, and checks pool index, scene parent, active state and the
// two live lists. Whether a clone is free is read from its activity in the scene, so deactivating
// it is enough to give it back to its pool. Build must come first in each test, since the pools
// pointer is null while no scene is up.
class BoardPools : public BoardTest {};

TEST_F(BoardPools, EveryCloneIsMadeUpFrontAndInactive) {
    Build();
    for (int level = 1; level <= kLevels; ++level) {
        // Asking for a pool fills it, so the size is already 16 although only one frame has run
        // and the per-frame slices are still under way.
        PoolMono<MergedObj>* pool = pools->AthletePool(level);
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->Size(), 16u) << level;
        for (size_t i = 0; i < pool->Size(); ++i) {
            EXPECT_FALSE(pool->At(i)->object().ActiveInScene());
            EXPECT_EQ(pool->At(i)->WalkerLevel, level);
            EXPECT_EQ(pool->At(i)->object().Parent(), &pools->object());
        }
    }
    ASSERT_NE(pools->SpherePool(), nullptr);
    EXPECT_EQ(pools->SpherePool()->Size(), 200u);
    EXPECT_TRUE(pools->MergedObjs.empty());
    EXPECT_TRUE(pools->Generators.empty());
    // Levels count from 1, so both neighbours of the valid range give null here instead of
    // throwing.
    EXPECT_EQ(pools->AthletePool(0), nullptr);
    EXPECT_EQ(pools->AthletePool(kLevels + 1), nullptr);
}

TEST_F(BoardPools, AReturnedCloneIsReusedBeforeOnesNeverHandedOut) {
    Build();
    PoolMono<MergedObj>& pool = *pools->AthletePool(1);
    MergedObj& first = pool.GetFreeElement();
    MergedObj& second = pool.GetFreeElement();
    EXPECT_EQ(&first, pool.At(0));
    EXPECT_EQ(&second, pool.At(1));
    EXPECT_TRUE(first.object().ActiveInScene());

    first.object().SetActive(false);
    // The lowest free index wins: 0 is free again and comes before 2 to 15. With 0 and 1 both
    // active, the next request gets 2.
    EXPECT_EQ(&pool.GetFreeElement(), &first);
    EXPECT_EQ(&pool.GetFreeElement(), pool.At(2));
    EXPECT_EQ(pool.Size(), 16u);

    // A clone under an inactive parent counts as free too.
    auto& holder = scene->CreateObject("Holder");
    second.object().SetParent(&holder);
    // The clone's own active flag stays on and only its parent goes off, so this fails if the pool
    // tests the clone's own flag instead of its activity in the scene.
    holder.SetActive(false);
    MergedObj* again = nullptr;
    ASSERT_TRUE(pool.HasFreeElement(again));
    EXPECT_EQ(again, &second);
}

TEST_F(BoardPools, AnExhaustedPoolGrowsByOneOrNamesItsType) {
    for (bool expand : {true, false}) {
        SCOPED_TRACE(expand);
        // The flag has to be set before Build, which makes the pools from it; closing the scene at
        // the end of each pass lets the next value take effect.
        shape.autoExpand = expand;
        Build();
        PoolMono<MergedObj>& pool = *pools->AthletePool(2);
        EXPECT_EQ(pool.AutoExpand, expand);
        for (int i = 0; i < 16; ++i) pool.GetFreeElement();
        // A non-null start value proves that a failed search writes null to the caller's pointer
        // instead of leaving it alone. It is never dereferenced.
        MergedObj* none = reinterpret_cast<MergedObj*>(1);
        EXPECT_FALSE(pool.HasFreeElement(none));
        EXPECT_EQ(none, nullptr);
        if (expand) {
            MergedObj& grown = pool.GetFreeElement();
            EXPECT_EQ(pool.Size(), 17u);
            // The new clone is appended, so indexes 0 to 15 keep their elements.
            EXPECT_EQ(&grown, pool.At(16));
            EXPECT_TRUE(grown.object().ActiveInScene());
        } else {
            try {
                pool.GetFreeElement();
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "There is no free element in pool of type MergedObj");
            }
            EXPECT_EQ(pool.Size(), 16u);
            PoolMono<ChargingSphere>& spheres = *pools->SpherePool();
            for (int i = 0; i < 200; ++i) spheres.GetFreeElement();
            // The inner catch checks the message and rethrows; without the rethrow the outer check
            // would see no exception and fail.
            EXPECT_THROW(
                {
                    try {
                        spheres.GetFreeElement();
                    } catch (const std::runtime_error& e) {
                        EXPECT_STREQ(e.what(), "There is no free element in pool of type ChargingSphere");
                        throw;
                    }
                },
                std::runtime_error);
        }
        CloseScene();
    }
}

TEST_F(BoardPools, PlacingPutsTheRightLevelOnTheSeatAndListsItInOrder) {
    Build();
    GeneratorSeat& seat = Seat(0, 2);
    MergedObj* a = pools->GetFreeElement(3, seat);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, pools->AthletePool(3)->At(0));  // Templates[2]
    EXPECT_EQ(a->WalkerLevel, 3);
    EXPECT_EQ(a->seat.get(), &seat);
    // The athlete becomes a sibling of the seat, not its child: the seat is switched off below and
    // would take a child out of the scene with it.
    EXPECT_EQ(a->object().Parent(), seat.object().Parent());
    EXPECT_NEAR((a->node().Position() - seat.node().Position()).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(At(0, 2), a);
    EXPECT_FALSE(seat.object().ActiveSelf());
    EXPECT_FALSE(seat.isEmpty);

    MergedObj* b = pools->GetFreeElement(1, Seat(0, 0));
    MergedObj* c = pools->GetFreeElement(1, Seat(0, 1));
    // Seat 2 was filled before seats 0 and 1, so placement order and seat order differ here and
    // the lists must follow placement.
    ASSERT_EQ(pools->MergedObjs.size(), 3u);
    ASSERT_EQ(pools->Generators.size(), 3u);
    EXPECT_EQ(pools->MergedObjs[0].get(), a);
    EXPECT_EQ(pools->MergedObjs[1].get(), b);
    EXPECT_EQ(pools->MergedObjs[2].get(), c);
    EXPECT_EQ(pools->Generators[0].get(), a->Get<Generator>());
    EXPECT_EQ(pools->Generators[2].get(), c->Get<Generator>());

    // Returning the middle one keeps the others in placement order.
    pools->ReturnElement(*b, 1);
    EXPECT_FALSE(b->object().ActiveSelf());
    EXPECT_EQ(At(0, 0), nullptr);  // the seat it held is free again
    EXPECT_TRUE(Seat(0, 0).isEmpty);
    EXPECT_TRUE(Seat(0, 0).object().ActiveSelf());
    EXPECT_EQ(b->object().Parent(), &pools->object());
    EXPECT_NEAR((b->node().Position() - pools->node().Position()).Length(), 0.0f, 1e-5f);
    ASSERT_EQ(pools->MergedObjs.size(), 2u);
    EXPECT_EQ(pools->MergedObjs[0].get(), a);
    EXPECT_EQ(pools->MergedObjs[1].get(), c);
    // Both lists drop the same entry, so one index still names an athlete and its own generator.
    EXPECT_EQ(pools->Generators[1].get(), c->Get<Generator>());

    // Placing throws for a level without a pool, and the failed call leaves the live list at its
    // two entries.
    EXPECT_THROW(pools->GetFreeElement(kLevels + 1, Seat(0, 3)), std::out_of_range);
    EXPECT_EQ(pools->MergedObjs.size(), 2u);
}

TEST_F(BoardPools, ASphereMovesUnderItsParentWhereItWas) {
    Build();
    auto& wire = scene->CreateObject("Wire");
    wire.node().SetPosition({5, 1, 5});
    engine::SceneObject* sphere = pools->GetFreeElement(wire);
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->ActiveInScene());
    EXPECT_EQ(sphere->Parent(), &wire);
    // Only the parent changes. The sphere stays at the container's position, not the wire's (5, 1,
    // 5), so a caller that wants it elsewhere must move it.
    EXPECT_NEAR((sphere->node().Position() - pools->node().Position()).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(sphere, &pools->SpherePool()->At(0)->object());
    // Given back by deactivating: the next request reuses it where it ended.
    sphere->SetActive(false);
    EXPECT_EQ(pools->GetFreeElement(pools->object()), sphere);
}

// A drawn game makes its clones after the first frame, a slice a frame; whatever asks for a
// pool before then gets the whole pool at once, and a game without a picture has them all
// from its creation.
TEST_F(BoardPools, ClonesComeAfterTheFirstFrameButAPoolAskedForIsWholeAtOnce) {
    const size_t all = size_t(kLevels) * 16 + size_t(PoolContainer::kSphereCount);
    Build();  // created and one frame drawn
    const size_t afterFirst = pools->ClonesMade();
    EXPECT_LT(afterFirst, all);

    // The board's first purchase, before any slice has reached its level.
    MergedObj* a = pools->GetFreeElement(kLevels, Seat(0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->WalkerLevel, kLevels);
    // Exactly 16 more: the request completes its own level's pool and makes no clones for the
    // others.
    EXPECT_EQ(pools->ClonesMade(), afterFirst + 16);
    ASSERT_EQ(pools->AthletePool(kLevels)->Size(), 16u);
    EXPECT_EQ(a, pools->AthletePool(kLevels)->At(0));

    Frames(1);
    // Taking off the 16 made on request leaves only what this one frame's slice added.
    const size_t sliced = pools->ClonesMade() - (afterFirst + 16);
    EXPECT_GT(sliced, 0u);
    EXPECT_LE(sliced, PoolContainer::kClonesPerFrame);

    // The division rounds down, so one extra frame covers a partial last slice and the other is
    // spare.
    Frames(int(all / PoolContainer::kClonesPerFrame) + 2);
    EXPECT_EQ(pools->ClonesMade(), all);
    for (int level = 1; level <= kLevels; ++level) {
        for (size_t i = 0; i < 16; ++i) EXPECT_EQ(pools->AthletePool(level)->At(i)->WalkerLevel, level);
    }

    CloseScene();
    scene = std::make_unique<engine::Scene>();
    // The scene is put together by hand because the drawn flag must be set before the level is
    // created, and because the fixture's Build would also run a frame, while the full count is
    // expected with none.
    scene->SetDrawn(false);
    scene->System<engine::InputSystem>();
    scene->Build([this](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& { return MakeLevel(s); });
    EXPECT_EQ(pools->ClonesMade(), all);
}

}  // namespace
}  // namespace board_test
