/*
 * Opens the OpenAL backend in two calls guarded by one state that only moves forward, from Closed
 * through Opening to InUse, so a repeated call does nothing. Builds without a window get empty
 * versions of both.
 */
#include "app/sound_card.h"

#ifdef VOLTMERGE_HAS_WINDOW
#include <future>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/backends/openal.h"
#endif

namespace app {

#ifdef VOLTMERGE_HAS_WINDOW
namespace {
enum class Card { Closed, Opening, InUse };
Card gCard = Card::Closed;
#ifndef __EMSCRIPTEN__
std::future<std::unique_ptr<engine::AudioBackend>> gOpening;
#endif
}  // namespace

void OpenSoundCard() {
    if (gCard != Card::Closed) return;
#ifndef __EMSCRIPTEN__
    gOpening = std::async(std::launch::async, [] { return engine::MakeOpenALBackend(); });
#endif
    gCard = Card::Opening;
}

void UseSoundCard() {
    if (gCard != Card::Opening) return;
#ifdef __EMSCRIPTEN__
    engine::Audio::SetBackend(engine::MakeOpenALBackend());
#else
    // get() can be called just once on a future, which the state check above ensures.
    engine::Audio::SetBackend(gOpening.get());
#endif
    gCard = Card::InUse;
}
#else
void OpenSoundCard() {}
void UseSoundCard() {}
#endif

}  // namespace app
