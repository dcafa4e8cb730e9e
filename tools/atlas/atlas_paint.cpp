/*
 * Paints a tile for the top, side and bottom of every block kind and lays them out in three RGBA
 * atlases: colour, normal and specular. paintBlockAtlases walks the kinds, paintFace clears the
 * tile and picks the painter for the face's pattern, and the painters write through a Canvas. Row
 * 0 is a tile's lower edge, so plants grow toward high rows. Variation comes from hashes of
 * position and seed, with nothing remembered between calls, so the same look and seed repeat the
 * same tile. Painters add small offsets to the seed to get independent rolls.
 */
#include "atlas/atlas_paint.h"

#include <algorithm>
#include <cmath>

namespace {

// Many painters also use literal positions meant for 16 texels (centre 7.5 or 8, last texel 15),
// so changing the constant alone would put them off centre.
constexpr int N = ATLAS_TILE_PX;

// Channels run on a 0..255 scale but may go beyond it while shades are multiplied; only
// Canvas::set clamps them.
struct Col {
    float r, g, b;
};

// Unpacks 0xRRGGBB, so 0xfff0a0 gives 255, 240, 160. Bits above the low 24 are ignored.
Col rgb(uint32_t c) {
    return {static_cast<float>((c >> 16) & 255), static_cast<float>((c >> 8) & 255), static_cast<float>(c & 255)};
}
Col operator*(Col c, float f) { return {c.r * f, c.g * f, c.b * f}; }
// t = 0 gives a and t = 1 gives b; t is not clamped.
Col mix(Col a, Col b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Unsigned arithmetic wraps by definition, so the result is the same on every platform. The shifts
// fold high bits into the low ones, which are the ones that callers keep.
uint32_t hash3(uint32_t x, uint32_t y, uint32_t s) {
    uint32_t h = x * 374761393u + y * 668265263u + s * 2246822519u + 0x9e3779b9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    h *= 2654435761u;
    return h ^ (h >> 15);
}
// The low 24 bits fit a float exactly and give 0 to 1, both ends included. A roll of exactly 1
// times N is therefore N, one past the last texel.
float rnd(int x, int y, uint32_t s) {
    return static_cast<float>(hash3(static_cast<uint32_t>(x), static_cast<uint32_t>(y), s) & 0xFFFFFF) / 16777215.0f;
}
// Smooth value noise that wraps every `period` texels, so tiles repeat without seams.
float smooth(float x, float y, float period, uint32_t s) {
    // The period is cut to a whole number and must be at least 1, since it is the divisor of the
    // remainders below.
    const int p = static_cast<int>(period);
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    // The second remainder brings negative lattice points into range: with p = 4, -1 gives -1,
    // then 3.
    auto at = [&](int ix, int iy) { return rnd(((ix % p) + p) % p, ((iy % p) + p) % p, s); };
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // These weights have zero slope at the lattice points, so neighbouring cells join without
    // visible creases.
    const float wx = tx * tx * (3 - 2 * tx), wy = ty * ty * (3 - 2 * ty);
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * wx) + ((c + (d - c) * wx) - (a + (b - a) * wx)) * wy;
}

// Borrows the caller's tile, which must outlive it.
struct Canvas {
    TileImage& t;
    void set(int x, int y, Col c) {
        // Texels outside the tile are dropped, so painters may let shapes run over the edge
        // without checking.
        if (x < 0 || y < 0 || x >= N || y >= N) return;
        // Clamps before the cast: a channel of 250 brightened by 1.15 is 287.5 and must become 255
        // instead of wrapping around.
        auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
        t.px[y][x] = Texel{to8(c.r), to8(c.g), to8(c.b), 255};
    }
    // Returns the texel to the state in which paintFace starts the tile.
    void clear(int x, int y) {
        if (x < 0 || y < 0 || x >= N || y >= N) return;
        t.px[y][x] = Texel{};
    }
    // Unlike set and clear, this does not check its range; x and y must lie inside the tile.
    bool filled(int x, int y) const { return t.px[y][x].a != 0; }
};

// Per-texel brightness jitter around 1.
float jitter(int x, int y, uint32_t s, float amount) { return 1.0f + (rnd(x, y, s) - 0.5f) * 2.0f * amount; }

void noise(Canvas& c, Col a, Col b, uint32_t s, float speck = 0.12f) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Dividing by 4 with a period of 4 makes blotches about four texels wide that wrap
            // after 16, the width of a tile. Other painters use the same pairing.
            const float big = smooth(x / 4.0f, y / 4.0f, 4, s + 1);
            Col v = a * (0.86f + 0.22f * big) * jitter(x, y, s, 0.06f);
            // A speck replaces the shaded colour, on about 12 % of the texels unless the caller
            // passes another share.
            if (rnd(x, y, s + 2) < speck) v = b * jitter(x, y, s + 3, 0.08f);
            c.set(x, y, v);
        }
}

void grassTop(Canvas& c, Col a, Col b, Col tip, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // One roll decides among three cases: below 0.28 a patch of b, above 0.9 a light tip,
            // and otherwise the shaded base.
            const float r = rnd(x, y, s);
            Col v = a * (0.9f + 0.18f * smooth(x / 4.0f, y / 4.0f, 4, s + 1));
            if (r < 0.28f) v = b * jitter(x, y, s + 2, 0.06f);
            else if (r > 0.9f) v = tip;
            c.set(x, y, v);
        }
}

// Earth below, a ragged band of `top` along the block's upper edge (high rows).
void bandSide(Canvas& c, Col top, Col earth, uint32_t s, bool blades) {
    // The earth covers the whole tile first; the band then overwrites the top rows.
    noise(c, earth, earth * 0.78f, s, 0.14f);
    for (int x = 0; x < N; ++x) {
        // Each column gets its own depth, 2 to 4 rows (5 only on a roll of exactly 1). A depth of
        // 3 covers rows 13 to 15.
        int depth = 2 + static_cast<int>(rnd(x, 0, s + 5) * 3.0f);
        if (blades && rnd(x, 1, s + 6) < 0.25f) depth += 2;  // a blade hanging over the edge
        for (int y = N - depth; y < N; ++y) c.set(x, y, top * (0.86f + 0.2f * rnd(x, y, s + 7)));
    }
}

void planks(Canvas& c, Col a, Col seam, uint32_t s) {
    for (int y = 0; y < N; ++y) {
        const int board = y / 4;
        // One upright joint per board, at a column fixed by the board's number. A roll of exactly
        // 1 puts it at column 16, and that board shows none.
        const int joint = static_cast<int>(rnd(board, 0, s) * N);
        const float tone = 0.9f + 0.18f * rnd(board, 1, s);
        for (int x = 0; x < N; ++x) {
            // The sine draws the grain along the board; the board's number shifts its phase so
            // that neighbouring boards do not line up.
            Col v = a * tone * (0.94f + 0.08f * std::sin(x * 0.9f + board * 2.1f + 3.0f * rnd(x, y, s + 9)));
            if (y % 4 == 3 || x == joint) v = seam * jitter(x, y, s + 4, 0.05f);
            c.set(x, y, v);
        }
    }
}

