// The 2D renderer of the hotbar, the creative screen and the bag screen:
// one program, one buffer, the kit's 8 x 8 font. Only this file touches GL.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "ui/items_gl.h"

#include <vector>

#include "items/equipment.h"
#include "kit/font_texture.h"
#include "kit/gl_program.h"
#include "ui/items/bag_screen.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/hotbar_parts.h"

namespace {

// References to a renderer's own GL names, so create and destroy write straight into its fields.
// Initialisers must list program, vao, vbo in this order, which is not the order HotbarGL declares
// them in.
struct PanelGL {
    unsigned& program;
    unsigned& vao;
    unsigned& vbo;
};

// Overwrites the names without deleting old ones, so a renderer that is already set up needs
// cleanup first. The hotbar and the bag pass different topRowLast values, hence a font name for
// each.
void create(PanelGL g, unsigned& font, bool topRowLast) {
    g.program = uiBuildPanelProgram("uIsFont", "panel");
    uiCreatePanelVertexArray(g.vao, g.vbo);
    font = uiFontTexture({FontWeight::Regular, topRowLast, /*clampEdges=*/true});
}

// Names that are 0 are skipped and the rest end up 0, so a second call does nothing. The zeroed
// program also turns the later flushes into no-ops.
void destroy(PanelGL g, unsigned& font) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.program) glDeleteProgram(g.program);
    g.vao = g.vbo = g.program = font = 0;  // the font is the kit's: it outlives the panel
}

// Draws one list with the given texture (0: untextured).
struct Pass {
    // Holds references into the renderer, so a Pass must not outlive it.
    PanelGL g;
    int W, H;
    // Must come before draw, which relies on this program, vertex array and buffer being bound.
    void begin() const {
        glUseProgram(g.program);
        float ortho[16];
        uiOrtho(ortho, W, H);
        glUniformMatrix4fv(glGetUniformLocation(g.program, "uOrtho"), 1, GL_FALSE, ortho);
        // Without the depth test, whatever is drawn later covers what came before: the order of
        // the draw calls is the stacking order.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    void draw(const std::vector<float>& list, unsigned texture, bool isFont) const {
        if (list.empty()) return;
        glUniform1i(glGetUniformLocation(g.program, "uUseTex"), texture != 0);
        glUniform1i(glGetUniformLocation(g.program, "uIsFont"), isFont);
        if (texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
            glUniform1i(glGetUniformLocation(g.program, "uTex"), 0);
        }
        // Replaces the buffer's whole contents for each list, so several lists can share one
        // buffer within a pass.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(float)), list.data(),
                     GL_STREAM_DRAW);
        // A vertex is eight floats: a list of 48 floats gives 6 vertices, the two triangles of one
        // rectangle.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size() / 8));
    }
    // Sets fixed values rather than restoring what begin found: depth test and culling on,
    // blending off. Code that runs next with other needs must set them itself.
    void end() const {
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
    }
};

}  // namespace

ItemScreensGL g_itemScreensGL;

// ---- hotbar and creative screen

void HotbarGL::initGL() { create({program, vao, vbo}, fontTexture, true); }

void HotbarGL::cleanup() { destroy({program, vao, vbo}, fontTexture); }

// Textured quads are left out while there is no block atlas, since draw would treat texture 0 as
// untextured and fill them with plain colour.
void HotbarGL::flush(const std::vector<float>& shapes, const std::vector<float>& textured, int W, int H) {
    if (!program) return;
    Pass p{{program, vao, vbo}, W, H};
    p.begin();
    p.draw(shapes, 0, false);
    if (blockIconTexture) p.draw(textured, blockIconTexture, false);
    p.end();
}

void HotbarGL::drawHotbar(Inventory& hotbar, int W, int H) {
    if (!program) return;
    static HotbarFrame f;  // reused from frame to frame
    buildHotbarFrame(hotbar, W, H, f);
    flushFrame(hotbar, f, W, H);
}

