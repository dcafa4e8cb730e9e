// Textured boxes and the texture corners of the six skin parts.
#include "render/creatures/avatar/skin_batch.h"

#include <array>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/avatar/skin_image.h"

SkinDrawBackend g_skinDrawBackend = drawSkinGL;

namespace {
enum Face { TOP, BOTTOM, PLUS_X, MINUS_X, PLUS_Z, MINUS_Z };

// Writes the rectangle x0..x1 by y0..y1 (skin pixels) onto one face so that
// side faces stand upright as seen from outside and the top and bottom put
// their first row along the front edge.
void faceRect(BoxUV& uv, Face f, int x0, int y0, int x1, int y1) {
    const float u0 = static_cast<float>(x0) / SKIN_W, u1 = static_cast<float>(x1) / SKIN_W;
    const float v0 = static_cast<float>(y0) / SKIN_H, v1 = static_cast<float>(y1) / SKIN_H;
    float corners[4][2];
    if (f == PLUS_X) {
        const float c[4][2] = {{u1, v1}, {u1, v0}, {u0, v0}, {u0, v1}};
        std::copy(&c[0][0], &c[0][0] + 8, &corners[0][0]);
    } else if (f == MINUS_X) {
        const float c[4][2] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        std::copy(&c[0][0], &c[0][0] + 8, &corners[0][0]);
    } else {
        const float c[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        std::copy(&c[0][0], &c[0][0] + 8, &corners[0][0]);
    }
    std::copy(&corners[0][0], &corners[0][0] + 8, &uv[f][0][0]);
}

// A section's net: rows y..y+h hold +x side, front, -x side and back; rows
// y+h..y+h+d the top and the bottom.
void sectionUV(BoxUV& uv, const SkinSection& s) {
    const int x = s.u, y = s.v, w = s.width, h = s.height, d = s.depth;
    faceRect(uv, PLUS_X, x, y, x + d, y + h);
    faceRect(uv, PLUS_Z, x + d, y, x + d + w, y + h);
    faceRect(uv, MINUS_X, x + d + w, y, x + 2 * d + w, y + h);
    faceRect(uv, MINUS_Z, x + 2 * d + w, y, x + 2 * d + 2 * w, y + h);
    faceRect(uv, TOP, x + d, y + h, x + d + w, y + h + d);
    faceRect(uv, BOTTOM, x + d + w, y + h, x + d + 2 * w, y + h + d);
}

// Which section of the editor's list paints which part.
constexpr int PART_SECTION[SKIN_PART_COUNT] = {0, 5, 1, 2, 3, 4};

struct Table {
    BoxUV uv[SKIN_PART_COUNT];
    Table() {
        for (int p = 0; p < SKIN_PART_COUNT; ++p) sectionUV(uv[p], SKIN_SECTIONS[PART_SECTION[p]]);
    }
};
}  // namespace

const BoxUV& skinPartUV(SkinPart part) {
    static const Table table;
    return table.uv[part];
}

void CreatureRenderer::pushBoxUV(std::vector<float>& batch, glm::vec3 centre, glm::vec3 size, const glm::mat4& part,
                                 const float uv[6][4][2]) {
    glm::vec3 corner[8];
    boxCorners(centre, size, part, corner);
    const size_t at = batch.size();
    batch.resize(at + SKIN_BOX_FLOATS);
    float* out = batch.data() + at;
    for (int f = 0; f < 6; ++f) {
        for (int v : BOX_QUAD_ORDER) {
            const glm::vec3& c = corner[BOX_FACE_QUADS[f][v]];
            *out++ = c.x, *out++ = c.y, *out++ = c.z;
            *out++ = uv[f][v][0], *out++ = uv[f][v][1];
        }
    }
}
