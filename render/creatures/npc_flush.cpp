#include <algorithm>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"

void CreatureRenderer::flush(std::vector<float>& batch, const glm::mat4& mvp) {
    if (batch.empty()) return;  // no draw, no GL state touched
    BoxDraw d;
    d.data = batch.data();
    d.floats = batch.size() - batch.size() % BOX_FLOATS;
    d.mvp = mvp;
    d.lighting.sunDir = sunDir;
    d.lighting.sunColor = sunColor;
    d.lighting.ambient = ambient;
    // The first eight lanterns light creatures; the rest are left out.
    const int n = static_cast<int>(std::min<size_t>(g_lanterns.size(), MAX_LANTERNS));
    std::copy(g_lanterns.begin(), g_lanterns.begin() + n, d.lighting.lanterns);
    d.lighting.numLanterns = n;
    if (g_boxDrawBackend) g_boxDrawBackend(d);
    batch.clear();
}
