// The kit's font textures: one per variant, made on the first ask, laid out as
// the font table says, sampled as the variant says, and gone after a release.
#include <set>
#include <string>
#include <vector>

#include "kit/font8x8.h"
#include "kit/font_texture.h"
#include "support/gl_test_context.h"

namespace {

using FontTextureGL = GLSuite<64, 64>;

struct VariantCase {
    const char* name;
    FontTextureVariant variant;
    const FontFace* face;
};

// Two weights, two row orders and two edge modes give 2 x 2 x 2 = 8 entries. The tests below walk
// this one table, so a variant left out here goes unchecked, and one entered twice breaks
// OneTexturePerVariantMadeOnTheFirstAsk, which expects as many texture names as entries.
const VariantCase kVariants[] = {
    {"regular, top row first, repeated", {FontWeight::Regular, false, false}, &fontRegular},
    {"regular, top row first, clamped", {FontWeight::Regular, false, true}, &fontRegular},
    {"regular, top row last, repeated", {FontWeight::Regular, true, false}, &fontRegular},
    {"regular, top row last, clamped", {FontWeight::Regular, true, true}, &fontRegular},
    {"bold, top row first, repeated", {FontWeight::Bold, false, false}, &fontBold},
    {"bold, top row first, clamped", {FontWeight::Bold, false, true}, &fontBold},
    {"bold, top row last, repeated", {FontWeight::Bold, true, false}, &fontBold},
    {"bold, top row last, clamped", {FontWeight::Bold, true, true}, &fontBold},
};

// Reads the 768 x 8 one-channel image back from GL. The buffer starts full of 7s so that a read
// which wrote nothing does not pass for a blank texture, and a pack alignment of 1 lays the rows
// end to end with no padding. The texture stays bound on return: the size, format and parameter
// queries of the first test read whatever is bound.
std::vector<uint8_t> readTexels(unsigned tex) {
    std::vector<uint8_t> got(768 * 8, 7);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, got.data());
    return got;
}

// Asks about the texture bound at the moment, so readTexels has to come first. The result stays 0
// if GL refuses the name.
GLint texParameter(GLenum name) {
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
    return v;
}

}  // namespace

TEST_F(FontTextureGL, EachVariantHoldsItsFaceInItsRowOrderAndEdgeMode) {
    uiReleaseFontTextures();
    for (const VariantCase& c : kVariants) {
        SCOPED_TRACE(c.name);
        const unsigned tex = uiFontTexture(c.variant);
        ASSERT_NE(tex, 0u);
        std::vector<uint8_t> want(768 * 8);
        buildFontTexels(*c.face, c.variant.topRowLast, want.data());
        EXPECT_EQ(readTexels(tex), want);
        GLint w = 0, h = 0, format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(w, 768);
        EXPECT_EQ(h, 8);
        EXPECT_EQ(format, GL_R8);
        EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
        EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
        const GLint wrap = c.variant.clampEdges ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), wrap);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), wrap);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    EXPECT_TRUE(gl.takeErrors().empty());
}

TEST_F(FontTextureGL, OneTexturePerVariantMadeOnTheFirstAsk) {
    // Textures still held from an earlier test would put the count above 0 before the first ask,
    // so they go first.
    uiReleaseFontTextures();
    EXPECT_EQ(uiFontTextureCount(), 0);
    std::set<unsigned> names;
    for (const VariantCase& c : kVariants) {
        SCOPED_TRACE(c.name);
        const unsigned first = uiFontTexture(c.variant);
        EXPECT_EQ(uiFontTexture(c.variant), first) << "a second ask made a second copy";
        names.insert(first);
        // Variants are asked for one at a time: after the third, the set holds three names and the
        // count must be 3. A texture made ahead of its ask would show here.
        EXPECT_EQ(uiFontTextureCount(), static_cast<int>(names.size()));
    }
    EXPECT_EQ(names.size(), std::size(kVariants)) << "two variants share one texture";
    EXPECT_TRUE(gl.takeErrors().empty());
}

TEST_F(FontTextureGL, ReleaseDeletesThemAllAndTheNextAskMakesAFreshOne) {
    std::vector<unsigned> before;
    for (const VariantCase& c : kVariants) before.push_back(uiFontTexture(c.variant));
    uiReleaseFontTextures();
    EXPECT_EQ(uiFontTextureCount(), 0);
    for (unsigned tex : before) EXPECT_FALSE(glIsTexture(tex)) << "texture " << tex << " outlived the release";
    uiReleaseFontTextures();  // a second release with nothing held touches nothing
    EXPECT_TRUE(gl.takeErrors().empty());

    // GL may hand a deleted name out again, so the fresh texture can carry an old number. The
    // checks are therefore that it exists and holds the right texels, not that its name is new.
    const FontTextureVariant regular{FontWeight::Regular, false, false};
    const unsigned again = uiFontTexture(regular);
    ASSERT_TRUE(glIsTexture(again));
    std::vector<uint8_t> want(768 * 8);
    buildFontTexels(fontRegular, false, want.data());
    EXPECT_EQ(readTexels(again), want);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(uiFontTextureCount(), 1);
    EXPECT_TRUE(gl.takeErrors().empty());
}
