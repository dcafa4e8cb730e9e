// The equipment tab's figure: the body and the worn items as boxes, drawn
// with the characters' lit program into the paper doll's part of the tab.
#include "render/creatures/equipment_figure.h"

#include <GL/glew.h>

#include <glm/gtc/matrix_transform.hpp>

#include "items/equipment.h"
#include "items/item_defs.h"
#include "npc/npc.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"

namespace {

// A tier at or beyond TIER_COUNT takes the colour of entry 0 instead of reading past the table.
glm::vec3 figureTierColour(ItemType item) {
    const int t = itemDef(item).tier;
    const float* c = TIER_COLORS[t < TIER_COUNT ? t : 0];
    return {c[0], c[1], c[2]};
}

}  // namespace

// Appends to batch without clearing it. The turn sits in M, from which the body and every item
// start, so they revolve as one; flap reaches only the wings.
void buildEquipmentFigure(std::vector<float>& batch, const EquipmentManager& eq, float turn, float flap) {
    const glm::mat4 M = glm::rotate(glm::mat4(1.0f), turn, glm::vec3(0, 1, 0));
    // A default-constructed NPC stands in for the player, drawn with a limb argument of 0, so no
    // mob's state affects the figure.
    const NPC body;
    CreatureRenderer::renderHuman(batch, body, M, 0.0f);
    const ItemInstance* s = eq.slots;
    if (s[SLOT_HEAD].filled()) {
        const glm::mat4 head = glm::translate(M, glm::vec3(0, 1.425f, 0));
        const glm::vec3 c = figureTierColour(s[SLOT_HEAD].item);
        box(batch, head, {0, 0.26f, 0}, {0.55f, 0.12f, 0.55f}, c);
        box(batch, head, {0, 0, 0.26f}, {0.55f, 0.55f, 0.06f}, c);
    }
    if (s[SLOT_CHEST].filled()) {
        const glm::mat4 chest = glm::translate(M, glm::vec3(0, 0.9f, 0));
        const glm::vec3 c = figureTierColour(s[SLOT_CHEST].item);
        box(batch, chest, {0, 0, 0}, {0.56f, 0.78f, 0.32f}, c);
        box(batch, chest, {0.32f, 0.35f, 0}, {0.2f, 0.15f, 0.38f}, c);
        box(batch, chest, {-0.32f, 0.35f, 0}, {0.2f, 0.15f, 0.38f}, c);
    }
    // Both tests are needed: an item of another category in the back slot draws nothing.
    if (s[SLOT_BACK].filled() && itemDef(s[SLOT_BACK].item).category == CAT_BACK)
        CreatureRenderer::renderPlayerWings(batch, M, flap);
    if (s[SLOT_WEAPON].filled()) {
        // The weapon's origin is its grip, at the body's -x side; the 0.4 radian turn tips the
        // upper end forward, toward +z.
        const glm::mat4 W = glm::rotate(glm::translate(M, glm::vec3(-0.375f, 1.1f, 0.15f)), 0.4f, glm::vec3(1, 0, 0));
        const glm::vec3 c = figureTierColour(s[SLOT_WEAPON].item);
        // A sword keeps a brown grip and shows its tier on the blade only; every other weapon is a
        // single bar in the tier colour.
        if (itemDef(s[SLOT_WEAPON].item).category == CAT_SWORD) {
            box(batch, W, {0, 0, 0}, {0.06f, 0.15f, 0.06f}, {0.4f, 0.3f, 0.1f});
            box(batch, W, {0, 0.45f, 0}, {0.12f, 0.85f, 0.03f}, c);
        } else {
            box(batch, W, {0, 0.3f, 0}, {0.1f, 0.8f, 0.1f}, c);
        }
    }
}

// Keeps 55 pixels to a unit both ways: 2 x 2.66727 x 55 gives the box width 293.4, so halfW must
// change with EQUIPMENT_FIGURE_BOX_W. The point looked at, height 0.9, lands 80 pixels above the
// bottom edge whatever h is; a taller box only adds room above.
glm::mat4 equipmentFigureViewProj(float h) {
    const float halfW = 2.66727f;  // x scale 0.374915
    const glm::mat4 proj = glm::ortho(-halfW, halfW, -80.0f / 55.0f, (h - 80.0f) / 55.0f, 0.1f, 10.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 1, 3), glm::vec3(0, 0.9f, 0), glm::vec3(0, 1, 0));
    return proj * view;
}

void drawEquipmentFigure(CreatureRenderer& creatures, const EquipmentManager& eq, float x, float y, float h,
                         double seconds) {
    std::vector<float> batch;
    // At 0.8 radians a second a full turn takes about 7.9 seconds.
    buildEquipmentFigure(batch, eq, static_cast<float>(seconds * 0.8), static_cast<float>(seconds * 5.0));
    GLint viewport[4];
    // The viewport and both switches must be read before the calls below change them, as the last
    // lines put them back from these copies.
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), scissor = glIsEnabled(GL_SCISSOR_TEST);
    const GLint bx = static_cast<GLint>(x), by = static_cast<GLint>(y);
    const GLsizei bw = static_cast<GLsizei>(EQUIPMENT_FIGURE_BOX_W), bh = static_cast<GLsizei>(h);
    glViewport(bx, by, bw, bh);
    // The scene's depth is no wall for a figure on the panel: its own box
    // starts clear.
    glEnable(GL_SCISSOR_TEST);
    // glClear heeds the scissor box but not the viewport; without this the depth of the whole
    // window would be wiped.
    glScissor(bx, by, bw, bh);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    creatures.flush(batch, equipmentFigureViewProj(h));
    if (!scissor) glDisable(GL_SCISSOR_TEST);
    if (!depth) glDisable(GL_DEPTH_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
