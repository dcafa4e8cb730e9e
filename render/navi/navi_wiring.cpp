#include "render/navi/navi_wiring.h"

#include "core/render_hooks.h"
#include "render/navi/navi.h"

void installGuide(Navi& navi) {
    Navi* guide = &navi;
    g_renderResourceHooks.guideInitGL = [guide] { guide->initGL(); };
}
