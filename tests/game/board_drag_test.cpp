// Dragging athletes with the pointer: merging onto a partner's seat, moving to a free seat,
// going back to the start point, taps, the highest level, the appearance animation, the
// slap hand and the tutorial calls.
#include <string>
#include <vector>

#include "board_fixture.h"

namespace board_test {
namespace {

class BoardDrag : public BoardTest {
protected:
    // Everything one drop can change, to compare before and after.
    struct Snapshot {
        std::vector<int> levels;  // per seat of every line, 0 when empty
        std::vector<bool> empty;
        size_t live = 0;
    };
    Snapshot Take() {
        Snapshot s;
        for (int i = 0; i < shape.lines; ++i)
            for (int j = 0; j < shape.seats; ++j) {
                s.levels.push_back(At(i, j) ? At(i, j)->WalkerLevel : 0);
                s.empty.push_back(Seat(i, j).isEmpty);
            }
        s.live = pools->MergedObjs.size();
        return s;
    }
    static float Dist(engine::Vec3 a, engine::Vec3 b) { return (a - b).Length(); }
};

TEST_F(BoardDrag, EqualAthletesMergeOntoThePartnersSeat) {
    Build();
    MergedObj& dragged = Place(2, 0, 0);
    MergedObj& partner = Place(2, 0, 3);
    MergedObj& bystander = Place(1, 0, 1);
    Sounds();

    Drag(SeatPos(0, 0), SeatPos(0, 3));

    MergedObj* merged = At(0, 3);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->WalkerLevel, 3);
    EXPECT_NE(merged, &partner);
    EXPECT_EQ(merged->seat.get(), &Seat(0, 3));
    EXPECT_LT(Dist(merged->node().Position(), SeatPos(0, 3)), 1e-4f);
    EXPECT_FALSE(Seat(0, 3).isEmpty);
    EXPECT_FALSE(Seat(0, 3).object().ActiveSelf());
    EXPECT_TRUE(merged->isSpawning);
    EXPECT_TRUE(merged->anim->IsTriggerSet("isMerged"));
    EXPECT_TRUE(board->Lines[0]->particles[3]->IsPlaying());
    EXPECT_FALSE(board->Lines[0]->particles[0]->IsPlaying());

    // The dragged athlete's seat is shown and empty again; both athletes are back in the pools.
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_TRUE(Seat(0, 0).isEmpty);
    EXPECT_TRUE(Seat(0, 0).object().ActiveSelf());
    EXPECT_FALSE(dragged.object().ActiveSelf());
    EXPECT_FALSE(partner.object().ActiveSelf());
    EXPECT_EQ(dragged.object().Parent(), &pools->object());

    // Live lists: lost two, gained one at the end.
    ASSERT_EQ(pools->MergedObjs.size(), 2u);
    EXPECT_EQ(pools->MergedObjs[0].get(), &bystander);
    EXPECT_EQ(pools->MergedObjs[1].get(), merged);
    EXPECT_EQ(pools->Generators[1].get(), merged->Get<Generator>());

    const std::vector<std::string> played = Sounds();
    EXPECT_GE(played.size(), 2u);
    for (const std::string& s : played) EXPECT_EQ(s, "Select");