// flush closes its own pass, so a second one is begun for the rest. The held lists go last and so
// cover the slots and their text.
void HotbarGL::flushFrame(const Inventory& hotbar, const HotbarFrame& f, int W, int H) {
    if (!program) return;
    flush(f.shapes, f.blockIcons, W, H);
    // Without equipment the atlas counts as 0 and both item icon lists are skipped.
    const unsigned atlas = hotbar.equipment ? hotbar.equipment->atlasTexture : 0;
    Pass p{{program, vao, vbo}, W, H};
    p.begin();
    p.draw(f.glyphs, fontTexture, true);
    if (atlas) p.draw(f.itemIcons, atlas, false);
    p.draw(f.heldShapes, 0, false);
    if (blockIconTexture) p.draw(f.heldBlockIcons, blockIconTexture, false);
    if (atlas) p.draw(f.heldItemIcons, atlas, false);
    p.end();
}

// ---- bag screen

void BagScreenGL::initGL() { create({program, vao, vbo}, fontTexture, false); }

void BagScreenGL::cleanup() { destroy({program, vao, vbo}, fontTexture); }

void BagScreenGL::flush(const std::vector<float>& shapes, const std::vector<float>& icons, int W, int H) {
    if (!program) return;
    Pass p{{program, vao, vbo}, W, H};
    p.begin();
    p.draw(shapes, 0, false);
    if (blockIconTexture) p.draw(icons, blockIconTexture, false);
    p.end();
}

void BagScreenGL::flushFont(const std::vector<float>& glyphs, int W, int H) {
    if (!program) return;
    Pass p{{program, vao, vbo}, W, H};
    p.begin();
    p.draw(glyphs, fontTexture, true);
    p.end();
}

// The atlas is reached through the bag's hotbar and its equipment; if either pointer is null or
// the atlas is 0, nothing is drawn.
void BagScreenGL::flushItemSprites(const PlayerInventory& bag, const std::vector<float>& verts, int W, int H) {
    if (!program || !bag.hotbar || !bag.hotbar->equipment || !bag.hotbar->equipment->atlasTexture) return;
    Pass p{{program, vao, vbo}, W, H};
    p.begin();
    p.draw(verts, bag.hotbar->equipment->atlasTexture, false);
    p.end();
}

void BagScreenGL::draw(PlayerInventory& bag, int W, int H, std::array<ChestSlot, 27>* chest,
                       FurnaceContents* furnace, CauldronContents* cauldron) {
    static BagFrame f;  // reused from frame to frame
    // Built even while closed: that is where a closed bag lets go of its tooltip.
    buildBagFrame(bag, W, H, chest, furnace, cauldron, glfwGetTime(), f);
    if (!bag.open) return;
    flushFrame(bag, f, W, H);
}

// Each flush is a pass of its own, and their order puts the cursor's block icon over the text.
void BagScreenGL::flushFrame(const PlayerInventory& bag, const BagFrame& f, int W, int H) {
    flush(f.shapes, f.icons, W, H);
    flushFont(f.glyphs, W, H);
    flush({}, f.cursorIcons, W, H);
    // These vertices come from g_bagScreen, not from f, so f should be the frame built last or the
    // sprites will not match it.
    flushItemSprites(bag, g_bagScreen.itemSpriteVerts, W, H);
}

// ---- both, for the running game

void initItemsGL(ItemScreensGL& screens, unsigned blockAtlasTexture) {
    screens.hotbar.initGL();
    screens.bag.initGL();
    // Only the texture's name is copied. If the atlas gets a new name, both fields must be set
    // again.
    screens.hotbar.blockIconTexture = blockAtlasTexture;
    screens.bag.blockIconTexture = blockAtlasTexture;
}

// Deletes GL objects, so the context must still be current. The block atlas names are left as they
// are.
void cleanupItemsGL(ItemScreensGL& screens) {
    screens.hotbar.cleanup();
    screens.bag.cleanup();
}
