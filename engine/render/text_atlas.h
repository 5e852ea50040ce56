#pragma once
// Text for every renderer: the embedded DejaVu Sans Bold, baked glyph by glyph into a
// signed-distance-field atlas on first use, and laid out into glyph quads (UiItems). One
// atlas serves every size: the field is sharp from small UI captions to large headlines,
// and it gives outlines for free.
//
// The atlas lives on the CPU; the renderer uploads the rows that changed before drawing.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/frame.h"

namespace engine::gfx {

// UTF-8 to code points. A malformed sequence reads as U+FFFD, never past the end.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);  // into `out`, replacing it

struct TextLayoutCache;

class FontAtlas {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr int kBaseSize = 48;  // pixel size glyphs are baked at
    static constexpr int kPadding = 6;    // pixels of field around each glyph
    static constexpr float kOnEdge = 128.0f;
    static constexpr float kDistScale = kOnEdge / kPadding;  // field units per pixel

    struct Glyph {
        float advance = 0;                    // base pixels
        float left = 0, right = 0, top = 0, bottom = 0;  // quad around the origin, y up
        Vec4 uv;                              // u0 v(bottom) u1 v(top)
        bool visible = false;                 // false for spaces and glyphs that did not fit
    };

    // The embedded font (one per process; text needs no files at run time).
    static FontAtlas& Embedded();
    // The bytes of the embedded font file, for an atlas of one's own.
    static const unsigned char* EmbeddedFontData();

    // The glyph of a code point, baked on first use.
    const Glyph& Get(uint32_t codepoint);
    float Kern(uint32_t a, uint32_t b) const;  // base pixels
    float ascent() const { return ascent_; }   // base pixels above the baseline
    float descent() const { return descent_; } // below (negative)
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // Pixels of the atlas (one byte each, row 0 first) and the rows changed since the
    // renderer last took them (empty when none).
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool TakeDirtyRows(int& firstRow, int& endRow);
    bool full() const { return full_; }
    size_t glyphCount() const { return glyphs_.size(); }

    // Field units (0..1 around the 0.5 edge) per pixel of a glyph drawn at `px` size.
    static float FieldPerPixel(float px) { return kDistScale / 255.0f * kBaseSize / px; }

    // Texts laid out with this font, kept until their text or wrap width changes.
    TextLayoutCache& layouts();

    // Baking is the slow part of text: an atlas of one's own can bake the glyphs a screen
    // will need on another thread, and this one takes them over before it draws any. Takes
    // every glyph of `baked` (made from the same font) when this atlas holds none yet, and
    // marks them for the renderer's next upload; false, and nothing changed, otherwise.
    bool TakeGlyphsOf(FontAtlas& baked);

    explicit FontAtlas(const unsigned char* ttf);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

private:
    Glyph Bake(uint32_t codepoint);

    struct Impl;
    Impl* impl_;
    std::unique_ptr<TextLayoutCache> layouts_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    float scale_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    int dirtyFirst_ = 0, dirtyEnd_ = 0;
    bool full_ = false;
};

// ---- Layout -----------------------------------------------------------------------------
struct TextBlock {
    std::string_view text;
    Vec2 min, max;     // the box to align in (a point for world labels); pixels, y up
    float size = 32;   // font size in pixels
    TextStyle style;
    bool wrap = false; // break lines at spaces to fit the box's width
};

// Width and height in pixels of `text` at `px` size, lines broken at '\n' only.
Vec2 MeasureText(FontAtlas& font, std::string_view text, float px);
// Appends the glyph quads of the block (shadows first, then the glyphs). The layout of a
// text is cached by the font: drawing it again at another size, place or colour lays
// nothing out and allocates nothing.
void LayoutText(FontAtlas& font, const TextBlock& block, std::vector<UiItem>& out);

}  // namespace engine::gfx
