#include "engine/render/text_atlas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/core/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::gfx {
namespace {

const unsigned char kFont[] = {
#include "font_dejavu_bold.inc"
};

constexpr uint32_t kReplacement = 0xFFFD;

}  // namespace

// ---- UTF-8 ----------------------------------------------------------------------------------
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {  // a stray continuation byte or an invalid lead byte
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        size_t j = 1;
        for (; j <= size_t(extra); ++j) {
            if (i + j >= s.size()) break;
            unsigned char cc = static_cast<unsigned char>(s[i + j]);
            if ((cc & 0xC0) != 0x80) break;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (j <= size_t(extra)) {  // cut short: skip what was read, keep the next lead byte
            out.push_back(kReplacement);
            i += j;
            continue;
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        bool overlong = cp < kMin[extra];
        bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        out.push_back(overlong || surrogate || cp > 0x10FFFF ? kReplacement : cp);
        i += size_t(extra) + 1;
    }
}

// ---- Atlas -------------------------------------------------------------------------------------
struct FontAtlas::Impl {
    stbtt_fontinfo info;
};

const unsigned char* FontAtlas::EmbeddedFontData() { return kFont; }

FontAtlas& FontAtlas::Embedded() {
    static FontAtlas font(kFont);
    return font;
}

FontAtlas::FontAtlas(const unsigned char* ttf)
    : impl_(new Impl), layouts_(std::make_unique<TextLayoutCache>()), pixels_(size_t(kAtlasSize) * kAtlasSize, 0) {
    if (!stbtt_InitFont(&impl_->info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) {
        LogError("text: the embedded font cannot be read; text will not show");
        delete impl_;
        impl_ = nullptr;
        return;
    }
    scale_ = stbtt_ScaleForPixelHeight(&impl_->info, float(kBaseSize));
    int a, d, g;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    ascent_ = a * scale_;
    descent_ = d * scale_;
    lineGap_ = g * scale_;
}

FontAtlas::~FontAtlas() { delete impl_; }

const FontAtlas::Glyph& FontAtlas::Get(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(cp, Bake(cp)).first->second;
}

float FontAtlas::Kern(uint32_t a, uint32_t b) const {
    if (!impl_) return 0;
    return stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b)) * scale_;
}

FontAtlas::Glyph FontAtlas::Bake(uint32_t cp) {
    Glyph g;
    if (!impl_) return g;
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&impl_->info, int(cp), &adv, &lsb);
    g.advance = adv * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, scale_, int(cp), kPadding, (unsigned char)kOnEdge,
                                               kDistScale, &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // nothing to draw (a space)
    // Shelf packing: left to right, a new shelf when the row is full.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) {
        if (!full_) LogWarning("text: the glyph atlas is full; further new characters are not drawn");
        full_ = true;
        stbtt_FreeSDF(sdf, nullptr);
        return g;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[size_t(shelfY_ + row) * kAtlasSize + shelfX_], sdf + size_t(row) * w, size_t(w));
    stbtt_FreeSDF(sdf, nullptr);
    if (dirtyEnd_ <= dirtyFirst_) {
        dirtyFirst_ = shelfY_;
        dirtyEnd_ = shelfY_ + h;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, shelfY_);
        dirtyEnd_ = std::max(dirtyEnd_, shelfY_ + h);
    }
    const float inv = 1.0f / kAtlasSize;
    g.left = float(xoff);
    g.right = float(xoff + w);
    g.top = float(-yoff);
    g.bottom = float(-yoff - h);
    g.uv = {shelfX_ * inv, (shelfY_ + h) * inv, (shelfX_ + w) * inv, shelfY_ * inv};
    g.visible = true;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return g;
}

bool FontAtlas::TakeGlyphsOf(FontAtlas& baked) {
    if (&baked == this || !impl_ || !baked.impl_ || !glyphs_.empty()) return false;
    glyphs_ = std::move(baked.glyphs_);
    pixels_.swap(baked.pixels_);
    shelfX_ = baked.shelfX_;
    shelfY_ = baked.shelfY_;
    shelfH_ = baked.shelfH_;
    full_ = baked.full_;
    // Every row it baked goes up with the next frame, whatever the renderer took before.
    dirtyFirst_ = 0;
    dirtyEnd_ = std::min(kAtlasSize, shelfY_ + shelfH_);
    baked.glyphs_.clear();
    return true;
}

