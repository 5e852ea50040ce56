#pragma once
// The player's very first full car: a hand taps on TAP TO SEND until the car is sent. It
// is a lesson like the first-run ones, learnt once: the send stores the car progression,
// and with any car sent the hand never shows again; a run that ends with that first car
// still full and waiting shows it again on the next launch. It waits while a lesson's own
// hint is up and while anything covers the play screen.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/HintSpace.h"

class SendHint : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------------
    // The tapping hand over the control.
    engine::Ref<engine::SceneObject> Hand;

    bool Shown() const { return Hand && Hand->ActiveSelf(); }

    // No car has been sent yet in this game: the stored progression is where a new game
    // starts it.
    static bool FirstCar();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Show(bool on);

    HintSpace space;
};
