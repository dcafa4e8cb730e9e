/*
 * Sets sampling on whichever texture is currently bound, so callers bind first.
 */
#include "kit/gl_texture.h"

#include <GL/glew.h>

void setTexture2DSampling(int minFilter, int magFilter, bool clampEdges) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    // Unclamped leaves the wrap modes as they were.
    if (clampEdges) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}