void bark(Canvas& c, Col a, Col furrow, uint32_t s) {
    for (int x = 0; x < N; ++x) {
        // Every fourth column is a groove, and about 15 % of the others join in to break the
        // regularity.
        const bool groove = x % 4 == 0 || rnd(x, 3, s) < 0.15f;
        for (int y = 0; y < N; ++y) {
            // The blotches are stretched upward: y is divided by 5 but x only by 2.
            Col v = a * (0.88f + 0.2f * smooth(x / 2.0f, y / 5.0f, 8, s + 1));
            // One roll covers three rows, so a furrow breaks off in short pieces and not texel by
            // texel.
            if (groove && rnd(x, y / 3, s + 2) < 0.85f) v = furrow * jitter(x, y, s + 3, 0.07f);
            c.set(x, y, v);
        }
    }
}

void rings(Canvas& c, Col wood, Col ring, Col rim, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Up to half a texel of noise on the distance makes the rings uneven.
            const float d = std::hypot(x - 7.5f, y - 7.5f) + 0.5f * rnd(x, y, s);
            // Each ring is 1 / 0.75, about 1.3 texels, wide: a distance of 2 gives 1.5, cut to 1,
            // which is odd and takes the ring colour.
            Col v = (static_cast<int>(d * 0.75f) % 2 == 0) ? wood : ring;
            if (x == 0 || y == 0 || x == N - 1 || y == N - 1) v = rim;
            c.set(x, y, v * jitter(x, y, s + 1, 0.05f));
        }
}

void bricks(Canvas& c, Col a, Col mortar, uint32_t s, int w, int h, bool bevel) {
    for (int y = 0; y < N; ++y) {
        const int row = y / h;
        // Odd courses shift by half a brick, 4 texels for a width of 8.
        const int off = (row % 2) * (w / 2);
        for (int x = 0; x < N; ++x) {
            // Column and course name one brick, so all its texels share the same tone.
            const int col = (x + off) / w;
            const bool joint = y % h == h - 1 || (x + off) % w == w - 1;
            Col v = a * (0.84f + 0.26f * rnd(col, row, s)) * jitter(x, y, s + 1, 0.05f);
            // Lightens the row just below the mortar. The joint test comes after it so that mortar
            // wins where both apply.
            if (bevel && y % h == h - 2) v = v * 1.12f;
            if (joint) v = mortar * jitter(x, y, s + 2, 0.05f);
            c.set(x, y, v);
        }
    }
}

// Rounded stones: nearest of seven points (wrapping), mortar along the seams.
void cobble(Canvas& c, Col a, Col mortar, uint32_t s) {
    float px[7], py[7];
    for (int i = 0; i < 7; ++i) {
        // The seven centres come from the seed alone and may fall anywhere in the tile.
        px[i] = rnd(i, 0, s) * N;
        py[i] = rnd(i, 1, s) * N;
    }
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float d1 = 1e9f, d2 = 1e9f;
            int near = 0;
            for (int i = 0; i < 7; ++i) {
                float dx = std::fabs(x + 0.5f - px[i]), dy = std::fabs(y + 0.5f - py[i]);
                // Takes the shorter way round the tile: a gap of 14 texels counts as 2, so stones
                // continue across the edge.
                dx = std::min(dx, N - dx);
                dy = std::min(dy, N - dy);
                const float d = std::sqrt(dx * dx + dy * dy);
                // Keeps the two smallest distances. When a new nearest centre turns up, the old
                // one moves to second place.
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                    near = i;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            // Each stone has its own tone and darkens away from its centre, which makes it look
            // rounded.
            Col v = a * (0.8f + 0.35f * rnd(near, 2, s)) * (1.05f - 0.04f * d1) * jitter(x, y, s + 3, 0.05f);
            // Where both centres are almost equally far, the texel lies on the border between two
            // stones.
            if (d2 - d1 < 1.1f) v = mortar * jitter(x, y, s + 4, 0.06f);
            c.set(x, y, v);
        }
}

void ore(Canvas& c, Col stone, Col fleck, Col glint, uint32_t s) {
    noise(c, stone, stone * 0.82f, s, 0.12f);
    for (int i = 0; i < 4; ++i) {
        // Fleck centres stay between 2 and 14, so the middle of a fleck never falls on the tile's
        // edge.
        const float cx = 2.0f + rnd(i, 0, s + 7) * 12.0f, cy = 2.0f + rnd(i, 1, s + 7) * 12.0f;
        const float r = 1.3f + rnd(i, 2, s + 7) * 0.9f;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // The extra random radius per texel frays the fleck's outline.
                if (d < r + 0.6f * rnd(x, y, s + 8)) c.set(x, y, fleck * jitter(x, y, s + 9, 0.1f));
            }
        // The glint goes on after its own fleck, one texel left of the centre. A later fleck can
        // still cover it.
        c.set(static_cast<int>(cx) - 1, static_cast<int>(cy), glint);
    }
}

void leaves(Canvas& c, Col a, Col b, uint32_t accent, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float clump = smooth(x / 3.0f, y / 3.0f, 4, s + 1);
            Col v = mix(b, a, clump) * jitter(x, y, s + 2, 0.08f);
            c.set(x, y, v);
            // The gap is cut after the leaf is drawn, and the accent comes last, so an accent can
            // fill a gap. An accent of 0 means none.
            if (rnd(x, y, s + 3) < 0.2f) c.clear(x, y);  // see-through gaps
            if (accent && rnd(x, y, s + 4) < 0.05f) c.set(x, y, rgb(accent));
        }
}

void glass(Canvas& c, Col frame, Col glint, bool thin, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const bool edge = x == 0 || y == 0 || x == N - 1 || y == N - 1;
            // A thin frame keeps only the border texels inside the 3 x 3 corners. Apart from the
            // glints, the pane is not drawn and stays transparent.
            const bool corner = (x < 3 || x > N - 4) && (y < 3 || y > N - 4);
            if (edge && (!thin || corner)) c.set(x, y, frame * jitter(x, y, s, 0.04f));
            else if ((x - y == 3 || x - y == 4) && x > 3 && x < 10) c.set(x, y, glint);
            else if (x - y == 8 && x > 9 && x < 14) c.set(x, y, glint);
        }
}

