/*
 * Writes the scene's shared time scale; the last call wins.
 */
#include "game/ambient/SlowmoToggler.h"

#include "engine/core/scene.h"

void SlowmoToggler::Slowmo(bool slowmo) { scene().time().timeScale = slowmo ? 0.25f : 1.0f; }
