/*
 * Moves the player between the board, the claim panel and the collection room. The button handlers
 * switch nothing themselves: they store a destination in `index` and trigger "Close", and OnFrame
 * makes the switch once Transit has raised isTransitAvailable. The models in `cars` are appended
 * in car level order, so a car level doubles as an index into them. A claimed car is also written
 * to the store, which lets a later run offer it again.
 */
#include "game/collection/NewCar.h"

#include <string>

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_text.h"
#include "game/audio/Haptics.h"
#include "game/collection/CarLevels.h"
#include "game/collection/Collection.h"
#include "game/collection/Collections.h"
#include "game/collection/NewCarAnim.h"
#include "game/collection/Transit.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/Analytics.h"
#include "game/levels/LevelManager.h"

namespace {
// Recurses because the layer is set object by object; a child left out would keep its own.
void SetLayer(engine::SceneObject& obj, int layer) {
    obj.layer = layer;
    for (engine::Node* child : obj.node().Children()) SetLayer(child->object(), layer);
}
}  // namespace

const std::vector<std::string>& NewCar::CarModels() const { return GameData::Default()->ClearDevices; }

// Takes unset references, so a scene may leave out parts of the interface.
void NewCar::SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void NewCar::HideGame() {
    SetActive(StartPanel, false);
    if (engine::SceneObject* panel = GamePanel()) panel->SetActive(false);
    SetActive(Hud, false);
}

// Reads the store on each call, so the panel brought back by Game can differ from the one HideGame
// put away, once the tutorial has ended in between. Null when the chosen panel is not set.
engine::SceneObject* NewCar::GamePanel() const {
    if (GameStore::ReadInt(PrefKeys::Tutorial) != 0 || !Tutorial) return StartPanel.get();
    return Tutorial.get();
}

// ---- Set-up -------------------------------------------------------------------------------------
void NewCar::OnFirstFrame() {
    if (!anim && UICanvas) anim = UICanvas->FindInChildren<engine::AnimController>(true);
    SetActive(UICamera, false);
    // Copied once at the start, because ShowClaimPanel later writes the same key for cars of this
    // run.
    pendingAtStart_ = GameStore::ReadInt(PrefKeys::PendingNewCar);
}

// The subtraction is unsigned, so `cars` must never hold more entries than CarModels().
size_t NewCar::ModelsToBuild() const { return Cilinder ? CarModels().size() - cars.size() : 0; }

void NewCar::BuildModels(size_t count) {
    // The number already built is the next car level: with 3 in `cars`, CarModels()[3] comes next.
    // A `count` beyond what remains just ends early.
    for (; count > 0 && ModelsToBuild() > 0; --count) {
        engine::SceneObject& car = scene().Instantiate(CarModels()[cars.size()], Cilinder.get());
        SetLayer(car, Cilinder->layer);  // the turntable's: only its camera draws it
        car.node().SetLocalPosition(Pos);
        car.node().SetRotation(engine::Quat::Euler(Rot));
        car.node().SetLocalScale(Scale);
        cars.emplace_back(&car);
        car.SetActive(false);
    }
}

// ---- Claim ------------------------------------------------------------------------------------------
void NewCar::ShowClaimPanel(int32_t CarLevel) {
    // Every model must exist before `cars` is indexed by level below.
    BuildModels(ModelsToBuild());
    // The car is the player's from here (stored with the send that earned it, or owed from
    // an earlier run); its place on the shelf clears this.
    GameStore::WriteInt(PrefKeys::PendingNewCar, CarLevel + 1);
    GameStore::Save();
    // If this reveal comes before OfferPendingCar has run, the older car is no longer offered on
    // top of it.
    pendingAtStart_ = 0;
    claimPanelUp_ = true;
    // Uses the old carLevel to hide the previous car, so it has to come before the assignment
    // below.
    const size_t shown = CarLevels::Clamp(carLevel, cars.size());
    if (shown < cars.size()) SetActive(cars[shown], false);
    SetActive(CollectionName, false);
    carLevel = CarLevel;
    HideGame();
    SetActive(UICamera, true);
    SetActive(UICanvas, true);
    const size_t now = CarLevels::Clamp(carLevel, cars.size());
    if (now < cars.size()) SetActive(cars[now], true);
    SetActive(BackGround, true);
    SetActive(ClaimObj, true);
    if (anim) anim->SetTrigger("Reveal");
}

void NewCar::Claim() {
    const size_t now = CarLevels::Clamp(carLevel, cars.size());
    // The objects are handed over before the trigger, since the "AnimEnd" event hides whatever
    // SetObjs last received. A null car is fine there.
    if (anim)
        if (NewCarAnim* a = anim->object().Get<NewCarAnim>())
            a->SetObjs(now < cars.size() ? cars[now].get() : nullptr, BackGround.get(), ClaimObj.get());
    if (anim) anim->SetTrigger("Claim");
    Haptics::Pulse(Haptics::kClaim);
    // Reported as collected once it has its place on the shelf (Collection::Collect).
    CloseTransit(1);
}

void NewCar::ShowGame() { CloseTransit(-1); }