// Distances run to texel centres, so a centre of (8, 8) lies between texels 7 and 8, in the middle
// of the tile.
void disc(Canvas& c, float cx, float cy, float r, Col v, uint32_t s, float var = 0.06f) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r) c.set(x, y, v * jitter(x, y, s, var));
}

// Kind 0 is a flower, 1 is grass or fern, and any other value a bush. Face 1 is the view from the
// side; the other two are seen from above or below.
void plant(Canvas& c, Col stem, Col head, int kind, int face, uint32_t s) {
    if (kind == 0) {  // a flower
        if (face != 1) {
            disc(c, 8.0f, 8.0f, 3.4f, head, s);
            disc(c, 8.0f, 8.0f, 1.2f, mix(head, rgb(0xfff0a0), 0.6f), s + 1);
            c.set(1, 7, stem), c.set(14, 8, stem), c.set(7, 1, stem), c.set(8, 14, stem);
            return;
        }
        // The stem reaches row 9, and the head is drawn after it and covers its upper end.
        for (int y = 0; y < 10; ++y) c.set(7, y, stem), c.set(8, y, stem * 0.85f);
        c.set(5, 3, stem), c.set(6, 4, stem), c.set(10, 5, stem), c.set(9, 6, stem);
        disc(c, 8.0f, 11.5f, 2.8f, head, s);
        c.set(7, 11, mix(head, rgb(0xfff0a0), 0.6f)), c.set(8, 12, mix(head, rgb(0xfff0a0), 0.6f));
        return;
    }
    if (kind == 1) {  // blades of grass or fern fronds
        if (face != 1) {
            for (int i = 0; i < 10; ++i) c.set(static_cast<int>(rnd(i, 0, s) * N), static_cast<int>(rnd(i, 1, s) * N), i % 2 ? stem : head);
            return;
        }
        for (int i = 0; i < 6; ++i) {
            // Gives columns 1, 4, 7, 9, 12 and 15. Without the step back after the third blade the
            // last would start at 16, outside the tile.
            const int x0 = 1 + i * 3 - (i > 2 ? 1 : 0);
            const int h = 7 + static_cast<int>(rnd(i, 2, s) * 8.0f);
            const int lean = rnd(i, 3, s) < 0.5f ? -1 : 1;
            // The upper half of a blade moves one column to its leaning side, and the colour
            // brightens toward the tip. A last blade leaning right leaves the tile there and is
            // cut.
            for (int y = 0; y < h; ++y) c.set(x0 + (y > h / 2 ? lean : 0), y, (i % 2 ? stem : head) * (0.8f + 0.3f * y / h));
        }
        return;
    }
    // a bush: a leafy mound with gaps
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // An ellipse scaled to radius 1. From the side it is centred lower, at 6, so that the
            // bush rests on the ground.
            const float dx = (x + 0.5f - 8.0f) / 7.5f, dy = (y + 0.5f - (face == 1 ? 6.0f : 8.0f)) / (face == 1 ? 6.5f : 7.5f);
            if (dx * dx + dy * dy > 1.0f || rnd(x, y, s) < 0.18f) continue;
            c.set(x, y, mix(stem, head, rnd(x, y, s + 1)));
        }
}

void metal(Canvas& c, Col a, Col rivet, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Col v = a * jitter(x, y, s, 0.025f);
            // A lighter diagonal three texels wide, falling from upper left to lower right, serves
            // as sheen.
            if (std::abs(x + y - 14) <= 1) v = v * 1.07f;
            // Light edges above and on the left, dark ones below and on the right, give a raised
            // plate. The factors multiply where they meet: 1.15 * 0.72 = 0.83 in the lower left
            // corner.
            if (y == N - 1 || x == 0) v = v * 1.15f;
            if (y == 0 || x == N - 1) v = v * 0.72f;
            c.set(x, y, v);
        }
    for (int p : {2, 13})
        for (int q : {2, 13}) c.set(p, q, rivet);
}

void metalBricks(Canvas& c, Col a, Col seam, uint32_t s) {
    for (int y = 0; y < N; ++y) {
        const int row = y / 4, off = (row % 2) * 4;
        for (int x = 0; x < N; ++x) {
            Col v = a * (0.92f + 0.12f * rnd((x + off) / 8, row, s)) * jitter(x, y, s + 1, 0.02f);
            // Rows count upward, so each course of four is dark at its foot, light in its third
            // row and ends in a seam. The seam is set last and hides the shading.
            if (y % 4 == 2) v = v * 1.12f;
            if (y % 4 == 0) v = v * 0.86f;
            if (y % 4 == 3 || (x + off) % 8 == 7) v = seam;
            c.set(x, y, v);
        }
    }
}

void crystal(Canvas& c, Col a, Col b, Col d, uint32_t s) {
    const Col tones[3] = {a, b, d};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Slanted bands 3.2 wide in t. The roll is shared by a 4 x 4 block, which shifts the
            // bands block by block into facets. At x 4, y 2 with a roll of 0, t is 5.4, which
            // picks tone 1.
            const float t = x * 0.7f + y * 1.3f + rnd(x / 4, y / 4, s) * 2.0f;
            Col v = tones[static_cast<int>(t / 3.2f) % 3] * jitter(x, y, s + 1, 0.04f);
            if (rnd(x, y, s + 2) < 0.04f) v = mix(b, rgb(0xffffff), 0.6f);
            c.set(x, y, v);
        }
}

void marble(Canvas& c, Col a, Col vein, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // 0.39 and 0.79 are close to one and two full turns over 16 texels, so the veins
            // nearly meet at the edges. The smooth noise bends them.
            const float w = std::sin(x * 0.39f + y * 0.79f + 3.0f * smooth(x / 4.0f, y / 4.0f, 4, s));
            const float w2 = std::sin(x * 0.79f - y * 0.39f + 4.0f * smooth(x / 4.0f, y / 4.0f, 4, s + 1));
            Col v = a * jitter(x, y, s + 2, 0.03f);
            // A sine is near 0 only in narrow strips, and these strips are the veins. The second
            // wave has a tighter limit and a weaker colour, for finer veins across the first.
            if (std::fabs(w) < 0.14f) v = vein;
            else if (std::fabs(w2) < 0.06f) v = mix(a, vein, 0.6f);
            c.set(x, y, v);
        }
}

void pillar(Canvas& c, Col a, Col band, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Col v = a * jitter(x, y, s, 0.03f);
            // Flutes repeat every four columns, one dark and one light, between bands of two rows
            // at the foot and the top.
            if (x % 4 == 0) v = v * 0.78f;
            else if (x % 4 == 2) v = v * 1.08f;
            if (y <= 1 || y >= N - 2) v = band * jitter(x, y, s + 1, 0.04f);
            c.set(x, y, v);
        }
}

