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
}

void BlockClick::OnPointerExit() {
    if (clickManager) clickManager->isClickAvailable = true;
}

void BlockClick::OnDisabled() {
    if (isStart && clickManager) clickManager->isClickAvailable = true;
}
