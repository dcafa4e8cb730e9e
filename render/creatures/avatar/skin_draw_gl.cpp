// The skinned program's draw: blended, transparent texels discarded.
#include <GL/glew.h>

#include "render/creatures/avatar/skin_batch.h"
#include "render/creatures/character_programs.h"

void drawSkinGL(const SkinDraw& d) {
    const CharacterPrograms& p = g_characterPrograms;
    // Leaves before any GL state changes when the program or vertex array is absent or the batch
    // is empty.
    if (!p.skinProgram || !p.skinVao || d.floats == 0) return;
    glUseProgram(p.skinProgram);
    glBindVertexArray(p.skinVao);
    glBindBuffer(GL_ARRAY_BUFFER, p.skinVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.floats * sizeof(float)), d.data, GL_DYNAMIC_DRAW);
    glUniformMatrix4fv(g_skinLoc_MVP, 1, GL_FALSE, &d.mvp[0][0]);
    glUniform3f(g_skinLoc_SunDir, d.sunDir.x, d.sunDir.y, d.sunDir.z);
    glUniform3f(g_skinLoc_SunColor, d.sunColor.x, d.sunColor.y, d.sunColor.z);
    glUniform1f(g_skinLoc_Ambient, d.ambient);
    glUniform1f(g_skinLoc_Shade, d.shade);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glUniform1i(g_skinLoc_Skin, 0);
    // Without culling, the inner sides of a box's far faces can show through transparent skin
    // pixels.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Five floats make a vertex, so six boxes of 180 floats draw 216 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.floats / SKIN_VERTEX_FLOATS));
    // These are fixed values, not the caller's earlier state: blending ends off and culling on.
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}