void decor(Canvas& c, Col a, Col border, Col motif, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Col v = a * jitter(x, y, s, 0.04f);
            const bool outer = x < 2 || y < 2 || x > N - 3 || y > N - 3;
            // Adding the two distances gives diamonds. The sum is always whole here, so the ring
            // is drawn where it is 3 or 4 and the dot on the four middle texels, where it is 1.
            const float d = std::fabs(x - 7.5f) + std::fabs(y - 7.5f);
            if (outer) v = border * jitter(x, y, s + 1, 0.04f);
            else if ((d >= 3.0f && d <= 4.2f) || d < 1.1f) v = motif;
            c.set(x, y, v);
        }
}

// A checker of 2 x 2 texels with a small contrast stands for the weave.
void wool(Canvas& c, Col a, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            c.set(x, y, a * (((x / 2 + y / 2) % 2) ? 0.94f : 1.04f) * jitter(x, y, s, 0.04f));
}

void fluid(Canvas& c, Col a, Col b, uint32_t accent, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // 0.785 and 1.571 are an eighth and a quarter of a turn, so the waves make two and
            // four whole turns over 16 texels before the noise bends them.
            const float w = std::sin(x * 0.785f + y * 1.571f + 2.0f * smooth(x / 4.0f, y / 4.0f, 4, s));
            // Moves the sine from -1..1 to the 0..1 that mix expects.
            Col v = mix(a, b, w * 0.5f + 0.5f);
            if (rnd(x, y, s + 1) < 0.03f) v = mix(v, rgb(0xffffff), 0.35f);
            c.set(x, y, v);
        }
    // An accent other than 0 adds a patch of 4 x 2 texels in the middle.
    if (accent)
        for (int y = 7; y < 9; ++y)
            for (int x = 5; x < 9; ++x) c.set(x, y, rgb(accent));
}

void lava(Canvas& c, Col a, Col hot, Col crust, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float n = smooth(x / 4.0f, y / 4.0f, 4, s);
            Col v = a;
            // The two limits cut the same noise into hot spots and crust, with plain lava always
            // lying between them.
            if (n > 0.62f) v = hot;
            else if (n < 0.22f) v = crust;
            c.set(x, y, v * jitter(x, y, s + 1, 0.06f));
        }
}

void device(Canvas& c, Col casing, Col screen, Col marks, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Col v = casing * jitter(x, y, s, 0.03f);
            if (y == N - 1 || x == 0) v = v * 1.12f;
            if (y == 0 || x == N - 1) v = v * 0.75f;
            // The screen covers the casing and its shaded edges wherever they overlap, leaving
            // rows 0 to 3 free for the buttons.
            if (x >= 2 && x <= 13 && y >= 4 && y <= 12) v = screen;
            c.set(x, y, v);
        }
    for (int row : {10, 8, 6}) {
        // At most 10 texels, so a line starting at column 4 ends by column 13, the last one of the
        // screen.
        const int len = 3 + static_cast<int>(rnd(row, 0, s) * 7.0f);
        for (int x = 4; x < 4 + len; ++x) c.set(x, row, marks);
    }
    c.set(3, 2, marks), c.set(5, 2, marks * 0.7f), c.set(12, 2, casing * 0.5f);
}

void chest(Canvas& c, Col wood, Col frame, Col latch, uint32_t s) {
    // The boards go on first; the frame, the lid line in row 9 and then the latch across it are
    // drawn over them.
    planks(c, wood, wood * 0.7f, s);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (x == 0 || y == 0 || x == N - 1 || y == N - 1 || y == 9) c.set(x, y, frame);
    for (int y = 7; y <= 10; ++y) c.set(7, y, latch), c.set(8, y, latch * 0.85f);
}

// Three letters, 3 x 4 each, rows from the top down.
void tnt(Canvas& c, Col red, Col band, Col ink, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Col v = red * (x % 4 == 0 ? 0.8f : 1.0f) * jitter(x, y, s, 0.04f);
            // The band is one row taller than the letters at both ends: it fills rows 5 to 10 and
            // they fill 6 to 9.
            if (y >= 5 && y <= 10) v = band;
            c.set(x, y, v);
        }
    static const char* const T[4] = {"###", ".#.", ".#.", ".#."};
    static const char* const Nn[4] = {"#.#", "###", "###", "#.#"};
    const char* const* glyphs[3] = {T, Nn, T};
    // Letters start at columns 2, 6 and 10. The pattern's first line is its top, hence 9 - r for
    // rows that count upward.
    for (int g = 0; g < 3; ++g)
        for (int r = 0; r < 4; ++r)
            for (int q = 0; q < 3; ++q)
                if (glyphs[g][r][q] == '#') c.set(2 + g * 4 + q, 9 - r, ink);
}

void rail(Canvas& c, Col iron, Col tie, int bend, uint32_t s) {
    // bend 0 is straight track, 5 a wire, and the rest are curves, each round one corner of the
    // tile.
    if (bend == 0 || bend == 5) {
        for (int y = 0; y < N; ++y) {
            // Ties fill the two middle rows of every four, and the rails are then drawn over them.
            if (bend == 0 && y % 4 >= 1 && y % 4 <= 2)
                for (int x = 1; x < N - 1; ++x) c.set(x, y, tie * jitter(x, y, s, 0.06f));
            if (bend == 0) {
                c.set(3, y, iron), c.set(4, y, iron * 0.8f), c.set(11, y, iron), c.set(12, y, iron * 0.8f);
            } else {
                c.set(7, y, iron), c.set(8, y, iron * 0.8f);  // a wire along the block
                if (y == 7 || y == 8)
                    for (int x = 0; x < N; ++x) c.set(x, y, iron * 0.9f);
            }
        }
        return;
    }
    // The corner the track turns round: 1 is lower right, 3 upper right, 4 upper left, and
    // anything else lower left.
    const float cx = (bend == 1 || bend == 3) ? 16.0f : 0.0f;
    const float cy = (bend == 3 || bend == 4) ? 16.0f : 0.0f;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float ang = std::atan2(y + 0.5f - cy, x + 0.5f - cx);
            // Angles are counted in steps of 180 / 24 = 7.5 degrees, and every third step gets a
            // tie. The angle is negative for the upper corners, hence the absolute value.
            if (d > 2.5f && d < 13.5f && static_cast<int>(std::fabs(ang) * 24.0f / 3.14159f) % 3 == 0)
                c.set(x, y, tie * jitter(x, y, s, 0.06f));
            // The rails are arcs at radii 4.5 and 11.5, close to where the straight rails meet the
            // edge. They are set after the ties to lie on top.
            if (std::fabs(d - 4.5f) < 1.0f || std::fabs(d - 11.5f) < 1.0f) c.set(x, y, iron);
        }
}

