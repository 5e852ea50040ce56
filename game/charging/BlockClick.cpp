#include "game/charging/BlockClick.h"

#include "engine/core/scene.h"
#include "game/charging/ClickManager.h"

void BlockClick::OnFirstFrame() {
    clickManager = scene().Find<ClickManager>();
    isStart = true;
}

void BlockClick::OnFrame() {
    if (!clickManager) clickManager = scene().Find<ClickManager>();
}

void BlockClick::OnPointerEnter() {
    // A press in the very first frame comes before the first-frame lookup.
    if (!clickManager) clickManager = scene().Find<ClickManager>();
    if (clickManager) clickManager->isClickAvailable = false;
    blocking = true;
}

void BlockClick::OnPointerExit() {
    if (clickManager) clickManager->isClickAvailable = true;
    blocking = false;
}

void BlockClick::OnDisabled() {
    // Only the element under the pointer releases the taps: a screen hidden elsewhere (at
    // its first frame, say) must not undo the block of the one being pressed.
    if (isStart && blocking && clickManager) clickManager->isClickAvailable = true;
    blocking = false;
}
