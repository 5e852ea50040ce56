#pragma once
// The new-car reveal and the collection screens. Lives outside the level templates, so it
// survives level loads.
//
//   game --ShowClaimPanel--> claim panel (the car turning on its turntable)
//        --Claim--> transition closes (index 1) --> collection, the car arriving
//        --OK (ShowGame)--> transition closes (index -1) --> game (Game reloads the location)
//   game --menu (ShowCollection)--> transition (index 2) --> collection, OK at once --> game
//
// The transition's end (Transit) sets isTransitAvailable; the next frame tick here takes the
// destination held in `index`.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/charging/CarReveal.h"

namespace engine {
class AnimController;
class UiText;
}  // namespace engine
class Collections;

class NewCar : public CarReveal {
public:
    // ---- Authored -------------------------------------------------------------------------
    // Placement of each reveal model on the turntable.
    engine::Vec3 Pos{0, 0, -150};
    engine::Vec3 Rot{16.63f, 145.77f, -13.2f};
    engine::Vec3 Scale{100, 100, 100};
    // The reveal models, one per car level, built one a frame from the second frame on (all
    // of them at once when a screen needs them sooner); at most one active.
    std::vector<engine::Ref<engine::SceneObject>> cars;
    engine::Ref<engine::SceneObject> UICanvas;
    // Renders the turntable into the panel; active only while the reveal or collection UI is up.
    engine::Ref<engine::SceneObject> UICamera;
    engine::Ref<engine::AnimController> anim;
    // The turntable; reveal models are its children.
    engine::Ref<engine::SceneObject> Cilinder;
    engine::Ref<engine::SceneObject> BackGround;
    engine::Ref<engine::SceneObject> ClaimObj;
    // The game's panels: the start panel, and the tutorial's while it runs.
    engine::Ref<engine::SceneObject> StartPanel;
    engine::Ref<engine::SceneObject> Tutorial;
    // The HUD under the panels (balance, BUY, upgrades): away while the reveal or the
    // collection is up, so the showroom is not covered by the board's buttons.
    engine::Ref<engine::SceneObject> Hud;
    engine::Ref<Collections> collections;
    int32_t carLevel = 0;
    engine::Ref<engine::SceneObject> OKBut;
    engine::Ref<engine::SceneObject> LeftBut;
    engine::Ref<engine::SceneObject> RightBut;
    // The collection screen's buttons are usable (the shelf shows the browse buttons only then).
    bool isButsAvailable = false;
    // The full-screen transition: triggers "Close" and "Open"; its object carries Transit.
    engine::Ref<engine::AnimController> Transit;
    // Where to go once the transition has closed: 1 collection after a claim, 2 collection
    // from the menu, -1 back to the game.
    int32_t index = -1;
    // Set by Transit once the transition has closed.
    bool isTransitAvailable = false;
    engine::Ref<engine::SceneObject> CollectionName;
    engine::Ref<engine::UiText> CollectionNameText;
    // The collection room's index in the level manager's regular list.
    int32_t CollectionLevelNum = 3;
    // True while the loading screen is up: a car owed from the last run is offered only
    // after it. The interface stands above the collection, so the template wires this in;
    // unset, nothing waits.
    std::function<bool()> LoadingShown;

    // Reveal model templates by car level.
    const std::vector<std::string>& CarModels() const;

    // ---- Screens ----------------------------------------------------------------------------
    // The completed car was the first of its car level (the dealer calls it).
    void ShowClaimPanel(int32_t CarLevel) override;
    void Claim();
    // OK on the collection screen.
    void ShowGame();
    // The game menu's collection button.
    void ShowCollection();
    void ShowCollection(int32_t CarLevel);
    void ShowMenuCollection();
    void Game();
    void Left();
    void Right();
    void ChangeCollectionName();

    // From a claim panel until the game comes back: the station stands still meanwhile.
    bool ClaimPanelUp() const override { return claimPanelUp_; }
    void CloseForNewLocation() override;

    // The panel the game shows while it is played: the start panel once the tutorial is over
    // (or when there is no tutorial panel), else the tutorial's.
    engine::SceneObject* GamePanel() const;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    // Once the loading screen has handed over: a car revealed in an earlier run that never
    // reached its shelf is offered again.
    void OfferPendingCar();
    // Reveal models not built yet, and building the next `count` of them.
    size_t ModelsToBuild() const;
    void BuildModels(size_t count);
    int framesSeen_ = 0;
    bool pendingChecked_ = false;
    bool claimPanelUp_ = false;
    // What the store owed when this run began; a reveal of this run supersedes it.
    int32_t pendingAtStart_ = 0;
    // Opens the transition towards `destination`.
    void CloseTransit(int32_t destination);
    void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on);
    // The game's panels away (the reveal or the collection comes up), or back.
    void HideGame();
};