bool FontAtlas::TakeDirtyRows(int& firstRow, int& endRow) {
    if (dirtyEnd_ <= dirtyFirst_) return false;
    firstRow = dirtyFirst_;
    endRow = dirtyEnd_;
    dirtyFirst_ = dirtyEnd_ = 0;
    return true;
}

// ---- Layout ------------------------------------------------------------------------------------
namespace {

// A line of a text: code points [from, to) and its width in base pixels.
struct LineRange {
    size_t from = 0, to = 0;
    float width = 0;
};

float Advance(FontAtlas& font, const std::vector<uint32_t>& cps, size_t from, size_t to) {
    float x = 0;
    for (size_t i = from; i < to; ++i) {
        x += font.Get(cps[i]).advance;
        if (i + 1 < to) x += font.Kern(cps[i], cps[i + 1]);
    }
    return x;
}

// Splits at '\n', then (when wrapping) at the last space that keeps a line within
// `maxWidth` base pixels; a single word wider than the box stays whole.
void BreakLines(FontAtlas& font, const std::vector<uint32_t>& cps, float maxWidth, std::vector<LineRange>& lines) {
    lines.clear();
    size_t start = 0;
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        const size_t paraEnd = i;
        size_t from = start;
        start = i + 1;
        if (maxWidth <= 0) {
            lines.push_back({from, paraEnd, Advance(font, cps, from, paraEnd)});
            continue;
        }
        while (true) {
            size_t end = paraEnd;
            if (Advance(font, cps, from, end) > maxWidth) {
                size_t best = 0;
                for (size_t k = from + 1; k < end; ++k)
                    if (cps[k] == ' ' && Advance(font, cps, from, k) <= maxWidth) best = k;
                if (best) end = best;
            }
            lines.push_back({from, end, Advance(font, cps, from, end)});
            if (end >= paraEnd) break;
            from = end + 1;  // drop the space the line broke at
        }
    }
}

}  // namespace

// ---- Layout cache ------------------------------------------------------------------------------
// A laid-out text in base pixels from its anchor (the point of the box its alignment names),
// so that the same text drawn at another size, place, colour or fade is the cached glyphs
// moved and scaled: only a new text (or a new wrap width) is laid out again.
struct TextLayoutCache {
    struct Glyph {
        Vec2 center, half;  // base pixels from the anchor
        Vec4 uv;
    };
    struct Entry {
        uint64_t key = 0;
        std::string text;
        HAlign h = HAlign::Center;
        VAlign v = VAlign::Middle;
        float wrapWidth = 0;  // base pixels; 0: lines break at '\n' only
        uint64_t lastUse = 0;
        std::vector<Glyph> glyphs;
    };
    // A fixed set of slots, the one used longest ago taken for a new text: once the slots'
    // storage has grown to the game's texts, a changed text is laid out without allocating.
    static constexpr size_t kSlots = 256;
    std::array<uint64_t, kSlots> keys{};  // beside the entries, for a quick scan
    std::array<Entry, kSlots> entries;
    uint64_t uses = 0;
    std::vector<uint32_t> cps;  // scratch
    std::vector<LineRange> lines;

    static uint64_t Key(std::string_view text, HAlign h, VAlign v, float wrapWidth) {
        uint64_t k = 14695981039346656037ull;
        auto mix = [&](const void* d, size_t n) {
            for (size_t i = 0; i < n; ++i) k = (k ^ static_cast<const unsigned char*>(d)[i]) * 1099511628211ull;
        };
        mix(text.data(), text.size());
        mix(&h, sizeof h);
        mix(&v, sizeof v);
        mix(&wrapWidth, sizeof wrapWidth);
        return k | 1;  // 0 marks a free slot
    }

    const Entry& Get(FontAtlas& font, std::string_view text, HAlign h, VAlign v, float wrapWidth) {
        ++uses;
        const uint64_t key = Key(text, h, v, wrapWidth);
        size_t oldest = 0;
        for (size_t i = 0; i < kSlots; ++i) {
            if (keys[i] == key) {
                Entry& e = entries[i];
                if (e.text == text && e.h == h && e.v == v && e.wrapWidth == wrapWidth) {
                    e.lastUse = uses;
                    return e;
                }
            }
            if (entries[i].lastUse < entries[oldest].lastUse) oldest = i;
        }
        Entry& e = entries[oldest];
        keys[oldest] = key;
        e.key = key;
        e.text.assign(text);
        e.h = h;
        e.v = v;
        e.wrapWidth = wrapWidth;
        e.lastUse = uses;
        Lay(font, e);
        return e;
    }

