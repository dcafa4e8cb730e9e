#include "render/navi/navi_wiring.h"

#include "core/frame_hooks.h"
#include "core/game_globals.h"
#include "core/render_hooks.h"
#include "body/camera.h"
#include "npc/guide/navi.h"
#include "render/navi/navi_renderer.h"

void installGuide(Navi& navi, NaviRenderer& renderer, const NPCManager& npcs) {
    Navi* guide = &navi;
    NaviRenderer* drawing = &renderer;
    const NPCManager* m = &npcs;
    g_renderResourceHooks.guideInitGL = [drawing] { drawing->initGL(); };
    if (!g_frameHooks.naviAndCoin) {
        g_frameHooks.naviAndCoin = [guide, m](float dt) {
            if (g_camera) guide->update(dt, g_camera->eye(), g_camera->front, *m);
        };
    }
}
