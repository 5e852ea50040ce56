/*
 * Caches its object's animation controller at the first frame; without one, the event changes
 * nothing.
 */
#include "game/ambient/ChangeAnimSpeed.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/scene_object.h"

void ChangeAnimSpeed::OnFirstFrame() { anim = Get<engine::AnimController>(); }

void ChangeAnimSpeed::Slpa() {
    if (anim) anim->speed = 2.0f;
}

void ChangeAnimSpeed::OnAnimEvent(std::string_view name) {
    if (name == "Slpa") Slpa();
}
