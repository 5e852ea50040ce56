/*
 * Keeps the shared instance pointer; an older instance's end leaves a newer one registered.
 */
#include "game/energy/LinesConection.h"

void LinesConection::OnCreate() { instance_ = this; }

void LinesConection::OnDestroyed() {
    if (instance_ == this) instance_ = nullptr;
}