    // During the tutorial the first merge finishes it.
    EXPECT_EQ(Int(PrefKeys::Tutorial), 1);
    // A merge is not written until the next board save.
    EXPECT_FALSE(Has(PrefKeys::GeneratorLine(0)));
    level->SaveProgress();
    EXPECT_EQ(Int(PrefKeys::GeneratorLevel(0, 3)), 3);
    EXPECT_EQ(Int(PrefKeys::GeneratorExists(0, 0)), 0);
}

TEST_F(BoardDrag, DropsThatCannotMergeGoBackToTheStart) {
    struct Case {
        const char* what;
        int draggedLevel, targetLevel;
    };
    const Case cases[] = {
        {"onto a higher level", 2, 3},
        {"onto a lower level", 3, 2},
        {"two of the highest level", 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        MergedObj& dragged = Place(c.draggedLevel, 0, 0);
        Place(c.targetLevel, 0, 2);
        const Snapshot before = Take();
        Drag(SeatPos(0, 0), SeatPos(0, 2));
        const Snapshot after = Take();
        EXPECT_EQ(after.levels, before.levels);
        EXPECT_EQ(after.empty, before.empty);
        EXPECT_EQ(after.live, before.live);
        EXPECT_TRUE(dragged.object().ActiveSelf());
        EXPECT_LT(Dist(dragged.node().Position(), SeatPos(0, 0)), 1e-4f);
        EXPECT_FALSE(dragged.IsDragging());
        CloseScene();  // the level saves its board as it goes down ...
        prefs().DeleteAll();  // ... so each case starts from a first run again
    }
}

TEST_F(BoardDrag, AnAthleteMovesToAFreeSeatOfAnUnlockedLineOnly) {
    Build();
    board->ActiveAvailableLine(1);
    MergedObj& athlete = Place(2, 0, 1);

    // A seat of the locked line 2: back to the start.
    Drag(SeatPos(0, 1), SeatPos(2, 1));
    EXPECT_EQ(At(0, 1), &athlete);
    EXPECT_LT(Dist(athlete.node().Position(), SeatPos(0, 1)), 1e-4f);
    EXPECT_EQ(At(2, 1), nullptr);

    // A free seat of the unlocked line 1: it moves there.
    Drag(SeatPos(0, 1), SeatPos(1, 2));
    EXPECT_EQ(At(1, 2), &athlete);
    EXPECT_EQ(At(0, 1), nullptr);
    EXPECT_EQ(athlete.seat.get(), &Seat(1, 2));
    EXPECT_EQ(athlete.object().Parent(), &board->Lines[1]->object());
    EXPECT_LT(Dist(athlete.node().Position(), SeatPos(1, 2)), 1e-4f);
    EXPECT_FALSE(Seat(1, 2).isEmpty);
    EXPECT_FALSE(Seat(1, 2).object().ActiveSelf());
    EXPECT_TRUE(Seat(0, 1).isEmpty);
    EXPECT_TRUE(Seat(0, 1).object().ActiveSelf());
    EXPECT_EQ(pools->MergedObjs.size(), 1u);

    // The seat it left is a free seat like any other: it can go back.
    Drag(SeatPos(1, 2), SeatPos(0, 1));
    EXPECT_EQ(At(0, 1), &athlete);
    EXPECT_EQ(At(1, 2), nullptr);
    EXPECT_EQ(board->GetFreeCell(), &Seat(0, 0));
}

TEST_F(BoardDrag, AnAthleteMergedWhileOverAFreeSeatForgetsThatSeatWhenItComesBack) {
    Build();
    MergedObj& dragged = Place(1, 0, 0);
    Place(1, 0, 1);
    // Released over its partner (seat 1) and the free seat 2 at once: the merge wins.
    Drag(SeatPos(0, 0), (SeatPos(0, 1) + SeatPos(0, 2)) * 0.5f);
    ASSERT_NE(At(0, 1), nullptr);
    ASSERT_EQ(At(0, 1)->WalkerLevel, 2);
    ASSERT_FALSE(dragged.object().ActiveSelf());

    // The same clone comes back from its pool; seat 2 gets an athlete of its own.
    ASSERT_EQ(&Place(1, 0, 0), &dragged);
    MergedObj& resident = Place(3, 0, 2);
    // Dropped on empty ground it goes back to its seat, not onto the resident's.
    Drag(SeatPos(0, 0), SeatPos(0, 0) + engine::Vec3{0, 0, -1.6f});
    EXPECT_EQ(At(0, 0), &dragged);
    EXPECT_EQ(dragged.seat.get(), &Seat(0, 0));
    EXPECT_LT(Dist(dragged.node().Position(), SeatPos(0, 0)), 1e-4f);
    EXPECT_EQ(At(0, 2), &resident);
    EXPECT_EQ(pools->MergedObjs.size(), 3u);

    // Nothing is lost across a save and a relaunch either.
    level->SaveProgress();
    prefs().Save();
    Relaunch();
    EXPECT_EQ(pools->MergedObjs.size(), 3u);
    ASSERT_NE(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 0)->WalkerLevel, 1);
    ASSERT_NE(At(0, 2), nullptr);
    EXPECT_EQ(At(0, 2)->WalkerLevel, 3);
}

TEST_F(BoardDrag, ATapMovesNothingButStillReachesTheTutorialAndTheHand) {
    data->showPromoHand = true;
    Build();
    MergedObj& athlete = Place(3, 0, 0);
    Place(3, 0, 1);
    tutorial->isMergeAvailabe = true;
    Tutorial::anim = nullptr;
    auto* hand = athlete.FindInChildren<HandScript>(true);
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->anim->ActiveSelf()) << "hidden until a press";
    const Snapshot before = Take();
    Sounds();

