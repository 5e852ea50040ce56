// The embedded font is cut down at build time to the glyphs the game can show: every one of
// them is there, drawn, spaced and kerned as in the font it was cut from, and the scripts the
// game does not show are left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/text_atlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace {

// What the game shows: Latin text, digits, prices in the common currencies, and numbers with
// the separators of common locales.
std::vector<int> Shown() {
    std::vector<int> cps;
    for (int c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
    for (int c : {0xE9, 0xDF, 0xF1, 0xE7, 0xF8, 0x141, 0x151, 0x15F, 0x219, 0x11F, 0x17E,  // é ß ñ ç ø Ł ő ş ș ğ ž
                  0x20AC, 0xA3, 0xA5, 0xA2, 0x20B9, 0x20BD, 0x20A9, 0x20BA, 0x20B4, 0x20AA, 0x20AB, 0x20B1,
                  0xA0, 0x202F, 0x2009, 0x2019, 0x66B, 0x66C,  // separators: spaces, apostrophe, Arabic
                  0x2014, 0x2013, 0x2026, 0xAB, 0xBB, 0x2030, 0x2022, 0x2212, 0xD7, 0xFFFD})
        cps.push_back(c);
    return cps;
}

struct Font {
    stbtt_fontinfo info{};
    bool ok = false;
    explicit Font(const unsigned char* data) { ok = stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)); }
    int Glyph(int cp) const { return stbtt_FindGlyphIndex(&info, cp); }
};

}  // namespace

TEST(EmbeddedFont, HoldsWhatTheGameShowsAsTheFullFontDrawsIt) {
    Font cut(engine::gfx::FontAtlas::EmbeddedFontData());
    ASSERT_TRUE(cut.ok);
    for (int cp : Shown()) EXPECT_NE(cut.Glyph(cp), 0) << "U+" << std::hex << cp;
    // Cyrillic, Greek and CJK are not shown by the game, so they are not carried.
    for (int cp : {0x416, 0x3A9, 0x3042}) EXPECT_EQ(cut.Glyph(cp), 0) << "U+" << std::hex << cp;

    std::ifstream in(VOLTMERGE_FONT_SOURCE, std::ios::binary);
    if (!in) GTEST_SKIP() << "the source font " << VOLTMERGE_FONT_SOURCE << " is not on this machine";
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    Font full(bytes.data());
    ASSERT_TRUE(full.ok);
    int cutAscent, cutDescent, cutGap, fullAscent, fullDescent, fullGap;
    stbtt_GetFontVMetrics(&cut.info, &cutAscent, &cutDescent, &cutGap);
    stbtt_GetFontVMetrics(&full.info, &fullAscent, &fullDescent, &fullGap);
    EXPECT_EQ(cutAscent, fullAscent);
    EXPECT_EQ(cutDescent, fullDescent);
    EXPECT_EQ(cutGap, fullGap);
    const std::vector<int> shown = Shown();
    int kernedPairs = 0;
    for (int a : shown) {
        int cutAdvance, cutBearing, fullAdvance, fullBearing;
        stbtt_GetCodepointHMetrics(&cut.info, a, &cutAdvance, &cutBearing);
        stbtt_GetCodepointHMetrics(&full.info, a, &fullAdvance, &fullBearing);
        EXPECT_EQ(cutAdvance, fullAdvance) << "U+" << std::hex << a;
        int c0, c1, c2, c3, f0, f1, f2, f3;
        const bool cutBox = stbtt_GetCodepointBox(&cut.info, a, &c0, &c1, &c2, &c3);
        const bool fullBox = stbtt_GetCodepointBox(&full.info, a, &f0, &f1, &f2, &f3);
        EXPECT_EQ(cutBox, fullBox) << "U+" << std::hex << a;
        if (cutBox && fullBox) EXPECT_TRUE(c0 == f0 && c1 == f1 && c2 == f2 && c3 == f3) << "U+" << std::hex << a;
        for (int b : shown) {
            const int kern = stbtt_GetCodepointKernAdvance(&cut.info, a, b);
            EXPECT_EQ(kern, stbtt_GetCodepointKernAdvance(&full.info, a, b)) << std::hex << a << " " << b;
            kernedPairs += kern != 0;
        }
    }
    EXPECT_GT(kernedPairs, 0);  // the pairs compared do kern ("AV", "To"...)
}
