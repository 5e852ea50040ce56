/*
 * Polls the space key each frame; an object left unset is skipped, yet the state still flips.
 */
#include "game/ambient/GlyphTestWeaponSwitch.h"

#include "engine/input/input.h"

void GlyphTestWeaponSwitch::OnFrame() {
    if (!engine::Input::Of(scene()).KeyDown(engine::Key::Space)) return;
    if (weapon) weapon->SetActive(seted);
    if (vaccum) vaccum->SetActive(!seted);
    seted = !seted;
}
