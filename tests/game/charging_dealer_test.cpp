// Bringing and taking away cars, and the charge-complete control that asks for them.
#include <cmath>

#include "charging_fixture.h"
#include "engine/tween/ease.h"
#include "game/charging/ChargingEndMoney.h"
#include "game/charging/ScaleChanger.h"

namespace charging_test {
namespace {

using Dealer = ChargingGame;

TEST_F(Dealer, FirstCarIsPlacedHiddenAtTheEntranceAndArrivesWithoutRestartingCharging) {
    Build();
    Device* car = Slot0();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(charger->AttachedDevices.size(), 1u);
    EXPECT_EQ(car->DeviceType, 0);
    EXPECT_FALSE(car->object().ActiveSelf());
    EXPECT_FLOAT_EQ(car->node().Position().x, kEntranceX);
    EXPECT_FALSE(car->AcceptsCharge);
    // The control shows the new car at once, while it still waits at the entrance.
    EXPECT_EQ(control->Text3->text, "0/30");

    // Hidden for half a second, then it drives in over its transition time (1 s).
    Frames(28);
    EXPECT_FALSE(car->object().ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return car->object().ActiveSelf(); }, 0.1f));
    Frames(58);
    EXPECT_FALSE(car->AcceptsCharge);
    EXPECT_GT(car->node().Position().x, kEntranceX);
    ASSERT_TRUE(FramesUntil([&] { return car->AcceptsCharge; }, 0.1f));
    EXPECT_NEAR(car->node().Position().x, 0.0f, 1e-4f);

    // The first arrival of a level load does not run the charge-end routine.
    EXPECT_FALSE(controlAnim->IsTriggerSet("ChargingEndEnd"));
    EXPECT_FALSE(dealer->isFirstSpawn);
}

