/*
 * Two OpenGL helpers for drawing the UI: a matrix from pixels to clip space and the upload of the
 * font image.
 */
#include "ui/gl_program.h"

#include <GL/glew.h>

void uiOrtho(float out[16], int w, int h) {
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    // x = 0 maps to -1 and x = w to 2 - 1 = 1. A size of 0 counts as 1, which avoids a division by
    // zero.
    out[0] = 2.0f / static_cast<float>(w > 0 ? w : 1);
    out[5] = 2.0f / static_cast<float>(h > 0 ? h : 1);
    out[10] = -1.0f;
    out[12] = -1.0f;
    out[13] = -1.0f;
    out[15] = 1.0f;
}

unsigned uiCreateFontTexture(const unsigned char* texels, bool clampEdges) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 768, 8, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
    // No mipmaps are uploaded, and OpenGL's default minifying filter needs them, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (clampEdges) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}
