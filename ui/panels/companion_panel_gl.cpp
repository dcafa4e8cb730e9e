#include <GL/glew.h>

#include "ui/kit/gl_program.h"
#include "ui/panels/companion_panel.h"

namespace {

void drawIcons(const std::vector<float>& list, unsigned texture) {
    if (list.empty() || texture == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(float)), list.data(),
                 GL_DYNAMIC_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size() / PM_FLOATS_PER_VERTEX));
}

}  // namespace

// The icons go over the panel's texts, after its flush, in one pass per atlas.
void renderCompanionIcons(const CompanionPanelFrame& f, int w, int h, unsigned blockAtlas, unsigned itemAtlas) {
    if (!pm_shader || (f.blockIcons.empty() && f.itemIcons.empty())) return;
    glUseProgram(pm_shader);
    float ortho[16];
    uiOrtho(ortho, w, h);
    glUniformMatrix4fv(glGetUniformLocation(pm_shader, "uOrtho"), 1, GL_FALSE, ortho);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(pm_vao);
    glBindBuffer(GL_ARRAY_BUFFER, pm_vbo);
    glUniform1i(glGetUniformLocation(pm_shader, "uUseTex"), 1);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(pm_shader, "uTex"), 0);
    drawIcons(f.blockIcons, blockAtlas);
    drawIcons(f.itemIcons, itemAtlas);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}
