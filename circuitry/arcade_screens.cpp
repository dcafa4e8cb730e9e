// The arcade cabinets' screens and the ghost figures, drawn over the world
// as flat overlays placed with the frame's projection. The batches are
// built here without GL; drawOverlayBatch puts them on screen.
#include <algorithm>
#include <cmath>

#include "circuitry/circuitry.h"
#include "circuitry/facing_side.h"

namespace {
constexpr float GHOST_R = 0.3f, GHOST_G = 0.9f, GHOST_B = 1.0f, GHOST_A = 0.6f;

// Takes two opposite corners, whereas termPushQuad wants an origin and a size.
void pushRect(Circuitry::TermBatch& out, float x0, float y0, float x1, float y1) {
    Circuitry::termPushQuad(out, x0, y0, x1 - x0, y1 - y0, 0.0f, 0.0f, 0.0f, 0.0f, GHOST_R, GHOST_G, GHOST_B,
                            GHOST_A);
}
}  // namespace

// The four entries are the eye's signed offsets from the block's centre towards +z, -z, +x and -x,
// and their order must match the cases in buildArcadeBatch. For a block at the origin and an eye
// at x 0.5, z 3.5 they are 3, -3, 0, 0.
int Circuitry::arcadeFace(glm::ivec3 c, glm::vec3 eye) {
    const float cx = static_cast<float>(c.x) + 0.5f, cz = static_cast<float>(c.z) + 0.5f;
    const float d[4] = {eye.z - cz, cz - eye.z, eye.x - cx, cx - eye.x};
    // On a diagonal the z face keeps the screen.
    return sideFacingEye(d, 0.01f);
}

// Projects the corners of the face turned to the eye, then fills their bounding rectangle with one
// quad per screen pixel. Quads are appended without clearing the batch, and every false return
// comes before the first one, so a refused cabinet adds nothing.
bool Circuitry::buildArcadeBatch(const ArcadeData& a, const WorldToScreen& project, int winW, int winH,
                                 glm::vec3 eye, TermBatch& out) {
    const int face = arcadeFace(a.pos, eye);
    if (face < 0) return false;
    const float x = static_cast<float>(a.pos.x), y = static_cast<float>(a.pos.y), z = static_cast<float>(a.pos.z);
    // The picture covers the full width of the face but only the heights 0.3 to 0.9 of the block.
    const float lo = y + 0.3f, hi = y + 0.9f;
    glm::vec3 corners[4];
    switch (face) {
        case 0: corners[0] = {x, lo, z + 1}; corners[1] = {x + 1, lo, z + 1}; corners[2] = {x + 1, hi, z + 1};
                corners[3] = {x, hi, z + 1}; break;
        case 1: corners[0] = {x, lo, z}; corners[1] = {x + 1, lo, z}; corners[2] = {x + 1, hi, z};
                corners[3] = {x, hi, z}; break;
        case 2: corners[0] = {x + 1, lo, z}; corners[1] = {x + 1, lo, z + 1}; corners[2] = {x + 1, hi, z + 1};
                corners[3] = {x + 1, hi, z}; break;
        default: corners[0] = {x, lo, z}; corners[1] = {x, lo, z + 1}; corners[2] = {x, hi, z + 1};
                 corners[3] = {x, hi, z}; break;
    }
    glm::vec2 s[4];
    for (int k = 0; k < 4; ++k)
        if (!project(corners[k], s[k])) return false;
    // Only the extremes of the four points are kept, so a cabinet seen at an angle gets an
    // upright, narrower rectangle and not a slanted one.
    float minX = s[0].x, maxX = s[0].x, minY = s[0].y, maxY = s[0].y;
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, s[k].x);
        maxX = std::max(maxX, s[k].x);
        minY = std::min(minY, s[k].y);
        maxY = std::max(maxY, s[k].y);
    }
    // A screen seen very close is cut to half the window, kept at its top-left.
    const float w = std::min(maxX - minX, static_cast<float>(winW) / 2.0f);
    const float h = std::min(maxY - minY, static_cast<float>(winH) / 2.0f);
    if (w < 4.0f || h < 4.0f) return false;
    constexpr int SW = ArcadeData::SCREEN_W, SH = ArcadeData::SCREEN_H;
    // Room for 80 x 45 = 3600 quads at 48 entries each, 172800 in all, is requested once before
    // the loop.
    out.reserve(out.size() + static_cast<size_t>(SW * SH) * 48);
    const float cw = w / SW, ch = h / SH;
    for (int r = 0; r < SH; ++r)
        for (int c = 0; c < SW; ++c) {
            // Unpacks the 0xAARRGGBB layout that the natives write. Row 0 goes to the smallest
            // projected y.
            const uint32_t p = a.screen[static_cast<size_t>(r * SW + c)];
            termPushQuad(out, minX + static_cast<float>(c) * cw, minY + static_cast<float>(r) * ch, cw, ch, 0.0f,
                         0.0f, 0.0f, 0.0f, static_cast<float>((p >> 16) & 255u) / 255.0f,
                         static_cast<float>((p >> 8) & 255u) / 255.0f, static_cast<float>(p & 255u) / 255.0f,
                         static_cast<float>(p >> 24) / 255.0f);
        }
    return true;
}