// The track seen edge on: ties in the lowest row and, above them, the rails in the same columns as
// in the straight top view. The rest stays transparent.
void railEdge(Canvas& c, Col iron, Col tie) {
    for (int x = 1; x < N - 1; ++x) c.set(x, 0, tie);
    for (int x : {3, 4, 11, 12}) c.set(x, 1, iron);
}

// Face 0 looks down on the flame, face 2 shows the stick's end, and the side view shows the whole
// torch.
void torch(Canvas& c, Col flame, Col core, Col stick, int face) {
    if (face == 0) {
        c.set(6, 6, flame), c.set(9, 9, flame), c.set(6, 9, flame), c.set(9, 6, flame);
        for (int y = 7; y < 9; ++y)
            for (int x = 7; x < 9; ++x) c.set(x, y, core);
        return;
    }
    if (face == 2) {
        for (int y = 7; y < 9; ++y)
            for (int x = 7; x < 9; ++x) c.set(x, y, stick);
        return;
    }
    for (int y = 0; y < 10; ++y) c.set(7, y, stick), c.set(8, y, stick * 0.8f);
    // The core fills the two middle columns up to row 12, and flame surrounds it on both sides and
    // above.
    for (int y = 10; y < 14; ++y)
        for (int x = 6; x < 10; ++x) c.set(x, y, (x == 7 || x == 8) && y < 13 ? core : flame);
    c.set(7, 14, flame), c.set(8, 14, flame);
}

void ladder(Canvas& c, Col wood, uint32_t s) {
    for (int y = 0; y < N; ++y) {
        for (int x : {2, 3, 12, 13}) c.set(x, y, wood * 0.85f * jitter(x, y, s, 0.05f));
        // Rungs lie in rows 1, 5, 9 and 13; the even spacing carries on into a ladder stacked
        // above.
        if (y % 4 == 1)
            for (int x = 4; x < 12; ++x) c.set(x, y, wood * jitter(x, y, s + 1, 0.05f));
    }
}

void door(Canvas& c, Col wood, Col frame, Col handle, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Col v = wood * (x % 4 == 3 ? 0.8f : 1.0f) * jitter(x, y, s, 0.05f);
            if (x == 0 || y == 0 || x == N - 1 || y == N - 1 || y == 8) v = frame;
            c.set(x, y, v);
            // Cut after the texel is painted, since painting afterwards would close the window
            // again.
            if (y >= 10 && y <= 13 && ((x >= 3 && x <= 6) || (x >= 9 && x <= 12))) c.clear(x, y);  // windows
        }
    c.set(12, 6, handle), c.set(13, 6, handle), c.set(12, 7, handle * 0.8f);
}

void fence(Canvas& c, Col wood, int face, uint32_t s) {
    // From above or below only the post and the two crossing rails are drawn; the texels between
    // stay transparent.
    if (face != 1) {
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const bool post = x >= 6 && x <= 9 && y >= 6 && y <= 9;
                const bool railLine = x == 7 || x == 8 || y == 7 || y == 8;
                if (post) c.set(x, y, wood * jitter(x, y, s, 0.05f));
                else if (railLine) c.set(x, y, wood * 0.85f);
            }
        return;
    }
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            if (x >= 6 && x <= 9) c.set(x, y, wood * (x == 6 ? 1.1f : 1.0f) * jitter(x, y, s, 0.05f));
            else if (y == 4 || y == 5 || y == 10 || y == 11) c.set(x, y, wood * 0.88f * jitter(x, y, s + 1, 0.05f));
        }
}

void egg(Canvas& c, Col shell, Col spots, Col nest, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // The nest is laid under every texel first, and the shell then covers it inside the
            // ellipse.
            c.set(x, y, nest * (0.75f + 0.3f * rnd(x + y, x - y, s)));
            // The half-axes 5.2 and 6.6 make the egg taller than it is wide.
            const float dx = (x + 0.5f - 8.0f) / 5.2f, dy = (y + 0.5f - 8.0f) / 6.6f;
            if (dx * dx + dy * dy <= 1.0f) {
                // Brighter toward the upper left, where dx is negative and dy positive.
                Col v = shell * (1.0f + 0.12f * (-dx + dy) * 0.5f);
                if (rnd(x, y, s + 1) < 0.13f) v = spots;
                c.set(x, y, v);
            }
        }
}

void mushroom(Canvas& c, Col cap, Col spots, Col stem, int face, uint32_t s) {
    if (face != 1) {
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f) <= 7.2f)
                    c.set(x, y, face == 0 ? (rnd(x, y, s) < 0.14f ? spots : cap) : mix(cap, stem, 0.6f));
        return;
    }
    for (int y = 0; y < 7; ++y)
        for (int x = 6; x < 10; ++x) c.set(x, y, stem * (x == 6 ? 1.05f : 0.95f));
    // The cap starts in the stem's last row, which is also its widest, so no gap shows between the
    // two.
    for (int y = 6; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float dx = (x + 0.5f - 8.0f) / 7.5f, dy = (y + 0.5f - 6.5f) / 6.0f;
            if (dx * dx + dy * dy <= 1.0f) c.set(x, y, rnd(x, y, s) < 0.14f ? spots : cap * (0.9f + 0.15f * dy));
        }
}

void crop(Canvas& c, Col stalk, Col head, Col soil, int height, int face, uint32_t s) {
    // Soil fills the whole tile, also behind the stalks in the side view.
    noise(c, soil, soil * 0.8f, s, 0.15f);
    if (face != 1) {
        // From above, the plants are single texels three apart. They take the head's colour once
        // height passes 3.
        for (int y = 1; y < N; y += 3)
            for (int x = 1; x < N; x += 3) c.set(x, y, height > 3 ? head : stalk);
        return;
    }
    // Heights 0 and 1 both give 6 rows, 4 gives 15, and 5 or more stops at the tile's 16.
    const int h = std::min(3 + 3 * std::max(height, 1), N);
    for (int i = 0; i < 5; ++i) {
        const int x = 1 + i * 3 + (rnd(i, 0, s) < 0.5f ? 0 : 1);
        // The three top rows form the head, and the stalk brightens toward it.
        for (int y = 0; y < h; ++y) c.set(x, y, y >= h - 3 ? head : stalk * (0.85f + 0.2f * y / h));
    }
}

void flame(Canvas& c, Col mid, Col hot, Col tip, uint32_t s) {
    for (int x = 0; x < N; ++x) {
        // Smooth noise makes neighbouring columns similar in height, so the flame has tongues and
        // not spikes. A column is at least 6 rows high, so the division below never meets 0.
        const int h = 6 + static_cast<int>(smooth(x / 3.0f, 0.5f, 6, s) * 10.0f);
        for (int y = 0; y < h && y < N; ++y) {
            // Colours follow the fraction of each column's own height, so short tongues have a tip
            // too.
            const float f = static_cast<float>(y) / h;
            c.set(x, y, f < 0.35f ? hot : (f < 0.75f ? mid : tip));
        }
    }
}

