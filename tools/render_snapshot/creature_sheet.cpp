/*
 * Draws a grid of creatures, one per tile, into a hidden window and hands the pixels back in
 * memory or as PNG files. For each creature a throwaway NPC manager and renderer produce a list of
 * box records, frameCamera derives a camera from those boxes, and one long-lived renderer holding
 * the GL objects draws them into the tile's viewport. The frame is read back once after the last
 * tile. writeCreatureSheets repeats this for the listed sheets, opening a new window each time.
 */
#include "render_snapshot/creature_sheet.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "common/gl_offscreen.h"
#include "common/png_write.h"
#include "core/lanterns.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"

namespace {

constexpr int TILE_W = 200, TILE_H = 180;

// A camera in front of, beside and above the creature (which faces +z), far
// enough back that the bounding sphere of its boxes fills the tile.
glm::mat4 frameCamera(const std::vector<float>& batch) {
    // The bounds start inside out so that the first corner sets both. An empty batch would leave
    // them that way, so the caller skips it.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i + BOX_FLOATS <= batch.size(); i += BOX_FLOATS) {
        glm::vec3 corner[8];
        recordCorners(&batch[i], corner);
        for (const glm::vec3& p : corner) lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal of the bounds, with a floor that keeps the distance above zero. A 2 x 2 x
    // 2 box gives radius 1.73 and distance 1.73 / sin(20 degrees) * 1.05, about 5.3.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.05f);
    const float fov = glm::radians(40.0f);
    const float dist = radius / std::sin(fov * 0.5f) * 1.05f;
    const glm::vec3 eye = centre + glm::normalize(glm::vec3(0.75f, 0.45f, 1.0f)) * dist;
    return glm::perspective(fov, static_cast<float>(TILE_W) / TILE_H, dist * 0.05f, dist * 3.0f) *
           glm::lookAt(eye, centre, glm::vec3(0, 1, 0));
}

}  // namespace

bool renderCreatureSheet(const std::vector<std::vector<NPC>>& rows, CreatureSheet& out, std::string& error) {
    size_t cols = 1;
    for (const auto& row : rows) cols = std::max(cols, row.size());
    // At least one tile each way, so an empty list still gives a valid window size. Two rows of
    // ten make 2000 x 360.
    const int W = TILE_W * static_cast<int>(cols), H = TILE_H * static_cast<int>(std::max<size_t>(rows.size(), 1));
    bool ok = false;
    GLFWwindow* window = openOffscreenWindow(W, H, 3, "creature sheet", ok, error);
    if (!window) return false;
    if (ok) {
        NPCManager npcs;
        CreatureRenderer m(npcs);
        m.initGL();
        m.sunDir = glm::normalize(glm::vec3(0.4f, 1.0f, 0.6f)), m.sunColor = {1.0f, 0.97f, 0.9f}, m.ambient = 0.45f;
        g_lanterns.clear();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glViewport(0, 0, W, H);
        glClearColor(SHEET_BACKGROUND[0] / 255.0f, SHEET_BACKGROUND[1] / 255.0f, SHEET_BACKGROUND[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        out.tiles.clear();
        std::vector<float> batch;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                // One creature alone in a pass at the origin: posed exactly as in play.
                NPCManager one;
                NPC n = rows[r][c];
                n.pos = glm::vec3(0.0f);
                one.admit(n);
                batch.clear();
                // This renderer never gets initGL: it only fills the batch, and m does the
                // drawing.
                CreatureRenderer(one).buildRenderBatch(batch);
                const int x = static_cast<int>(c) * TILE_W, yTop = static_cast<int>(r) * TILE_H;
                // Recorded before the empty check, so the tile index stays in step with the
                // creatures even when one has no boxes.
                out.tiles.push_back({x, yTop});
                if (batch.empty()) continue;
                // GL counts y from the bottom: with two rows, the top row (yTop 0) starts at 360 -
                // 0 - 180 = 180.
                glViewport(x, H - yTop - TILE_H, TILE_W, TILE_H);
                m.flush(batch, frameCamera(batch));
            }
        glFinish();
        out.width = W, out.height = H, out.tileW = TILE_W, out.tileH = TILE_H;
        std::vector<uint8_t> raw(static_cast<size_t>(W) * H * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        out.rgba.assign(raw.size(), 0);
        for (int y = 0; y < H; ++y)
            std::memcpy(&out.rgba[static_cast<size_t>(y) * W * 4], &raw[static_cast<size_t>(H - 1 - y) * W * 4], W * 4);
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        m.releaseGL();
    }
    closeOffscreenWindow(window);
    return ok;
}

bool writeCreatureSheets(const std::string& outDir, std::string& error) {
    std::error_code ec;
    // The error code is not looked at here; a missing folder shows up as a failed write below.
    std::filesystem::create_directories(outDir, ec);
    for (const NamedSheet& s : creatureSheets()) {
        CreatureSheet sheet;
        // The first failure ends the run, and sheets already written stay on disk.
        if (!renderCreatureSheet(s.rows(), sheet, error)) return false;
        const std::string file = outDir + "/" + s.file;
        if (!writePngWhole(file, sheet.width, sheet.height, sheet.rgba.data())) {
            error = "cannot write " + file;
            return false;
        }
        std::printf("%s\n", file.c_str());
    }
    return true;
}