    void Lay(FontAtlas& font, Entry& e) {
        e.glyphs.clear();
        DecodeUtf8(e.text, cps);
        BreakLines(font, cps, e.wrapWidth, lines);
        // Baseline of the first line: the block's visual middle (between ascender and
        // descender) sits where the alignment asks.
        const float blockH = font.ascent() - font.descent() + font.lineHeight() * float(lines.size() - 1);
        const float top = e.v == VAlign::Top ? 0 : e.v == VAlign::Bottom ? blockH : blockH * 0.5f;
        float baseline = top - font.ascent();
        for (const LineRange& line : lines) {
            float x = e.h == HAlign::Left ? 0 : e.h == HAlign::Right ? -line.width : -line.width * 0.5f;
            for (size_t i = line.from; i < line.to; ++i) {
                const auto& g = font.Get(cps[i]);
                if (g.visible)
                    e.glyphs.push_back({{x + (g.left + g.right) * 0.5f, baseline + (g.top + g.bottom) * 0.5f},
                                        {(g.right - g.left) * 0.5f, (g.top - g.bottom) * 0.5f},
                                        g.uv});
                x += g.advance;
                if (i + 1 < line.to) x += font.Kern(cps[i], cps[i + 1]);
            }
            baseline -= font.lineHeight();
        }
    }
};

Vec2 MeasureText(FontAtlas& font, std::string_view text, float px) {
    // In the layouts' scratch: a text measured while playing (an income popup fitting its
    // amount) allocates nothing once the scratch has grown.
    TextLayoutCache& scratch = font.layouts();
    DecodeUtf8(text, scratch.cps);
    BreakLines(font, scratch.cps, 0, scratch.lines);
    const auto& lines = scratch.lines;
    float k = px / FontAtlas::kBaseSize, w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    float h = lines.empty() ? 0 : (font.ascent() - font.descent() + font.lineHeight() * float(lines.size() - 1));
    return {w * k, h * k};
}

void LayoutText(FontAtlas& font, const TextBlock& b, std::vector<UiItem>& out) {
    if (b.text.empty() || b.size <= 0 || b.style.color.a <= 0) return;
    const float k = b.size / FontAtlas::kBaseSize;
    const auto& laid = font.layouts().Get(font, b.text, b.style.halign, b.style.valign,
                                          b.wrap ? (b.max.x - b.min.x) / k : 0);
    const Vec2 anchor{b.style.halign == HAlign::Left ? b.min.x : b.style.halign == HAlign::Right ? b.max.x : (b.min.x + b.max.x) * 0.5f,
                      b.style.valign == VAlign::Top ? b.max.y : b.style.valign == VAlign::Bottom ? b.min.y : (b.min.y + b.max.y) * 0.5f};

    const float fieldPerPx = FontAtlas::FieldPerPixel(b.size);
    // The field reaches kPadding pixels out: outlines stay inside it, with room for the blur.
    const float outline = std::min(b.style.outline * b.size * fieldPerPx, 0.32f);
    UiItem it;
    it.kind = UiKind::Glyph;
    it.color = b.style.color;
    it.outline = outline;
    it.outlineColor = b.style.outlineColor.WithAlpha(b.style.outlineColor.a * b.style.color.a);
    // Shadows go under every glyph of the block, not just their own.
    if (b.style.shadow) {
        UiItem s = it;
        const float off = std::max(1.5f, b.size * 0.06f);
        s.color = Color(0.05f, 0.06f, 0.15f, 0.45f * b.style.color.a);
        s.outlineColor = s.color;
        s.softness = std::min(0.12f, 2.0f * fieldPerPx);  // a blur of about two pixels
        for (const auto& g : laid.glyphs) {
            s.center = anchor + g.center * k + Vec2(off * 0.4f, -off);
            s.half = g.half * k;
            s.uv = g.uv;
            out.push_back(s);
        }
    }
    for (const auto& g : laid.glyphs) {
        it.center = anchor + g.center * k;
        it.half = g.half * k;
        it.uv = g.uv;
        out.push_back(it);
    }
}

TextLayoutCache& FontAtlas::layouts() { return *layouts_; }

}  // namespace engine::gfx