void bars(Canvas& c, Col bar, Col gap, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Col v = gap * jitter(x, y, s, 0.05f);
            // Bars are two columns wide with the right one darker, and rails of two rows join them
            // at the foot and the top.
            if (x % 4 == 1 || x % 4 == 2 || y <= 1 || y >= N - 2) v = bar * (x % 4 == 2 ? 0.8f : 1.0f);
            c.set(x, y, v);
        }
}

void books(Canvas& c, Col shelf, Col back, uint32_t s) {
    static const uint32_t SPINES[6] = {0x8a2a2a, 0x2a4a8a, 0x2a6a3a, 0x8a6a2a, 0x5a2a6a, 0x3a3a3a};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Boards at the foot, middle and top leave rows 2 to 6 and 9 to 13 for the books.
            if (y <= 1 || y == 7 || y == 8 || y >= 14 || x == 0 || x == N - 1) {
                c.set(x, y, shelf * jitter(x, y, s, 0.05f));
                continue;
            }
            const int shelfRow = y < 7 ? 0 : 1;
            const int book = x / 2;
            // A book normally reaches its compartment's highest row or stops one below it. The
            // roll depends on book and shelf, so both columns of a book agree.
            const int top = (shelfRow == 0 ? 6 : 13) - static_cast<int>(rnd(book, shelfRow, s) * 2.0f);
            // Spines come from the hash itself, modulo the six colours, so the order of books is
            // fixed by the seed.
            if (y > top) c.set(x, y, back);
            else c.set(x, y, rgb(SPINES[hash3(book, shelfRow, s) % 6]) * (x % 2 ? 0.85f : 1.0f));
        }
}

void grid(Canvas& c, Col wood, Col line, Col tool, uint32_t s) {
    planks(c, wood, wood * 0.75f, s);
    // Lines at 0, 5, 10 and 15 leave a 3 x 3 field of squares, each 4 texels wide. The tool marks
    // then go into the upper left and lower right squares.
    for (int i = 0; i < N; ++i)
        for (int g : {0, 5, 10, 15}) c.set(g, i, line), c.set(i, g, line);
    for (int y = 11; y < 14; ++y) c.set(2, y, tool);
    c.set(1, 13, tool), c.set(3, 13, tool);
    for (int x = 11; x < 14; ++x) c.set(x, 2, tool);
}

void mouth(Canvas& c, Col casing, Col hole, Col glow, uint32_t s) {
    noise(c, casing, casing * 0.8f, s, 0.1f);
    // The two lowest rows of the opening mix in at least half of the glow, as if lit from inside.
    for (int y = 3; y <= 8; ++y)
        for (int x = 4; x <= 11; ++x) c.set(x, y, y <= 4 ? mix(hole, glow, 0.5f + 0.5f * rnd(x, y, s + 1)) : hole);
    for (int x = 3; x <= 12; ++x) c.set(x, 9, casing * 0.6f);
}

void lamp(Canvas& c, Col light, Col frame, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float d = std::hypot(x - 7.5f, y - 7.5f);
            Col v = light * (1.05f - 0.02f * d);
            // The frame also crosses the middle in column 7 and row 7, which divides the light
            // into four panes.
            if (x < 2 || y < 2 || x > N - 3 || y > N - 3 || x == 7 || y == 7) v = frame * jitter(x, y, s, 0.04f);
            c.set(x, y, v);
        }
}

void checker(Canvas& c, Col a, Col b, uint32_t s) {
    // Squares of 4 texels repeat every 8, so the pattern continues across tile edges.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) c.set(x, y, (((x / 4) + (y / 4)) % 2 ? a : b) * jitter(x, y, s, 0.03f));
}

void swirl(Canvas& c, Col a, Col b, Col core, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float d = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f);
            // Adding the distance to the angle winds the pattern into a spiral. The factor 3 below
            // gives three arms and, being whole, hides the jump of atan2 from pi to -pi.
            const float t = std::atan2(y + 0.5f - 8.0f, x + 0.5f - 8.0f) + d * 0.55f;
            Col v = mix(a, b, std::sin(t * 3.0f) * 0.5f + 0.5f);
            if (d < 1.6f) v = core;
            c.set(x, y, v * jitter(x, y, s, 0.03f));
        }
}

void scaffold(Canvas& c, Col beam, Col gap, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const bool frame = x < 2 || y < 2 || x > N - 3 || y > N - 3;
            // Both diagonals, each three texels wide, cross inside the two-texel frame.
            const bool brace = std::abs(x - y) <= 1 || std::abs(x + y - (N - 1)) <= 1;
            c.set(x, y, frame || brace ? beam * jitter(x, y, s, 0.05f) : gap);
        }
}

// Columns 0 and 15 are not painted, so the body is narrower than the block unless the kind gets a
// backing.
void cactus(Canvas& c, Col green, Col spine, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 1; x < N - 1; ++x) {
            Col v = green * (x % 4 == 1 ? 0.8f : 1.0f) * jitter(x, y, s, 0.05f);
            if (rnd(x, y, s + 1) < 0.05f) v = spine;
            c.set(x, y, v);
        }
}

void blob(Canvas& c, Col body, Col hi, Col outline, int radius, uint32_t s) {
    // Values below 2 act as 2, which leaves room for the outline and some body inside it.
    const float r = std::max(2, radius) + 0.5f;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float dx = x + 0.5f - 8.0f, dy = y + 0.5f - 8.0f;
            const float d = std::hypot(dx, dy);
            if (d > r) continue;
            Col v = body * (1.0f - 0.04f * (dx - dy)) * jitter(x, y, s, 0.03f);
            // The outermost texel of the radius is the outline. The highlight sits up and to the
            // left of the centre, and both scale with r.
            if (d > r - 1.0f) v = outline;
            else if (std::hypot(dx + r * 0.35f, dy - r * 0.35f) < r * 0.3f) v = hi;
            c.set(x, y, v);
        }
}

void strands(Canvas& c, Col a, Col b, uint32_t s) {
    int i = 0;
    for (int x0 : {2, 6, 10, 13}) {
        for (int y = 0; y < N; ++y) {
            // The sway rounds to at most one column either way, and using x0 in the phase keeps
            // the strands out of step.
            const int x = x0 + static_cast<int>(std::lround(std::sin(y * 0.5f + x0) * 1.2f));
            c.set(x, y, (i % 2 ? a : b) * jitter(x, y, s, 0.06f));
            // Leaflets appear on every third row, shifted from strand to strand. The furthest is
            // 13 + 1 + 1 = 15, still inside the tile.
            if (y % 3 == i % 3) c.set(x + 1, y, a * 1.1f);
        }
        ++i;
    }
}

