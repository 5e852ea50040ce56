#pragma once
// Baking glyphs is the slow part of text, and the first frame shows a screenful of it. Where
// there are threads, the printable ASCII glyphs (every figure, price and label of the first
// screens) are baked on one of their own while the window opens, and the game's font takes
// them over before the game starts; anything else is baked when first shown, as before.

namespace app {

// Starts baking (the desktop; the page has no threads and bakes as it draws).
void BakeFirstGlyphs();
// Waits for the baking (long done once the window is open) and hands the glyphs to the
// game's font. Does nothing where none were baked, or when the font already holds glyphs.
void UseFirstGlyphs();

}  // namespace app
