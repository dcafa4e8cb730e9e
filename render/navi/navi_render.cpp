// The guide's frame handed over pass by pass: dust, wings, body, rays, then
// the readout. Builds lists only; the sink draws them.
#include "npc/guide/navi.h"
#include "render/navi/navi_geometry.h"
#include "render/navi/navi_renderer.h"

void NaviRenderer::renderTo(NaviDrawSink& sink, const glm::mat4& viewProj, const glm::mat4& view,
                            const glm::mat4& proj, int width, int height) const {
    // Reused from frame to frame; each pass's draw empties it.
    static thread_local std::vector<float> batch;
    batch.reserve(4096);
    batch.clear();
    buildNaviDust(batch, navi, view);
    sink.glow(NaviPass::Dust, batch, viewProj);
    batch.clear();
    buildNaviWings(batch, navi);
    sink.glow(NaviPass::Wings, batch, viewProj);
    batch.clear();
    buildNaviBody(batch, navi);
    sink.glow(NaviPass::Body, batch, viewProj);
    batch.clear();
    buildNaviRays(batch, navi);
    sink.glow(NaviPass::Rays, batch, viewProj);
    batch.clear();
    std::vector<float> readout;
    if (buildNaviReadout(readout, navi, view, proj, width, height)) sink.readout(readout, width, height);
}
