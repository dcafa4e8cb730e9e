/*
 * Creates and deletes the GL objects the frame's passes share, and ties the renderers and item
 * screens together at start-up. createRenderResources runs the stages in a fixed order, because
 * later ones use what earlier ones made: the world renderer's block atlas texture goes to the
 * menu, hotbar and bag. Two function hooks, g_flushProjVerts and pm_itemSpriteUV, let other code
 * reach the billboards and item icons; releaseRenderResources clears them along with the objects
 * behind them. Both ends need the GL context current.
 */
#include "app/render_resources.h"

#include <GL/glew.h>

#include "app/game_objects.h"
#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "render/creatures/avatar/skin_image.h"
#include "core/asset_paths.h"
#include "core/game_globals.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "render/fx/glow_program.h"
#include "kit/gl_texture.h"
#include "kit/shader_build.h"
#include "render/torch_flames.h"
#include "ui/hud/hud_wiring.h"
#include "ui/frontend/menu.h"
#include "ui/items_gl.h"
#include "kit/overlay.h"
#include "render/world_renderer.h"
#include "world/world.h"

// In these names 0 means "not made": the release step tests for it before deleting and puts it
// back afterwards.
UnderwaterGL g_underwaterGL;
unsigned g_projShader = 0, g_projVAO = 0, g_projVBO = 0;
unsigned g_itemAtlasTex = 0;
ItemAtlas g_itemAtlas;

namespace {

// Positions are passed through as clip coordinates, so the quad covers the viewport without a
// matrix. Both underwater programs share this stage.
const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); }
)";

const char* kTintFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 FragColor;
void main() { FragColor = uColor; }
)";

// Moving bands of light seen from under water, brightest towards the sun.
const char* kShaftFragment = R"(#version 330 core
uniform float uTime;
uniform vec2 uScreenSize;
uniform vec2 uSunScreen;
uniform float uSunElev;
out vec4 FragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 w = f * f * (3.0 - 2.0 * f);
    float a = hash(i), b = hash(i + vec2(1.0, 0.0)), c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, w.x), mix(c, d, w.x), w.y);
}
void main() {
    vec2 uv = gl_FragCoord.xy / uScreenSize;
    vec2 dir = uSunScreen - uv;
    float dist = length(dir);
    float shafts = 0.0;
    for (int i = 0; i < 8; ++i) {
        float t = float(i) / 8.0;
        vec2 sp = uv + dir * t * 0.5;
        float perp = dot(sp - uSunScreen, vec2(-dir.y, dir.x) / max(dist, 0.001));
        float band = noise(vec2(perp * 18.0, uTime * 0.4 + t * 3.0));
        float band2 = noise(vec2(perp * 9.0 + 5.0, uTime * 0.25 + t * 2.0 + 1.7));
        shafts += smoothstep(0.45, 0.65, band) * smoothstep(0.40, 0.60, band2);
    }
    shafts /= 8.0;
    float falloff = clamp(1.0 - dist * 1.4, 0.0, 1.0);
    falloff *= falloff;
    float edgeFade = clamp(min(min(uv.x, uv.y), min(1.0 - uv.x, 1.0 - uv.y)) * 8.0, 0.0, 1.0);
    float dayBrightness = smoothstep(0.0, 0.12, uSunElev) * (0.5 + uSunElev * 0.5);
    float intensity = shafts * falloff * edgeFade * dayBrightness * 0.28;
    vec3 rayColor = mix(vec3(0.3, 0.7, 1.0), vec3(0.9, 0.95, 1.0), uSunElev * 0.5);
    FragColor = vec4(rayColor * intensity, intensity * 0.5);
}
)";

}  // namespace

// Links both underwater programs and records the quad's layout in a vertex array, so a pass only
// has to bind that array and draw six vertices.
void createUnderwaterGL() {
    g_underwaterGL.tintProgram = linkProgram(kQuadVertex, kTintFragment, "underwater tint");
    g_underwaterGL.shaftProgram = linkProgram(kQuadVertex, kShaftFragment, "underwater light shafts");
    // Two triangles of three x, y pairs each, from -1 to 1 on both axes: 6 vertices x 2 floats =
    // 12.
    static const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &g_underwaterGL.vao);
    glGenBuffers(1, &g_underwaterGL.vbo);
    glBindVertexArray(g_underwaterGL.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_underwaterGL.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    // The attribute remembers the buffer bound to GL_ARRAY_BUFFER at this call, so the buffer must
    // be bound before it and may be unbound afterwards.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void createProjectileBillboards() {
    g_projShader = linkGlowProgram("billboard");
    createGlowVertexArray(g_projVAO, g_projVBO);
    // The hook is set only when the program linked; otherwise it stays as it was, and nothing is
    // sent through a program that does not exist.
    if (g_projShader) g_flushProjVerts = flushProjVerts;
}

void flushProjVerts(std::vector<float>& verts, const glm::mat4& mvp) {
    flushGlowBatch(g_projShader, g_projVAO, g_projVBO, verts, mvp);
}

