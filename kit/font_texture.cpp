/*
 * Builds font textures on demand and keeps one per variant. uiFontTexture maps the variant to a
 * slot in s_fontTextures, uploads the texture if that slot is 0 and returns the stored name. The
 * release call empties the same slots, so later asks upload again.
 */
#include "kit/font_texture.h"

#include <GL/glew.h>

#include <array>
#include <vector>

#include "kit/font8x8.h"
#include "kit/gl_texture.h"

namespace {
// Indexed by weight, row order and edge mode; 0 where not made yet.
std::array<unsigned, 8> s_fontTextures{};

int fontVariantSlot(const FontTextureVariant& v) {
    // Three independent bits give the slots 0 to 7: bold with clamped edges is 4 | 1 = 5.
    return (v.weight == FontWeight::Bold ? 4 : 0) | (v.topRowLast ? 2 : 0) | (v.clampEdges ? 1 : 0);
}

unsigned uploadFontTexture(const FontFace& face, bool topRowLast, bool clampEdges) {
    std::vector<unsigned char> texels(768 * 8);
    buildFontTexels(face, topRowLast, texels.data());
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 768, 8, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    setTexture2DSampling(GL_NEAREST, GL_NEAREST, clampEdges);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}
}  // namespace

unsigned uiFontTexture(FontTextureVariant variant) {
    // A reference, so the new name lands in the cache itself.
    unsigned& tex = s_fontTextures[static_cast<size_t>(fontVariantSlot(variant))];
    if (!tex) {
        const FontFace& face = variant.weight == FontWeight::Bold ? fontBold : fontRegular;
        tex = uploadFontTexture(face, variant.topRowLast, variant.clampEdges);
    }
    return tex;
}

void uiReleaseFontTextures() {
    for (unsigned& tex : s_fontTextures) {
        if (tex) glDeleteTextures(1, &tex);
        tex = 0;
    }
}

int uiFontTextureCount() {
    int n = 0;
    for (unsigned tex : s_fontTextures) n += tex != 0;
    return n;
}
