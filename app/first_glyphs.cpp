/*
 * Bakes characters 0x20 to 0x7E into a separate atlas on another thread, then moves them into the
 * shared embedded one; the future carries the atlas across.
 */
#include "app/first_glyphs.h"

#ifndef __EMSCRIPTEN__
#include <cstdint>
#include <future>
#include <memory>

#include "engine/render/text_atlas.h"
#endif

namespace app {

#ifndef __EMSCRIPTEN__
namespace {
std::future<std::unique_ptr<engine::gfx::FontAtlas>> gBaking;
}  // namespace

void BakeFirstGlyphs() {
    if (gBaking.valid()) return;
    gBaking = std::async(std::launch::async, [] {
        auto atlas = std::make_unique<engine::gfx::FontAtlas>(engine::gfx::FontAtlas::EmbeddedFontData());
        for (uint32_t c = 0x20; c < 0x7F; ++c) atlas->Get(c);
        return atlas;
    });
}

void UseFirstGlyphs() {
    if (!gBaking.valid()) return;
    // get() leaves the future invalid, so a second call returns at the test above.
    std::unique_ptr<engine::gfx::FontAtlas> baked = gBaking.get();
    engine::gfx::FontAtlas::Embedded().TakeGlyphsOf(*baked);
}
#else
void BakeFirstGlyphs() {}
void UseFirstGlyphs() {}
#endif

}  // namespace app
