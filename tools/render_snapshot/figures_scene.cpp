/*
 * Draws one fixed picture of player figures and vehicles in a hidden window, keeps its pixels in
 * the caller's struct and writes them as a PNG. renderFigureSnapshot sets up the context,
 * renderer, skin texture, camera and light, then drawScene issues the draws with that state. The
 * GL objects are released before the window closes, because they belong to its context.
 */
#include "render_snapshot/figures_scene.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstring>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render_resources.h"
#include "common/gl_offscreen.h"
#include "common/png_write.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/armor_visuals.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/avatar/skin_image.h"

namespace {

// Window, viewport, projection and readback share this size, so they have to change together.
constexpr int W = 800, H = 400;

// Expects depth testing, culling and the sun fields of m to be set already; it clears the frame
// itself.
void drawScene(CreatureRenderer& m, const glm::mat4& vp, GLuint skin) {
    glViewport(0, 0, W, H);
    glClearColor(0.45f, 0.6f, 0.85f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<float> floor;
    // The floor is an ordinary box batch, sent through the same flush as creature boxes.
    pushBox(floor, {0, -0.05f, 0}, {16.0f, 0.1f, 8.0f}, glm::mat4(1.0f), 0.35f, 0.6f, 0.3f);
    m.flush(floor, vp);

    ArmorVisuals gold;
    // Five pieces are worn but only four get a colour here; the hands keep whatever ArmorVisuals
    // starts with.
    gold.headWorn = gold.chestWorn = gold.legsWorn = gold.feetWorn = gold.handsWorn = true;
    gold.headColor = gold.chestColor = gold.legsColor = gold.feetColor = {0.85f, 0.72f, 0.15f};
    ArmorVisuals clothes;
    clothes.clothesOverride = true;
    // Back row: other players in their emotes, then the skinned figure.
    m.renderCharacter(vp, {-5.0f, 0, -1.5f}, 0.0f, 0.0f, 0.9f, 0.75f, 0.55f, false, 0.0f, nullptr, 0, 3.0f);
    m.renderCharacter(vp, {-3.5f, 0, -1.5f}, 0.0f, 0.0f, 0.9f, 0.75f, 0.55f, true, 0.0f, &gold, 5, 3.0f);
    m.renderCharacter(vp, {-2.0f, 0, -1.5f}, 0.0f, 0.0f, 0.9f, 0.75f, 0.55f, false, 0.0f, &gold, 9, 3.0f);
    m.renderCharacter(vp, {-0.5f, 0, -1.5f}, 0.0f, 1.2f, 0.9f, 0.75f, 0.55f, true, 1.5708f, &clothes, -1, 0.0f);
    m.renderCharacter(vp, {1.0f, 0, -1.5f}, 0.0f, 0.0f, 0.9f, 0.75f, 0.55f, false, 0.0f, nullptr, 1, 3.0f);
    // The seven figures stand 1.5 apart from x = -5 to x = 4, so a new one fits the row only at an
    // end.
    m.renderCharacterTextured(vp, {2.5f, 0, -1.5f}, 0.0f, 0.9f, true, 0.5f, skin, &gold, -1, 0.0f);
    m.renderCharacterTextured(vp, {4.0f, 0, -1.5f}, 0.0f, 0.0f, false, 0.0f, skin, nullptr, 0, 1.0f);
    // Front row: the vehicles.
    m.renderQuadcopter(vp, {-5.0f, 1.0f, 1.5f}, 0.3f, 0.7f);
    m.renderSurfboard(vp, {-3.2f, 0.1f, 1.5f}, 0.5f, 1.0f, 0.6f);
    m.renderRowboat(vp, {-0.8f, 0.15f, 1.5f}, 0.3f, 1.0f);
    m.renderMinecart(vp, {1.6f, 0.25f, 1.8f}, -0.4f, 0.5f);
    m.renderHotAirBalloon(vp, {5.0f, 0.1f, 0.5f}, 0.2f, 0.0f);
    glFinish();
}

}  // namespace

bool renderFigureSnapshot(const std::string& outDir, FigureSnapshot& out, std::string& error) {
    bool ok = false;
    GLFWwindow* window = openOffscreenWindow(W, H, 3, "figure snapshot", ok, error);
    // A null window means there is nothing to close. A window with ok false skips the drawing but
    // still reaches the close below.
    if (!window) return false;
    if (ok) {
        NPCManager npcs;
        CreatureRenderer m(npcs);
        m.initGL();
        createSkinTexture("/nonexistent/skin.dat");  // the default skin
        // createSkinTexture leaves its result in the global g_skinTex, so the handle can only be
        // read after that call.
        const GLuint skin = g_skinTex;
        const glm::vec3 eye(0.0f, 3.8f, 10.0f), at(0.0f, 1.4f, 0.0f);
        // The aim point is about 10.3 away, where the view reaches about 10.7 to either side,
        // enough for objects placed from x = -5 to 5.
        const glm::mat4 vp = glm::perspective(glm::radians(55.0f), static_cast<float>(W) / H, 0.1f, 100.0f) *
                             glm::lookAt(eye, at, glm::vec3(0, 1, 0));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        m.sunDir = glm::normalize(glm::vec3(0.3f, 1.0f, 0.4f)), m.sunColor = {1.0f, 0.97f, 0.9f}, m.ambient = 0.45f;
        drawScene(m, vp, skin);
        out.pixels = readFramebufferTopFirst(W, H);
        out.width = W, out.height = H;
        glDeleteTextures(1, &g_skinTex);
        // Zeroed so that the global does not keep the name of a deleted texture.
        g_skinTex = 0;
        m.releaseGL();
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        // From here ok reports the file write. The pixels in out are already filled, even if the
        // write fails.
        ok = writePngWhole(outDir + "/figures.png", W, H, out.pixels.data());
        if (!ok) error = "cannot write the picture into " + outDir;
    }
    closeOffscreenWindow(window);
    return ok;
}
