/*
 * Sends the whole skin image in one call, so many painted pixels between two calls cost one
 * upload.
 */
#include <GL/glew.h>

#include "render/creatures/avatar/skin_image.h"

void skinUploadIfDirty() {
    if (!g_skinDirty || g_skinTex == 0) return;
    glBindTexture(GL_TEXTURE_2D, g_skinTex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, SKIN_W, SKIN_H, GL_RGBA, GL_UNSIGNED_BYTE, g_skinPixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    g_skinDirty = false;
}
