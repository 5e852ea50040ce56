#pragma once
// The full-screen transition's end: once the closing animation is over (its event calls
// OpenAnim) the flow goes on: to the next location when the dealer marked a location change,
// else to the reveal's destination; then the transition opens again.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class NewCar;

class Transit : public engine::Component {
public:
    engine::Ref<NewCar> newCar;
    // Set by the device dealer for a location change.
    bool isNewLocationLevel = false;

    // End of the closing animation.
    void OpenAnim();

private:
    void OnFrame() override;
    void OnAnimEvent(std::string_view name) override;
    engine::Routine Open();
};
