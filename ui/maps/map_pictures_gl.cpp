/*
 * Holds the pixel buffers and texture names of both maps and does their GL work. An image is
 * filled on the CPU, copied into its texture by uploadMapPicture and shown by drawMapPicture; both
 * need a current GL context once the texture name is nonzero.
 */
#include <GL/glew.h>

#include <vector>

#include "kit/gl_program.h"
#include "ui/maps/map_pictures.h"
#include "kit/overlay.h"

unsigned char mm_pixels[MM_SIZE * MM_SIZE * 4];
unsigned char fm_pixels[FM_SIZE * FM_SIZE * 4];
unsigned mm_tex = 0;
unsigned fm_tex = 0;

// Overwrites existing storage only, so the texture must already have been allocated at least size
// x size.
void uploadMapPicture(unsigned tex, int size, const unsigned char* pixels) {
    if (!tex) return;
    glBindTexture(GL_TEXTURE_2D, tex);
    // RGBA rows are a multiple of 4 bytes long, so this alignment expects no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawMapPicture(unsigned tex, float x0, float y0, float x1, float y1, int W, int H) {
    if (!pm_shader || !tex) return;
    std::vector<float> quad;
    // v runs down the image: row 0 (v 0) at the top edge.
    pm_pushQuad(quad, x0, y0, x1, y1, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    glUseProgram(pm_shader);
    float ortho[16];
    uiOrtho(ortho, W, H);
    glUniformMatrix4fv(glGetUniformLocation(pm_shader, "uOrtho"), 1, GL_FALSE, ortho);
    glUniform1i(glGetUniformLocation(pm_shader, "uUseTex"), 1);
    glUniform1i(glGetUniformLocation(pm_shader, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(pm_vao);
    glBindBuffer(GL_ARRAY_BUFFER, pm_vbo);
    // Replaces the whole contents of the shared pm_vbo.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(float)), quad.data(), GL_DYNAMIC_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    // Leaves depth testing on and blending off, whatever was set before.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}
