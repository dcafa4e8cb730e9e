/*
 * Renders a small fixed line-up of creatures off screen twice, under day and then night light, and
 * hands back both pictures as well as writing them as PNG files. One renderer and one camera serve
 * both passes, so the pictures differ by the sun settings and the shared g_lanterns list alone.
 * Both must be set before each drawing, and the pixels read back before the next one overwrites
 * them.
 */
#include "render_snapshot/creature_scene.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstring>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "app/scene_lights.h"
#include "common/gl_offscreen.h"
#include "common/png_write.h"
#include "core/lanterns.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"

namespace {

constexpr int W = 640, H = 360;

void populate(NPCManager& m) {
    NPC human;
    human.pos = {-3.0f, 0, 0};
    m.admit(human);
    NPC lady;
    lady.pos = {-1.2f, 0, 0};
    lady.gender = 1;
    lady.tint[0] = 0.7f, lady.tint[1] = 0.3f, lady.tint[2] = 0.5f;
    lady.lanternLit = true;
    lady.armorBlocks[0] = 129, lady.armorBlocks[1] = 133, lady.armorBlocks[2] = 135, lady.armorBlocks[3] = 131;
    lady.animPhase = 0.8f;
    m.admit(lady);
    for (int stage : {0, 2}) {
        NPC raccoon;
        raccoon.kind = MobKind::Raccoon;
        raccoon.pos = {stage == 0 ? 0.6f : 1.8f, 0, 0.5f};
        raccoon.tint[0] = 0.45f, raccoon.tint[1] = 0.42f, raccoon.tint[2] = 0.4f;
        raccoon.evolutionStage = stage;
        raccoon.gemColor[0] = 0.2f, raccoon.gemColor[1] = 0.9f, raccoon.gemColor[2] = 0.6f;
        raccoon.yaw = 0.6f;
        m.admit(raccoon);
    }
    NPC downed;
    downed.pos = {3.6f, 0, 0};
    m.admit(downed);
    // Changed through the stored copy, which relies on admit() having put the newcomer at the end
    // of npcs.
    NPC& d = m.npcs.back();
    d.dead = true, d.hp = 5.0f, d.maxHp = 20.0f;
}

void drawScene(CreatureRenderer& m, const glm::mat4& viewProj) {
    glViewport(0, 0, W, H);
    // The sky is tinted by the sun colour, so the night sun's red of 0.5 halves the red from 0.45
    // to 0.225.
    glClearColor(0.45f * m.sunColor.r, 0.6f * m.sunColor.g, 0.85f * m.sunColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<float> floor;
    pushBox(floor, {0.3f, -0.05f, 0}, {12.0f, 0.1f, 8.0f}, glm::mat4(1.0f), 0.35f, 0.6f, 0.3f);
    m.flush(floor, viewProj);
    m.render(viewProj);
    glFinish();
}

}  // namespace

// Once a window exists, every path must reach closeOffscreenWindow, so failures set ok instead of
// returning. The renderer lives in the inner block and is released and destroyed while the window
// is still open.
bool renderCreatureSnapshots(const std::string& outDir, CreatureSnapshots& out, CreatureSceneMarks& marks,
                             std::string& error) {
    bool ok = false;
    GLFWwindow* window = openOffscreenWindow(W, H, 3, "creature snapshot", ok, error);
    if (!window) return false;
    if (ok) {
        NPCManager npcs;
        CreatureRenderer m(npcs);
        m.initGL();
        populate(npcs);
        const glm::vec3 eye(0.3f, 3.2f, 7.5f), at(0.3f, 0.7f, 0.0f);
        const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), static_cast<float>(W) / H, 0.1f, 100.0f) *
                                   glm::lookAt(eye, at, glm::vec3(0, 1, 0));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);

        m.sunDir = glm::normalize(glm::vec3(0.3f, 1.0f, 0.4f)), m.sunColor = {1.0f, 0.97f, 0.9f}, m.ambient = 0.45f;
        g_lanterns.clear();  // lanterns light the night only, as in play
        drawScene(m, viewProj);
        out.day = readFramebufferTopFirst(W, H);

        m.sunDir = glm::normalize(glm::vec3(0.2f, -1.0f, 0.3f)), m.sunColor = {0.5f, 0.55f, 0.75f}, m.ambient = 0.25f;
        std::vector<LanternBearer> bearers;
        for (const NPC& n : npcs.npcs) bearers.push_back({n.pos, !n.dead, n.lanternLit});
        collectLanterns(bearers, g_lanterns);
        drawScene(m, viewProj);
        out.night = readFramebufferTopFirst(W, H);
        out.width = W, out.height = H;
        if (!g_lanterns.empty()) {
            // Projects the first lantern to a picture position, with y flipped to match rows read
            // from the top: a y of 0.5 after the divide gives row (0.5 - 0.25) * 360 = 90. Without
            // a lantern the marks stay untouched.
            const glm::vec4 c = viewProj * glm::vec4(g_lanterns[0].position, 1.0f);
            marks.lanternX = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * W);
            marks.lanternY = static_cast<int>((0.5f - c.y / c.w * 0.5f) * H);
        }
        g_lanterns.clear();
        m.releaseGL();

        // The error code keeps a failed folder creation from throwing. It is not looked at,
        // because the writes below then fail and report it.
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        ok = writePngWhole(outDir + "/creatures_day.png", W, H, out.day.data()) &&
             writePngWhole(outDir + "/creatures_night.png", W, H, out.night.data());
        if (!ok) error = "cannot write the pictures into " + outDir;
    }
    closeOffscreenWindow(window);
    return ok;
}
