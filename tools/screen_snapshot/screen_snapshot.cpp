// The screen pictures: the gallery's hand-offs filled with the game's own
// flushes, each screen drawn over the backdrop and read back.
#include "screen_snapshot/screen_snapshot.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cctype>

#include "circuitry/circuitry.h"
#include "common/gl_offscreen.h"
#include "core/asset_paths.h"
#include "gallery_paint.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "kit/overlay.h"
#include "render/atlas_image.h"
#include "render/fx/hud_overlay.h"
#include "screen_gallery.h"
#include "ui/hud/player_hud.h"
#include "ui/items_gl.h"
#include "ui/frontend/menu.h"
#include "ui/panels/companion_panel.h"
#include "ui/panels/trade_panel.h"

namespace {

// The block atlas the game paints, uploaded as the world renderer does (the
// icons of blocks and the front end's background read it); 0 when missing.
unsigned loadBlockAtlas() {
    // A missing or undecodable atlas gives 0, which release() takes as nothing to delete.
    const RgbaImage atlas = decodeImageFile(assetPath(BLOCK_ATLAS_PATH));
    if (!atlas.ok()) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter samples mipmaps, so the levels generated above must exist or the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

// The game's 2D renderers, made once for every screen.
struct ScreenRenderers {
    unsigned blockAtlas = 0;
    ItemScreensGL items;
    PlayerHUD hud;

    void init() {
        // The atlas comes first because initItemsGL takes its texture name. A GL context must
        // already be current.
        blockAtlas = loadBlockAtlas();
        pm_initGL();
        initItemsGL(items, blockAtlas);
        hud.initGL();
        Circuitry::get().initGL();
    }
    void release() {
        // The labels' program is made on first use; the next context makes its own.
        releaseHudProgram();
        Circuitry::get().releaseGL();
        hud.freeGL();
        cleanupItemsGL(items);
        pm_cleanupGL();
        // Set back to 0 after deletion, so a second release would not delete a stale name.
        if (blockAtlas) glDeleteTextures(1, &blockAtlas);
        blockAtlas = 0;
    }

    // The gallery's hand-offs, each the flush the game's frame gives that screen.
    void fill(GalleryPaint& paint) {
        // Hooks that capture `this` point into these renderers, so the gallery must not call them
        // once the renderers are gone; renderScreenPictures puts the old hooks back for that
        // reason.
        paint.overlay = [](const GalleryLists& rects, const GalleryLists& glyphs, int w, int h) {
            pm_flush(rects, glyphs, w, h);
        };
        paint.frontEnd = [this](Menu& m) {
            // The menu belongs to the caller, so its GL side is made and dropped around this
            // single flush.
            m.initGL(blockAtlas);
            m.flushFrame();
            m.cleanup();
        };
        paint.bag = [this](const PlayerInventory& bag, const BagFrame& f, int w, int h) {
            items.bag.flushFrame(bag, f, w, h);
        };
        paint.hotbar = [this](const Inventory& hotbar, const HotbarFrame& f, int w, int h) {
            items.hotbar.flushFrame(hotbar, f, w, h);
        };
        paint.hud = [this](const GalleryLists& shapes, const GalleryLists& glyphs, int w, int h) {
            // The HUD's flush empties the lists it is given.
            GalleryLists s = shapes, g = glyphs;
            hud.flush(s, g, w, h);
        };
        paint.companionPanel = [this](const CompanionPanelFrame& f, int w, int h) {
            // The panel is flushed before its icons, since later drawing lands on top.
            pm_flush(f.rects, f.glyphs, w, h);
            renderCompanionIcons(f, w, h, blockAtlas, 0);
        };
        paint.trade = [this](const TradeFrame& f, int w, int h) {
            items.bag.flush(f.boxes, f.icons, w, h);
            items.bag.flushFont(f.glyphs, w, h);
        };
        paint.terminal = [](Circuitry::ScreenBatches& b, int w, int h) { Circuitry::get().drawScreenBatches(b, w, h); };
        paint.worldLabels = [](const GalleryLists& list, int w, int h) { drawHudList(list, w, h); };
    }
};

// The state a frame's 2D pass starts from: the whole window, nothing tested,
// nothing blended, the backdrop everywhere.
void startPicture(int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // glClear obeys the scissor box, so a test left on by the last screen would leave part of the
    // old picture standing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // On 8-bit channels 23 / 255 is stored as 23 again, which lets screenPixelsDrawn compare with
    // the backdrop exactly.
    glClearColor(SCREEN_BACKDROP[0] / 255.0f, SCREEN_BACKDROP[1] / 255.0f, SCREEN_BACKDROP[2] / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

ScreenPicture drawScreen(const GalleryScreen& s, int w, int h) {
    ScreenPicture p;
    p.name = s.name;
    p.file = screenPictureFile(s.name);
    p.width = w;
    p.height = h;
    // Drains errors left by the set-up or the screen before, so that glErrors holds this screen's
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    startPicture(w, h);
    s.open();
    s.draw(w, h);
    s.close();
    glFinish();
    // Read after close(), so its errors count too, but before the read-back, whose own errors are
    // not the screen's.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) p.glErrors.push_back(e);
    p.rgba = readFramebufferTopFirst(w, h);
    return p;
}

}  // namespace

// A gap is written only when another letter or digit follows, so no name starts or ends with '_':
// "Bag (open) 2" becomes "bag_open_2.png". Names that differ only in case or punctuation share one
// file name.
std::string screenPictureFile(const std::string& screenName) {
    std::string out;
    bool gap = false;
    for (const char ch : screenName) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // past 127.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            if (gap && !out.empty()) out += '_';
            out += static_cast<char>(std::tolower(c));
            gap = false;
        } else {
            gap = true;
        }
    }
    return out + ".png";
}

// Alpha is not compared: a pixel that differs from the backdrop in alpha alone counts as not
// drawn.
size_t screenPixelsDrawn(const ScreenPicture& p) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        if (p.rgba[i] != SCREEN_BACKDROP[0] || p.rgba[i + 1] != SCREEN_BACKDROP[1] || p.rgba[i + 2] != SCREEN_BACKDROP[2])
            ++n;
    return n;
}

bool renderScreenPictures(int w, int h, const std::function<void(const ScreenPicture&)>& each, std::string& error) {
    bool ready = false;
    // A window can come back with `ready` still false; it then has to be closed here before the
    // failure is returned.
    GLFWwindow* window = openOffscreenWindow(w, h, 4, "screen snapshot", ready, error);
    if (!window) return false;
    if (!ready) {
        closeOffscreenWindow(window);
        return false;
    }
    ScreenRenderers gl;
    gl.init();
    GalleryPaint& paint = galleryPaint();
    // A copy of the gallery's shared hooks, because fill() overwrites them with ones tied to the
    // local `gl`.
    const GalleryPaint kept = paint;
    gl.fill(paint);
    // `each` receives a temporary picture, so it must copy whatever it wants to keep after it
    // returns.
    for (const GalleryScreen& s : screenGallery()) each(drawScreen(s, w, h));
    for (const GalleryScreen& s : screenGalleryLeftOut()) each(drawScreen(s, w, h));
    // The hooks go back before the renderers are released, and the renderers are released while
    // the window's context still exists to delete their objects.
    paint = kept;
    gl.release();
    closeOffscreenWindow(window);
    return true;
}
