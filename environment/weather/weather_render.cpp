/*
 * Draws the weather in one blended pass: clouds first, then rain, splashes, flakes, settled snow,
 * bolts, tornados, embers and comets. Clouds have their own program and a buffer of fixed size;
 * the batches share one program, one vertex array and one buffer that drawPrecipBatch refills for
 * each draw. render binds the shared program and vertex array once, so the steps after the clouds
 * rely on them staying bound.
 */
#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>

#include "core/graphics_settings.h"
#include "environment/weather/cloud_layers.h"
#include "environment/weather/weather_batches.h"
#include "environment/weather/weather_gl.h"
#include "environment/weather/weather_system.h"

namespace {

void drawClouds(WeatherSystem& ws) {
    const float cover = cloudCover(ws.rain, ws.fogDensity);
    const bool stormy = cloudStormy(ws.targetType, ws.rain);
    const bool snowy = ws.targetType == WT_SNOWY;
    ws.refreshCloudLayers(cover, stormy, snowy);

    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glUseProgram(ws.cloudProgram);
    glBindVertexArray(ws.cloudVao);
    glBindBuffer(GL_ARRAY_BUFFER, ws.cloudVbo);
    glUniformMatrix4fv(glGetUniformLocation(ws.cloudProgram, "uMVP"), 1, GL_FALSE, glm::value_ptr(ws.viewProj));
    glUniform1f(glGetUniformLocation(ws.cloudProgram, "uDayLight"), ws.daylight);
    const GLint scroll = glGetUniformLocation(ws.cloudProgram, "uScrollDelta");
    const GLint color = glGetUniformLocation(ws.cloudProgram, "uColor");
    // Both layers go through the start of the same buffer, so each is drawn before the next
    // upload. Pass 0 is archetype 2 at its own alpha; pass 1 is the featured archetype, scaled by
    // featuredAlpha while it fades in.
    for (int pass = 0; pass < 2; ++pass) {
        const CloudLayerCache& c = ws.cloudCaches[pass];
        const int archetype = pass == 0 ? 2 : ws.featuredArchetype;
        if (!cloudLayerDrawn(c, archetype, ws.rain, stormy)) continue;
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(c.vertices.size() * sizeof(float)), c.vertices.data());
        // The mesh keeps the scroll it was built at as its anchor: with anchor 100 and scroll
        // 103.5 the shader shifts it by 3.5, so drifting needs no rebuild.
        glUniform2f(scroll, ws.cloudScrollX - c.anchorX, ws.cloudScrollZ - c.anchorZ);
        const float m = pass == 0 ? 1.0f : ws.featuredAlpha;
        glUniform4f(color, c.grey, c.grey, c.grey + c.blueBoost, c.alpha * m);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(c.vertices.size() / 4));
        ++ws.renderDrawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

// Wide lines where the driver takes them, else the 1-pixel lines it allows.
void setBoltLineWidth() {
    // Starting at 1 means a query that writes nothing still ends in 1-pixel lines.
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    glLineWidth(range[1] >= 2.0f ? 2.0f : 1.0f);
}

}  // namespace

// The caller must have the precipitation program and vertex array bound. Specifying the whole
// buffer anew lets draws already issued keep their data.
void drawPrecipBatch(WeatherSystem& ws, const std::vector<float>& batch, unsigned mode) {
    if (batch.size() < PRECIP_FLOATS) return;
    glBindBuffer(GL_ARRAY_BUFFER, ws.precipVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(float)), batch.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(batch.size() / PRECIP_FLOATS));
    ++ws.renderDrawCalls;
}

void WeatherSystem::render() {
    renderDrawCalls = 0;
    // Without the precipitation program or vertex array the clouds are left out too, and the draw
    // count stays 0.
    if (!precipProgram || !precipVao) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    if (g_cloudsEnabled && cloudVao && cloudProgram && cloudsReady) drawClouds(*this);

    glUseProgram(precipProgram);
    glUniformMatrix4fv(glGetUniformLocation(precipProgram, "uMVP"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(glGetUniformLocation(precipProgram, "uDayLight"), daylight);
    glBindVertexArray(precipVao);

    // Reused from frame to frame so the arrays are not reallocated.
    static WeatherBatches batches;
    buildWeatherBatches(*this, batches);
    drawPrecipBatch(*this, batches.rain, GL_TRIANGLES);
    drawPrecipBatch(*this, batches.splashes, GL_TRIANGLES);
    drawPrecipBatch(*this, batches.flakes, GL_TRIANGLES);
    if (!batches.tufts.empty()) {
        // The tufts alone write depth: settled snow hides what lies behind it.
        glDepthMask(GL_TRUE);
        drawPrecipBatch(*this, batches.tufts, GL_TRIANGLES);
        glDepthMask(GL_FALSE);
    }
    if (!batches.bolts.empty()) {
        setBoltLineWidth();
        drawPrecipBatch(*this, batches.bolts, GL_LINES);
    }
    renderTornados();
    drawPrecipBatch(*this, batches.embers, GL_TRIANGLES);
    renderComets();

    glBindVertexArray(0);
    // glClear does not touch the depth buffer while the mask is off, so depth writes have to be
    // back on before the next clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