TEST_F(Dealer, NewCarsAreScaledOnceByTheirMarkedNodes) {
    Build();
    Frames(1);
    engine::SceneObject* body = Slot0()->object().FindChild("Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(Slot0()->Get<ScaleChanger>(), nullptr);
    // The car is hidden: its first frame (and so the scaling) comes when it is shown.
    ASSERT_TRUE(FramesUntil([&] { return Slot0()->object().ActiveSelf(); }, 1.0f));
    Frames(3);
    EXPECT_FLOAT_EQ(body->node().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(body->node().LocalScale().z, 2.0f);
}

TEST_F(Dealer, ScaleChangerScalesEveryMarkerOnItsObjectAndActiveChildren) {
    scene.Build([](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
        auto& root = s.CreateObject("Shelf");
        root.Add<ScalingPath>();
        auto& twice = s.CreateObject("Twice", &root);
        twice.Add<ScalingPath>();
        twice.Add<ScalingPath>();
        auto& hidden = s.CreateObject("Hidden", &root);
        hidden.Add<ScalingPath>();
        hidden.SetActive(false);
        s.CreateObject("Plain", &root);
        root.Add<ScaleChanger>().scale = 1.5f;
        return root;
    });
    Frames(2);
    engine::SceneObject& root = *scene.FindObject("Shelf");
    EXPECT_FLOAT_EQ(root.node().LocalScale().y, 1.5f);
    EXPECT_FLOAT_EQ(root.FindChild("Twice")->node().LocalScale().y, 2.25f);
    EXPECT_FLOAT_EQ(root.FindChild("Hidden")->node().LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(root.FindChild("Plain")->node().LocalScale().y, 1.0f);
}

TEST_F(Dealer, SlotListIsTrimmedAndFilledUpAndSwapsNothingWhenNoSwapIsDue) {
    Build();
    ArriveFirst();
    Device* first = Slot0();
    // A second authored slot with its own car, and an empty third.
    engine::SceneObject& extraCar = scene.Instantiate(CarTemplate(1));
    engine::Ref<engine::SceneObject> extra(extraCar);
    charger->AttachedDevices.emplace_back(extraCar.Get<Device>());
    charger->AttachedDevices.emplace_back();

    ASSERT_FALSE(dealer->isChargingEnd);
    dealer->NextDevice(0);
    Frames(1);
    EXPECT_EQ(charger->AttachedDevices.size(), 1u);
    EXPECT_EQ(Slot0(), first);
    EXPECT_TRUE(first->AcceptsCharge);
    EXPECT_FALSE(extra);

    charger->AttachedDevices.clear();
    dealer->NextDevice(0);
    ASSERT_EQ(charger->AttachedDevices.size(), 1u);
    EXPECT_EQ(Slot0(), nullptr);
}

// A completion that is neither the first of its car level nor a location change.
TEST_F(Dealer, FullCarDrivesOffTheNextArrivesAndChargingResumesOneSecondAfterItStartedToArrive) {
    GameStore::WriteInt(PrefKeys::CarLevelCount, 3);  // counts past the first of the level
    data->Devices[0].CarLevelUpgradeCount = 10;
    Build();
    ArriveFirst();
    FillToComplete();
    Device* leaving = Slot0();
    engine::Ref<Device> leavingRef(leaving);
    EXPECT_EQ(leaving->CurrentCharge, 30u);
    EXPECT_FALSE(charger->isNewCar);
    EXPECT_TRUE(controlAnim->IsTriggerSet("ChargingStartEnd"));

    control->NextDevice();
    Device* arriving = Slot0();
    ASSERT_NE(arriving, leaving);
    EXPECT_FALSE(leaving->AcceptsCharge);
    EXPECT_FALSE(dealer->isChargingEnd);
    EXPECT_EQ(control->Text3->text, "30/30");  // the text follows slot 0 from the next frame
    Frames(1);
    EXPECT_EQ(control->Text3->text, "0/30");
    EXPECT_FALSE(arriving->object().ActiveSelf());

    // Halfway, the leaving car has covered what InCubic gives at one half.
    Frames(29);
    const float half = engine::ApplyEase(engine::Ease::InCubic, 0.5f);
    EXPECT_NEAR(leaving->node().Position().x, half * kExitX, 0.25f);
    ASSERT_TRUE(FramesUntil([&] { return arriving->object().ActiveSelf(); }, 0.1f));
    const double arrivalStart = scene.time().time;

    // Still complete just before the second is up; charging again right after.
    ASSERT_TRUE(FramesUntil([&] { return !charger->EndCharging; }, 1.2f));
    EXPECT_NEAR(scene.time().time - arrivalStart, 1.0, 2 * kDt);
    EXPECT_TRUE(controlAnim->IsTriggerSet("ChargingEndEnd"));

    // The leaving car is gone once it reached the exit; the new one accepts charge on arrival.
    EXPECT_FALSE(leavingRef);
    ASSERT_TRUE(FramesUntil([&] { return arriving->AcceptsCharge; }, 0.2f));
    EXPECT_NEAR(arriving->node().Position().x, 0.0f, 1e-4f);
    Frames(20);
    EXPECT_GT(arriving->CurrentCharge, 0u);
}

TEST_F(Dealer, FirstCompletionOfACarLevelOpensTheClaimPanelAndTheGameComesBackFresh) {
    Build();
    ArriveFirst();
    FillToComplete();
    EXPECT_TRUE(charger->isNewCar);
    engine::Ref<Charger> before(charger);
    Device* leaving = Slot0();

    control->NextDevice();
    EXPECT_FALSE(charger->isNewCar);
    // No replacement: slot 0 keeps the leaving car until the location is reloaded.
    EXPECT_EQ(Slot0(), leaving);
    EXPECT_EQ(charger->AttachedDevices.size(), 1u);
    Frames(30);
    EXPECT_TRUE(charger->EndCharging);
    EXPECT_FALSE(claim->ActiveSelf());

    // When the car has left, the claim panel comes up over the game (nothing is reloaded).
    ASSERT_TRUE(FramesUntil([&] { return claim->ActiveSelf(); }, 1.2f));
    EXPECT_EQ(reveal->carLevel, 0);
    EXPECT_EQ(reloads, 0);
    // Back from the reveal, the location comes up fresh.
    reveal->Game();
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(before);
    Frames(1);
    Refresh();
    ASSERT_NE(charger, nullptr);
    EXPECT_FALSE(charger->EndCharging);
    EXPECT_EQ(Int(PrefKeys::CarLevelCount), 1);
    ASSERT_NE(Slot0(), nullptr);
    EXPECT_FALSE(Slot0()->object().ActiveSelf());  // the first car of the new load, hidden
    EXPECT_TRUE(dealer->isFirstSpawn);
    ArriveFirst();
}

TEST_F(Dealer, LocationChangeGoesThroughTheTransitionAndLoadsTheNextLocation) {
    data->LastCollectionCarLevel = {0, 1};
    GameStore::WriteInt(PrefKeys::CarLevelCount, 1);  // the second (last) car of level 0
    Build();
    ArriveFirst();
    FillToComplete();
    ASSERT_TRUE(charger->isChangeLevel);
    ASSERT_FALSE(charger->isNewCar);
    EXPECT_EQ(Int(PrefKeys::LocationLevel), 0);  // stored with the send

    control->NextDevice();
    EXPECT_EQ(Int(PrefKeys::LocationLevel), 1);
    EXPECT_EQ(Int(PrefKeys::CarLevel), 1);
    EXPECT_FALSE(charger->isChangeLevel);
    EXPECT_EQ(charger->AttachedDevices.size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return transit->isNewLocationLevel; }, 1.2f));
    EXPECT_EQ(reloads, 0);
    ASSERT_TRUE(FramesUntil([&] { return reloads == 1; }, 0.2f));
    EXPECT_FALSE(transit->isNewLocationLevel);
    Frames(1);
    Refresh();
    EXPECT_EQ(charger->LocationLevel, 1);
    EXPECT_EQ(charger->CarLevel, 1);
    ASSERT_NE(Slot0(), nullptr);
    EXPECT_EQ(Slot0()->DeviceType, 1);
    // The transition opens again after the load.
    ASSERT_TRUE(FramesUntil([&] { return reveal->Transit->IsTriggerSet("Open"); }, 0.2f));
}

TEST_F(Dealer, ControlChoosesTheRevealWhenBothFlagsAreSetAndClearsBoth) {
    Build();
    ArriveFirst();
    charger->isNewCar = true;
    charger->isChangeLevel = true;
    Device* leaving = Slot0();
    control->NextDevice();
    EXPECT_FALSE(charger->isNewCar);
    EXPECT_FALSE(charger->isChangeLevel);
    EXPECT_EQ(Slot0(), leaving);  // index 1: nothing replaces it
    ASSERT_TRUE(FramesUntil([&] { return claim->ActiveSelf(); }, 1.5f));
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(transit->isNewLocationLevel);
}

TEST_F(Dealer, NextDeviceHasNoGuardOfItsOwnAndSwapsACarStillCharging) {
    Build();
    ArriveFirst();
    Device* charging = Slot0();
    control->NextDevice();
    EXPECT_NE(Slot0(), charging);
    EXPECT_FALSE(charging->AcceptsCharge);
    EXPECT_EQ(Int(PrefKeys::CarLevelCount), 0);  // no progression update ran
}

TEST_F(Dealer, ControlTextShowsChargeOverCapacityInSuffixNotation) {
    data->Devices[0].Capacity = 2000;
    Build();
    Slot0()->CurrentCharge = 1500;
    Frames(1);
    EXPECT_EQ(control->Text3->text, "1.5K/2K");
    // A slot whose car is gone leaves the last text standing.
    scene.DestroyNow(Slot0()->object());
    Frames(1);
    EXPECT_EQ(control->Text3->text, "1.5K/2K");
}

TEST_F(Dealer, AnimationEndsLetThePulseRunAgainAndHideTheChargeEndEffect) {
    Build();
    charger->isChargingTextAnimEnd = false;
    control->AnimEnd();
    EXPECT_TRUE(charger->isChargingTextAnimEnd);
    charger->isChargingTextAnimEnd = false;
    static_cast<engine::Component*>(control)->OnAnimEvent("AnimEnd");
    EXPECT_TRUE(charger->isChargingTextAnimEnd);

    engine::SceneObject& effect = scene.CreateObject("ChargeEndMoney");
    auto& money = effect.Add<ChargingEndMoney>();
    engine::Component& hooks = money;
    hooks.OnAnimEvent("Other");
    EXPECT_TRUE(effect.ActiveSelf());
    hooks.OnAnimEvent("AnimEnd");
    EXPECT_FALSE(effect.ActiveSelf());
}

}  // namespace
}  // namespace charging_test