// Sizes are in window units and ignore distance: the figure is always 16 wide and 16 high without
// the arm swing. Both arms move together, up to 2 units either way with the sine of the phase.
void Circuitry::pushGhostFigure(TermBatch& out, float sx, float sy, float phase) {
    const float s = std::sin(phase);
    pushRect(out, sx - 4.0f, sy - 12.0f, sx + 4.0f, sy - 4.0f);                    // head
    pushRect(out, sx - 2.4f, sy - 4.0f, sx + 2.4f, sy + 4.0f);                     // body
    pushRect(out, sx - 8.0f, sy + 2.0f * s - 3.0f, sx - 2.4f, sy + 2.0f * s - 1.0f);  // left arm
    pushRect(out, sx + 2.4f, sy + 2.0f * s - 3.0f, sx + 8.0f, sy + 2.0f * s - 1.0f);  // right arm
}

void Circuitry::buildGhostBatch(const WorldToScreen& project, TermBatch& out) const {
    for (const auto& [pos, g] : ghostReplays) {
        if (!g.playing || g.frames.empty()) continue;
        // An index past the end shows the last frame and a negative one the first. The check for
        // empty frames has to come earlier, because the upper bound would be -1 here and clamp
        // needs its low bound not above its high one.
        const size_t i = static_cast<size_t>(std::clamp<int32_t>(g.frameIndex, 0,
                                                                 static_cast<int32_t>(g.frames.size()) - 1));
        const GhostFrame& f = g.frames[i];
        glm::vec2 s;
        // A ghost that cannot be projected is passed over while the rest are still drawn.
        if (!project(glm::vec3(f.x, f.y, f.z), s)) continue;
        pushGhostFigure(out, s.x, s.y, f.phase);
    }
}

void Circuitry::drawArcadeScreens(const WorldToScreen& project, int winW, int winH, glm::vec3 eye) {
    if (termShader == 0 || arcades.empty()) return;
    TermBatch batch;
    for (const auto& [pos, a] : arcades) {
        // The builder appends, so without this clear each cabinet would draw the earlier ones
        // again. Clearing also lets the buffer be reused.
        batch.clear();
        if (buildArcadeBatch(a, project, winW, winH, eye, batch)) drawOverlayBatch(batch, winW, winH);
    }
}

void Circuitry::drawGhostReplays(const WorldToScreen& project, int winW, int winH) {
    if (termShader == 0 || ghostReplays.empty()) return;
    TermBatch batch;
    batch.reserve(256);
    // All the ghosts share one batch and a single draw, unlike the cabinets, which are drawn one
    // by one.
    buildGhostBatch(project, batch);
    if (!batch.empty()) drawOverlayBatch(batch, winW, winH);
}