void line(Canvas& c, float x0, float y0, float x1, float y1, Col v) {
    // Two steps per texel of the longer side leave no gaps, and the added 1 keeps the divisor
    // above 0 for a line of no length. A run of 7 texels takes 15 steps.
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) * 2 + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        c.set(static_cast<int>(x0 + (x1 - x0) * t), static_cast<int>(y0 + (y1 - y0) * t), v);
    }
}

void coral(Canvas& c, Col a, Col tip) {
    // The trunk is two lines side by side; four branches leave it, and their ends and two more
    // texels get the tip colour.
    line(c, 7, 0, 7, 7, a), line(c, 8, 0, 8, 7, a * 0.85f);
    line(c, 7, 5, 2, 12, a), line(c, 8, 6, 13, 13, a), line(c, 7, 9, 5, 15, a), line(c, 8, 9, 10, 15, a);
    for (auto [x, y] : {std::pair{2, 12}, {13, 13}, {5, 15}, {10, 15}, {1, 13}, {14, 14}}) c.set(x, y, tip);
}

// Only the two lowest rows are painted, the edge of a layer lying flat on the ground.
void thinLayer(Canvas& c, Col a, uint32_t s) {
    for (int x = 0; x < N; ++x) c.set(x, 0, a * jitter(x, 0, s, 0.08f)), c.set(x, 1, a * jitter(x, 1, s, 0.08f));
}

void pad(Canvas& c, Col a, Col vein, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float dx = x + 0.5f - 8.0f, dy = y + 0.5f - 8.0f;
            if (std::hypot(dx, dy) > 7.4f) continue;
            // A wedge opening to the right from the centre, about 19 degrees to either side.
            if (dx > 0.0f && std::fabs(dy) < dx * 0.35f) continue;  // the notch
            c.set(x, y, (std::abs(x - 7) <= 0 || std::abs(y - 7) <= 0) ? vein : a * jitter(x, y, s, 0.06f));
        }
}

void stalk(Canvas& c, Col a, Col node, uint32_t s) {
    // Nodes fall in rows 0, 5, 10 and 15. The left column is lightened and the right one darkened
    // to make the stalk look round.
    for (int y = 0; y < N; ++y)
        for (int x = 6; x < 10; ++x) c.set(x, y, (y % 5 == 0 ? node : a) * (x == 6 ? 1.12f : (x == 9 ? 0.8f : 1.0f)) * jitter(x, y, s, 0.03f));
    c.set(10, 9, a), c.set(11, 10, a), c.set(12, 10, a * 0.9f);
}

void sign(Canvas& c, Col board, Col post, Col ink, bool wall, uint32_t s) {
    for (int y = 6; y <= 13; ++y)
        for (int x = 1; x <= 14; ++x)
            c.set(x, y, (x == 1 || x == 14 || y == 6 || y == 13) ? post : board * jitter(x, y, s, 0.05f));
    for (int row : {11, 9}) {
        // At most 11 texels, so a line starting at column 3 ends by column 13, just inside the
        // border.
        const int len = 5 + static_cast<int>(rnd(row, 0, s) * 6.0f);
        for (int x = 3; x < 3 + len; ++x) c.set(x, row, ink);
    }
    // A wall sign leaves the rows under the board transparent; a standing one gets its post there.
    if (!wall)
        for (int y = 0; y < 6; ++y) c.set(7, y, post), c.set(8, y, post * 0.85f);
}

void slab(Canvas& c, Col low, Col high, uint32_t s) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // The halves split at row 8. The dark row below the split and the light one above it
            // make the step visible.
            Col v = (y < 8 ? low : high) * jitter(x, y, s, 0.04f);
            if (y == 7) v = v * 0.78f;
            if (y == 8 || y == N - 1) v = v * 1.1f;
            c.set(x, y, v);
        }
}

}  // namespace

// Face 0 is the top, 1 the side and 2 the bottom. The same seed and look give the same tile,
// whatever the tile held before.
void paintFace(const FaceLook& f, int face, uint32_t seed, bool solid, TileImage& out) {
    // The caller reuses one tile for all faces, and many painters leave texels untouched, so the
    // last face would show through without this.
    out = TileImage{};
    Canvas c{out};
    // Leaves and Fluid are handed the raw f.c instead of d, because for them 0 means no accent and
    // not black.
    const Col a = rgb(f.a), b = rgb(f.b), d = rgb(f.c);
    const uint32_t s = seed;
    // A pattern without a case draws nothing; on a solid kind it would then be filled with the
    // backing colour.
    switch (f.pat) {
        case Pat::Empty: break;
        case Pat::Noise: noise(c, a, b, s); break;
        case Pat::Sand: noise(c, a, b, s, 0.06f); break;
        case Pat::GrassTop: grassTop(c, a, b, d, s); break;
        case Pat::GrassSide: bandSide(c, a, b, s, true); break;
        case Pat::SnowSide: bandSide(c, a, b, s, false); break;
        case Pat::Planks: planks(c, a, b, s); break;
        case Pat::Bark: bark(c, a, b, s); break;
        case Pat::Rings: rings(c, a, b, d, s); break;
        case Pat::Bricks: bricks(c, a, b, s, 8, 4, false); break;
        case Pat::StoneBricks: bricks(c, a, b, s, 8, 8, true); break;
        case Pat::Cobble: cobble(c, a, b, s); break;
        case Pat::Ore: ore(c, a, b, d, s); break;
        case Pat::Leaves: leaves(c, a, b, f.c, s); break;
        case Pat::Glass: glass(c, a, b, f.k == 1, s); break;
        case Pat::Plant: plant(c, a, b, f.k, face, s); break;
        case Pat::Metal: metal(c, a, b, s); break;
        case Pat::MetalBricks: metalBricks(c, a, b, s); break;
        case Pat::Crystal: crystal(c, a, b, d, s); break;
        case Pat::Marble: marble(c, a, b, s); break;
        case Pat::Pillar: pillar(c, a, b, s); break;
        case Pat::Decor: decor(c, a, b, d, s); break;
        case Pat::Wool: wool(c, a, s); break;
        case Pat::Fluid: fluid(c, a, b, f.c, s); break;
        case Pat::Lava: lava(c, a, b, d, s); break;
        case Pat::Device: device(c, a, b, d, s); break;
        case Pat::Chest: chest(c, a, b, d, s); break;
        case Pat::Tnt: tnt(c, a, b, d, s); break;
        case Pat::Rail: rail(c, a, b, f.k, s); break;
        case Pat::RailEdge: railEdge(c, a, b); break;
        case Pat::Torch: torch(c, a, b, d, face); break;
        case Pat::Ladder: ladder(c, a, s); break;
        case Pat::Door: door(c, a, b, d, s); break;
        case Pat::Fence: fence(c, a, face, s); break;
        case Pat::Egg: egg(c, a, b, d, s); break;
        case Pat::Mushroom: mushroom(c, a, b, d, face, s); break;
        case Pat::Crop: crop(c, a, b, d, f.k, face, s); break;
        case Pat::Flame: flame(c, a, b, d, s); break;
        case Pat::Bars: bars(c, a, b, s); break;
        case Pat::Books: books(c, a, b, s); break;
        case Pat::Grid: grid(c, a, b, d, s); break;
        case Pat::Mouth: mouth(c, a, b, d, s); break;
        case Pat::Lamp: lamp(c, a, b, s); break;
        case Pat::Checker: checker(c, a, b, s); break;
        case Pat::Swirl: swirl(c, a, b, d, s); break;
        case Pat::Scaffold: scaffold(c, a, b, s); break;
        case Pat::Cactus: cactus(c, a, b, s); break;
        case Pat::Blob: blob(c, a, b, d, f.k, s); break;
        case Pat::Strands: strands(c, a, b, s); break;
        case Pat::Coral: coral(c, a, b); break;
        case Pat::Thin: thinLayer(c, a, s); break;
        case Pat::Disc: pad(c, a, b, s); break;
        case Pat::Stalk: stalk(c, a, b, s); break;
        case Pat::Sign: sign(c, a, b, d, f.k == 1, s); break;
        case Pat::Slab: slab(c, a, b, s); break;
    }
    // A kind drawn as an opaque cube shows no holes: its gaps get a backing colour.
    if (solid && f.pat != Pat::Empty) {
        // A third colour of 0 counts as not given, and the backing is then a dark shade of the
        // first.
        const Col back = f.c ? d * 0.8f : a * 0.45f;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (!c.filled(x, y)) c.set(x, y, back * jitter(x, y, s + 77, 0.05f));
    }
}