    Tap(SeatPos(0, 0));

    const Snapshot after = Take();
    EXPECT_EQ(after.levels, before.levels);
    EXPECT_EQ(after.empty, before.empty);
    EXPECT_LT(Dist(athlete.node().Position(), SeatPos(0, 0)), 1e-4f);
    // "Slap" played, no "Select"; the level-3 reaction fired; the hand is out.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Slap"});
    EXPECT_TRUE(athlete.anim->IsTriggerSet("Slap"));
    EXPECT_TRUE(hand->anim->ActiveSelf());
    EXPECT_FALSE(hand->isAvailable);
    EXPECT_EQ(Int(PrefKeys::Tutorial), 0);

    // The hand stays away until its animation ends.
    Tap(SeatPos(0, 0));
    EXPECT_TRUE(Sounds().empty());
    hand->anim->Get<HandAnim>()->AnimEnd();
    EXPECT_TRUE(hand->isAvailable);
    EXPECT_FALSE(hand->anim->ActiveSelf());
    Tap(SeatPos(0, 0));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Slap"});

    // A drag after taps still picks the athlete up and merges.
    hand->anim->Get<HandAnim>()->AnimEnd();
    Drag(SeatPos(0, 0), SeatPos(0, 1));
    ASSERT_NE(At(0, 1), nullptr);
    EXPECT_EQ(At(0, 1)->WalkerLevel, 4);
}

TEST_F(BoardDrag, APressDuringTheMergeLessonDismissesTheHint) {
    Build();
    auto& hint = scene->CreateObject("Hint");
    Tutorial::anim = &hint.Add<engine::AnimController>();
    Place(1, 0, 0);

    Tap(SeatPos(0, 0));  // before the merge lesson: nothing
    EXPECT_TRUE(hint.ActiveSelf());
    tutorial->isMergeAvailabe = true;
    Tap(SeatPos(0, 0));
    EXPECT_FALSE(hint.ActiveSelf());

    // Once the tutorial is over an athlete no longer calls it.
    hint.SetActive(true);
    GameStore::WriteInt(PrefKeys::Tutorial, 1);
    Tap(SeatPos(0, 0));
    EXPECT_TRUE(hint.ActiveSelf());
}

TEST_F(BoardDrag, WithoutThePromoHandAthletesCarryNone) {
    Build();
    MergedObj& athlete = Place(3, 0, 0);
    Frames(1);  // deferred destruction
    EXPECT_EQ(athlete.FindInChildren<HandScript>(true), nullptr);
    Sounds();
    Tap(SeatPos(0, 0));
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(athlete.anim->IsTriggerSet("Slap"));
}

TEST_F(BoardDrag, AMergedAthleteCannotBeMovedUntilItsAppearanceEnds) {
    Build();
    Place(1, 0, 0);
    Place(1, 0, 1);
    Place(2, 0, 3);
    Drag(SeatPos(0, 0), SeatPos(0, 1));
    MergedObj* merged = At(0, 1);
    ASSERT_NE(merged, nullptr);
    ASSERT_TRUE(merged->isSpawning);

    // While it appears it can be pressed, but not carried nor dropped.
    const Snapshot before = Take();
    Drag(SeatPos(0, 1), SeatPos(0, 3));
    EXPECT_EQ(Take().levels, before.levels);
    EXPECT_LT(Dist(merged->node().Position(), SeatPos(0, 1)), 1e-4f);
    EXPECT_FALSE(merged->IsDragging());

    // The appearance animation's event ends it.
    static_cast<engine::Component&>(*merged).OnAnimEvent("SpawnAnimEnd");
    EXPECT_FALSE(merged->isSpawning);
    Drag(SeatPos(0, 1), SeatPos(0, 3));
    ASSERT_NE(At(0, 3), nullptr);
    EXPECT_EQ(At(0, 3)->WalkerLevel, 3);
    EXPECT_EQ(At(0, 1), nullptr);
}

}  // namespace
}  // namespace board_test
