#pragma once
// Doubles the playback speed of its object's animation when an authored event calls Slpa
// (an animation event of that name reaches it too).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimController;
}

class ChangeAnimSpeed : public engine::Component {
public:
    engine::Ref<engine::AnimController> anim;

    void Slpa();
    void OnAnimEvent(std::string_view name) override;

private:
    void OnFirstFrame() override;
};