namespace {

// How much a pattern's surface shines, 0..255.
float shininess(Pat p) {
    // Sets the specular level per pattern, before the texel's brightness scales it; a pattern that
    // is not listed gets the dull default.
    switch (p) {
        case Pat::Metal: case Pat::MetalBricks: return 210.0f;
        case Pat::Crystal: case Pat::Glass: return 230.0f;
        case Pat::Fluid: return 190.0f;
        case Pat::Marble: case Pat::Pillar: case Pat::Decor: return 120.0f;
        case Pat::Lava: case Pat::Lamp: case Pat::Device: return 90.0f;
        default: return 28.0f;
    }
}

// The weights add up to 1, so the result lies between 0 and 1.
float luminance(const Texel& t) { return (0.299f * t.r + 0.587f * t.g + 0.114f * t.b) / 255.0f; }

}  // namespace

// isSolidKind may be null, and then no tile gets a backing. Unwritten atlas texels stay 0 in all
// three images.
BlockAtlases paintBlockAtlases(bool (*isSolidKind)(int kind)) {
    BlockAtlases out;
    // The cast comes first so that the product is computed in size_t and not in a narrower type.
    const size_t bytes = static_cast<size_t>(ATLAS_WIDTH) * ATLAS_HEIGHT * 4;
    out.color.assign(bytes, 0);
    out.normal.assign(bytes, 0);
    out.specular.assign(bytes, 0);
    TileImage tile;
    for (int kind = 0; kind < ATLAS_KINDS; ++kind) {
        const BlockLook& look = blockLook(kind);
        const FaceLook* faces[3] = {&look.top, &look.side, &look.bottom};
        for (int face = 0; face < 3; ++face) {
            const FaceLook& f = *faces[face];
            // Faces are 131 apart and kinds 7919, while the painters' seed offsets go no higher
            // than 77. So no two tiles in the atlas share a roll's seed.
            paintFace(f, face, static_cast<uint32_t>(kind) * 7919u + static_cast<uint32_t>(face) * 131u + 12345u,
                      isSolidKind && isSolidKind(kind), tile);
            const float shine = shininess(f.pat);
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    // Kinds are stacked in strips N rows high, with their three faces side by
                    // side. With N = 16, kind 2, face 1, x 3, y 5 lands in row 37, column 19, and
                    // each texel takes 4 bytes.
                    const size_t i = ((static_cast<size_t>(kind) * N + y) * ATLAS_WIDTH + face * N + x) * 4;
                    const Texel& t = tile.px[y][x];
                    out.color[i] = t.r, out.color[i + 1] = t.g, out.color[i + 2] = t.b, out.color[i + 3] = t.a;
                    // Normal: the brightness read as height, wrapped within the tile.
                    auto h = [&](int xx, int yy) {
                        // Adding N before the remainder turns -1 into the last row or column, so
                        // the relief also joins at the tile's edges.
                        const Texel& q = tile.px[(yy + N) % N][(xx + N) % N];
                        // A hole borrows the brightness of the texel being computed, so a gap does
                        // not read as a deep step in the relief.
                        return q.a ? luminance(q) : luminance(t);
                    };
                    const float dx = (h(x + 1, y) - h(x - 1, y)) * 2.0f, dy = (h(x, y + 1) - h(x, y - 1)) * 2.0f;
                    // The normal leans away from the brighter side. The z part stays 1, so the
                    // length is never 0.
                    float nx = -dx, ny = -dy, nz = 1.0f;
                    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
                    nx /= len, ny /= len, nz /= len;
                    // Maps -1..1 to 0..255. A flat spot (0, 0, 1) becomes 128, 128, 255.
                    out.normal[i] = static_cast<uint8_t>(std::lround((nx * 0.5f + 0.5f) * 255.0f));
                    out.normal[i + 1] = static_cast<uint8_t>(std::lround((ny * 0.5f + 0.5f) * 255.0f));
                    out.normal[i + 2] = static_cast<uint8_t>(std::lround((nz * 0.5f + 0.5f) * 255.0f));
                    out.normal[i + 3] = 255;
                    // Brightness scales the shine between 60 % and 100 %: a metal's 210 falls to
                    // 126 on black and stays 210 on white.
                    const uint8_t sp = static_cast<uint8_t>(std::clamp(shine * (0.6f + 0.4f * luminance(t)), 0.0f, 255.0f));
                    out.specular[i] = out.specular[i + 1] = out.specular[i + 2] = sp;
                    out.specular[i + 3] = 255;
                }
        }
    }
    return out;
}
