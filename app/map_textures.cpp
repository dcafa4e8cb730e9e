/*
 * Creates and deletes the two map textures, whose names live in globals; both calls need a current
 * GL context.
 */
#include "app/map_textures.h"

#include <GL/glew.h>

#include "kit/gl_texture.h"

static unsigned makeMapTexture(int size, const unsigned char* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, without which
    // the texture would be incomplete.
    setTexture2DSampling(GL_NEAREST, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

void createMapTextures() {
    mm_tex = makeMapTexture(MM_SIZE, mm_pixels);
    fm_tex = makeMapTexture(FM_SIZE, fm_pixels);
}

void deleteMapTextures() {
    if (mm_tex) {
        glDeleteTextures(1, &mm_tex);
        mm_tex = 0;
    }
    if (fm_tex) {
        glDeleteTextures(1, &fm_tex);
        fm_tex = 0;
    }
}