// Loads the skin first, since the upload below reads g_skinPixels, then makes a texture of SKIN_W
// x SKIN_H from it.
void createSkinTexture(const char* skinPath) {
    loadPlayerSkin(skinPath);
    glGenTextures(1, &g_skinTex);
    glBindTexture(GL_TEXTURE_2D, g_skinTex);
    setTexture2DSampling(GL_NEAREST, GL_NEAREST);
    // Unpack alignment is context-wide state that another upload may have changed. Rows of 4-byte
    // pixels are always a multiple of 4 long, so with this value GL expects no padding between
    // them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SKIN_W, SKIN_H, 0, GL_RGBA, GL_UNSIGNED_BYTE, g_skinPixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    g_skinDirty = false;  // the texture holds the pixels now
}

namespace {

// Builds the atlas image, uploads it, then hands the atlas and texture name to the equipment, if
// there is one, and installs the icon lookup.
void createItemAtlas(const char* spriteDir) {
    const ItemAtlasImage image = buildItemAtlasImage(assetPath(spriteDir), g_itemAtlas);
    g_itemAtlasTex = createItemAtlasTexture(image);
    if (g_equipment) {
        g_equipment->atlas = g_itemAtlas;
        g_equipment->atlasTexture = g_itemAtlasTex;
    }
    // Captures nothing and reads g_itemAtlas at the time of each call. It returns false, leaving
    // uv untouched, for an item without a sprite (0) or a sprite with an empty cell; otherwise uv
    // becomes uMin, vMin, uMax, vMax.
    pm_itemSpriteUV = [](int item, float uv[4]) {
        const int sprite = itemDef(item).sprite;
        if (sprite == 0) return false;
        const UVRect r = g_itemAtlas.uvForSprite(sprite);
        if (r.empty()) return false;
        uv[0] = r.uMin;
        uv[1] = r.vMin;
        uv[2] = r.uMax;
        uv[3] = r.vMax;
        return true;
    };
}

}  // namespace

// The size is fixed, not taken from the image, so image.rgba must hold the full 160 x 224 x 4 =
// 143360 bytes. The caller owns the returned texture.
unsigned createItemAtlasTexture(const ItemAtlasImage& image) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ITEM_ATLAS_W, ITEM_ATLAS_H, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
    // line the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

void createRenderResources(World& world, WorldRenderer& renderer, Menu& menu, const char* spriteDir) {
    // Renderers that start-up already made are left as they are.
    createUnderwaterGL();
    // A non-zero atlas texture marks the renderer as already initialised. This has to come before
    // the menu, hotbar and bag, which are given that texture's name.
    if (!renderer.atlasTex) renderer.initGL(world);
    Circuitry::get().initGL();
    setCircuitryWorld(world);
    if (!menu.program) menu.initGL(renderer.atlasTex);
    // Set even when the menu was initialised earlier, so that it shows the current atlas in either
    // case.
    menu.backgroundTexture = renderer.atlasTex;
    if (g_inventory) {
        if (!g_itemScreensGL.hotbar.program) g_itemScreensGL.hotbar.initGL();
        g_itemScreensGL.hotbar.blockIconTexture = renderer.atlasTex;
    }
    if (g_playerInv) {
        if (!g_itemScreensGL.bag.program) g_itemScreensGL.bag.initGL();
        g_itemScreensGL.bag.blockIconTexture = renderer.atlasTex;
    }
    if (g_creatureRenderer) g_creatureRenderer->initGL();
    if (g_naviRenderer) g_naviRenderer->initGL();
    createSkinTexture();
    createProjectileBillboards();
    if (g_playerHud) initCharacterScreenGL(*g_playerHud, g_equipment);
    createItemAtlas(spriteDir);
    // The screens find each other: the hotbar draws item icons from the
    // equipment's atlas and hands worn items to the bag.
    if (g_inventory) {
        // g_equipment and g_playerInv may be null here; the hotbar then simply holds a null link.
        g_inventory->equipment = g_equipment;
        g_inventory->bag = g_playerInv;
    }
    if (g_playerInv) g_playerInv->hotbar = g_inventory;
}

// Each helper takes its name by reference and zeroes it after deleting, so a second call finds
// zeros and deletes nothing.
void releaseRenderResources() {
    auto delProgram = [](unsigned& p) {
        if (p) glDeleteProgram(p);
        p = 0;
    };
    auto delArray = [](unsigned& a) {
        if (a) glDeleteVertexArrays(1, &a);
        a = 0;
    };
    auto delBuffer = [](unsigned& b) {
        if (b) glDeleteBuffers(1, &b);
        b = 0;
    };
    auto delTexture = [](unsigned& t) {
        if (t) glDeleteTextures(1, &t);
        t = 0;
    };
    delProgram(g_underwaterGL.tintProgram);
    delProgram(g_underwaterGL.shaftProgram);
    delArray(g_underwaterGL.vao);
    delBuffer(g_underwaterGL.vbo);
    // Cleared before the program and buffers go, so that the hook never leads to deleted objects.
    g_flushProjVerts = nullptr;
    delProgram(g_projShader);
    delArray(g_projVAO);
    delBuffer(g_projVBO);
    delTexture(g_skinTex);
    // Must come before the deletion, which zeroes g_itemAtlasTex and would make this comparison
    // fail. Equipment that has since been given another texture keeps it.
    if (g_equipment && g_equipment->atlasTexture == g_itemAtlasTex) g_equipment->atlasTexture = 0;
    delTexture(g_itemAtlasTex);
    pm_itemSpriteUV = nullptr;
}
