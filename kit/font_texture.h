#pragma once
#include <cstdint>

// The 8x8 font on the GPU: a single-channel 768 x 8 NEAREST-filtered texture
// laid out as buildFontTexels does, one per variant, owned by the kit. Every
// 2D renderer asks for its variant here instead of uploading a copy of its own.

enum class FontWeight : uint8_t { Regular, Bold };

struct FontTextureVariant {
    FontWeight weight = FontWeight::Regular;
    // A glyph's top row in texel row 7, for renderers whose quads put v = 0
    // at the glyph's foot; otherwise in row 0.
    bool topRowLast = false;
    // Clamped to the edge rather than repeated past it.
    bool clampEdges = false;
};

// The kit's texture of that variant (context current): made on the first
// ask, the same name on every later one. Callers draw with it but never
// delete it; uiReleaseFontTextures does.
unsigned uiFontTexture(FontTextureVariant variant);

// Deletes every font texture made so far (context current), so the next ask
// makes it anew: at the end of the game, and wherever a program closes its
// context and may open another (a stale name would point at nothing, or at
// another texture, in the next one).
void uiReleaseFontTextures();

// How many font textures the kit holds now (at most one per variant).
int uiFontTextureCount();