void NewCar::ShowCollection() { CloseTransit(2); }

void NewCar::CloseTransit(int32_t destination) {
    // Stored before the trigger, because OnFrame reads it when the transition reports back.
    index = destination;
    if (!Transit) return;
    Transit->object().SetActive(true);
    Transit->SetTrigger("Close");
}

// ---- After the transition has closed --------------------------------------------------------------
void NewCar::OnFrame() {
    // The reveal models are built after the first frame, one a frame, so the game's first
    // picture does not wait for them; a screen that shows one before then builds the rest.
    if (framesSeen_++ > 0) BuildModels(1);
    if (!pendingChecked_) OfferPendingCar();
    if (!isTransitAvailable) return;
    // Cleared before acting, so one closing leads to one switch.
    isTransitAvailable = false;
    switch (index) {
        // The overload with a car level enters the room; the one without would start another
        // transition.
        case 1: ShowCollection(carLevel); break;
        case 2: ShowMenuCollection(); break;
        case -1: Game(); break;
        default: break;  // the screen stays covered until something opens it
    }
}

void NewCar::OfferPendingCar() {
    // Returns with pendingChecked_ still false, so the next frame asks again; past this point the
    // offer is decided once per run.
    if (LoadingShown && LoadingShown()) return;
    pendingChecked_ = true;
    const int32_t pending = pendingAtStart_;
    // Only where the player plays: the room itself (or a store naming no car) offers nothing.
    const LevelManager* levels = LevelManager::Default();
    // The store holds the car level plus one, leaving 0 for "nothing owed": a stored 3 reopens the
    // panel for car level 2.
    if (pending <= 0 || (levels && levels->CurrentLevelIndex == CollectionLevelNum)) return;
    ShowClaimPanel(pending - 1);
}

void NewCar::CloseForNewLocation() {
    if (!Transit) return;
    // The flag makes Transit load the location itself instead of raising isTransitAvailable, so
    // `index` plays no part. The leading :: is needed because the member Transit hides the class
    // name.
    if (::Transit* transit = Transit->object().Get<::Transit>()) transit->isNewLocationLevel = true;
    Transit->SetTrigger("Close");
}

void NewCar::ShowCollection(int32_t CarLevel) {
    if (LevelManager* levels = LevelManager::Default()) levels->SelectLevel(CollectionLevelNum, false);
    // Looked up after the room is selected, as the manager belongs to that level.
    collections = scene().Find<Collections>();
    if (collections) collections->SpawnDevice(CarLevel);
    SetActive(BackGround, false);
    SetActive(ClaimObj, false);
}

void NewCar::ShowMenuCollection() {
    BuildModels(ModelsToBuild());
    if (LevelManager* levels = LevelManager::Default()) levels->SelectLevel(CollectionLevelNum, false);
    collections = scene().Find<Collections>();
    const size_t shown = CarLevels::Clamp(carLevel, cars.size());
    if (shown < cars.size()) SetActive(cars[shown], false);
    HideGame();
    SetActive(UICamera, true);
    SetActive(UICanvas, true);
    SetActive(BackGround, false);
    SetActive(ClaimObj, false);
    // No car is arriving on this path, so the buttons work at once.
    isButsAvailable = true;
    SetActive(OKBut, true);
}

void NewCar::Game() {
    SetActive(LeftBut, false);
    SetActive(RightBut, false);
    SetActive(OKBut, false);
    isButsAvailable = false;
    claimPanelUp_ = false;
    if (LevelManager* levels = LevelManager::Default()) levels->SelectLevel(GameStore::ReadInt(PrefKeys::LocationLevel), false);
    // With the room left behind, Left, Right and ChangeCollectionName do nothing until a
    // collection is opened again.
    collections = nullptr;
    if (engine::SceneObject* panel = GamePanel()) panel->SetActive(true);
    SetActive(Hud, true);
    SetActive(UICanvas, false);
    SetActive(UICamera, false);
    // Taken from the store, since carLevel still holds the last car revealed.
    Analytics::LevelStart(CarLevels::ReportedLevel(GameStore::ReadInt(PrefKeys::CarLevel)));
}

// ---- Browsing -----------------------------------------------------------------------------------------
void NewCar::Left() {
    // Stops at the first shelf, and also at -1, when no shelf is shown yet.
    if (!collections || collections->activeCollectionNum <= 0) return;
    collections->Show(collections->activeCollectionNum - 1);  // names the shelf too
}

void NewCar::Right() {
    // With 3 shelves, shelf 2 is the last: 2 + 1 reaches the size and nothing happens.
    if (!collections || collections->activeCollectionNum + 1 >= int32_t(collections->collections.size())) return;
    collections->Show(collections->activeCollectionNum + 1);
}

void NewCar::ChangeCollectionName() {
    if (!CollectionNameText || !collections) return;
    const std::vector<std::string>& names = GameData::Default()->CollectionsNames;
    const int32_t shelf = collections->activeCollectionNum;
    // A shelf without a name leaves the previous text standing.
    if (shelf >= 0 && size_t(shelf) < names.size()) CollectionNameText->text = names[size_t(shelf)];
}
