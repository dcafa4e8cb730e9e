// Grass clumps and fire flames: rebuild the instance records on their
// triggers, upload them into the pre-sized buffers, and draw them.
#include <GL/glew.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "core/graphics_settings.h"
#include "world/decor_instances.h"
#include "render/frustum.h"
#include "render/instanced_meshes.h"
#include "render/world_renderer.h"
#include "world/world.h"

namespace {

// Writes the records into an instance buffer; never more than it holds.
int uploadRecords(uint32_t vbo, const std::vector<float>& recs, int maxRecords) {
    // Integer division counts whole records, so a partial tail is dropped. The cap is applied in
    // size_t, before the narrowing to int.
    const int count = static_cast<int>(std::min(recs.size() / DECOR_RECORD_FLOATS, static_cast<size_t>(maxRecords)));
    if (vbo != 0 && count > 0) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // glBufferSubData overwrites the start of existing storage and cannot enlarge it, which is
        // why the count is capped above.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count) * DECOR_RECORD_FLOATS * sizeof(float),
                        recs.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    return count;
}

// Points the instance attributes (3-7) of the bound vertex array at the
// records from `first` on, in the bound instance buffer.
void pointInstanceAttributes(int first) {
    const GLsizei stride = DECOR_RECORD_FLOATS * sizeof(float);
    const int sizes[5] = {3, 2, 1, 1, 1};
    // Byte offsets are the running sum of the sizes at four bytes a float: 3 floats end at 12, 2
    // more at 20, then 24 and 28.
    const int offsets[5] = {0, 12, 20, 24, 28};
    // Each pointer call records the buffer bound at that moment, so the instance buffer must
    // already be bound. The starting record goes into the byte offset because the instanced draw
    // used here has no base-instance argument.
    for (int i = 0; i < 5; ++i)
        glVertexAttribPointer(3 + i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(first) * stride + offsets[i]));
}

// Vertex counts of the base meshes the vertex arrays were made from.
int meshVertices(const std::vector<float>& mesh) { return static_cast<int>(mesh.size() / BLADE_VERTEX_FLOATS); }

}  // namespace

void WorldRenderer::updateGrassInstances(World& world, const glm::vec3& camPos) {
    if (!decor.grassDue(camPos, world.grassDirty.load(std::memory_order_relaxed))) return;
    // Cleared before the build, so a mark set while the build runs survives and is seen by a later
    // check.
    world.grassDirty.store(false, std::memory_order_relaxed);
    decor.grassLastPos = camPos;
    decor.grassFrames = 0;
    decor.grassBuilt = true;
    decor.meshesChanged = false;
    // The records and the ranges are filled together: a range's first and count index into this
    // record list, so drawGrass may only use them with the upload that follows.
    buildGrassInstances(world, camPos, world.config.grassRadius, decor.grassBuf, &decor.grassRanges);
    // The uploaded count can be smaller than what the ranges cover when the list is over the cap;
    // drawGrass trims the ranges to it.
    grassInstanceCount = uploadRecords(grassInstanceVBO, decor.grassBuf, GRASS_MAX_RECORDS);
}

void WorldRenderer::updateFireFlameInstances(World& world, const glm::vec3& camPos) {
    if (!decor.flameDue(camPos)) return;
    // The position of this build is stored so that later calls can measure against it.
    decor.flameLastPos = camPos;
    decor.flamesBuilt = true;
    buildFlameInstances(world, camPos, decor.flameBuf);
    flameInstanceCount = uploadRecords(flameInstanceVBO, decor.flameBuf, FLAME_MAX_RECORDS);
}

void WorldRenderer::drawGrass(const World& world, const glm::mat4& viewProj, const glm::vec3& camPos) {
    if (!g_grassEnabled || grassInstanceCount <= 0 || grassProgram == 0 || grassVAO == 0) return;
    // The mesh is built once, on the first draw that passes the checks above, just to learn its
    // vertex count.
    static const int grassVerts = meshVertices(buildGrassClumpMesh());
    const GrassUniforms& u = uniforms.grass;
    // The fade ends at 95% of the build radius, inside the edge of the grass: a radius of 100
    // gives 95.
    const float fogStart = world.config.grassFade, fogEnd = 0.95f * world.config.grassRadius;
    glUseProgram(grassProgram);
    glUniformMatrix4fv(u.uMVP, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(u.uTime, s_waterTime.load(std::memory_order_relaxed));
    glUniform1f(u.uWindStr, 0.55f);
    glUniform4f(u.uGrassColor, 0.3f, 0.68f, 0.18f, 1.0f);
    glUniform3f(u.uCamPos, camPos.x, camPos.y, camPos.z);
    glUniform1f(u.uGrassFogStart, fogStart);
    glUniform1f(u.uGrassFogEnd, fogEnd);
    // The density is 4.6 spread over the fade distance: 46 units give 0.1. The floor of 1 prevents
    // a zero or negative divisor when the fade starts at or beyond its end.
    glUniform1f(u.uGrassFogDensity, 4.6f / std::max(fogEnd - fogStart, 1.0f));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Without depth writes a blended clump cannot hide another one drawn after it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(grassVAO);
    // Only the chunks whose clumps can be on screen: the vertex work of tens of
    // thousands of clumps is what a software renderer feels.
    const Frustum fr = frustumFromMatrix(viewProj);
    // Stays bound through the whole loop, because each flush points the attributes into it.
    glBindBuffer(GL_ARRAY_BUFFER, grassInstanceVBO);
    int runFirst = 0, runCount = 0;
    // Draws the pending run with one instanced call and empties it; with nothing pending it does
    // nothing.
    auto flush = [&] {
        if (runCount <= 0) return;
        pointInstanceAttributes(runFirst);
        glDrawArraysInstanced(GL_TRIANGLES, 0, grassVerts, runCount);
        runCount = 0;
    };
    for (const DecorRange& r : decor.grassRanges) {
        // Trims a range to the uploaded records: with 1000 uploaded, a range of 20 from 990 keeps
        // 10, and one starting at 1000 is skipped.
        const int first = r.first, count = std::min(r.count, grassInstanceCount - r.first);
        if (count <= 0 || boxOutsideFrustum(fr, r.lo, r.hi)) continue;
        // Ranges that touch in the buffer share a draw: a run of 40 from 0 takes in a range
        // starting at 40. A culled range leaves a gap, so the next visible one starts a new run.
        if (runCount > 0 && runFirst + runCount == first) {
            runCount += count;
        } else {
            flush();
            runFirst = first, runCount = count;
        }
    }
    // The last run has no following range to push it out.
    flush();
    // The vertex array remembers its pointers, so they go back to record 0. This must happen while
    // the instance buffer is still bound.
    pointInstanceAttributes(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(blockProgram);
}

void WorldRenderer::drawFireFlames(const glm::mat4& viewProj, const glm::vec3& camPos) {
    if (flameInstanceCount <= 0 || flameProgram == 0 || flameVAO == 0) return;
    static const int flameVerts = meshVertices(buildFlameMesh());
    const FlameUniforms& u = uniforms.flame;
    glUseProgram(flameProgram);
    glUniformMatrix4fv(u.uMVP, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(u.uTime, s_waterTime.load(std::memory_order_relaxed));
    glUniform3f(u.uCamPos, camPos.x, camPos.y, camPos.z);
    glUniform1f(u.uFogStart, 20.0f);
    glUniform1f(u.uFogEnd, 46.0f);
    glEnable(GL_BLEND);
    // Additive blending: overlapping flames sum up, so their order does not matter and the
    // instances need no sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(flameVAO);
    glDrawArraysInstanced(GL_TRIANGLES, 0, flameVerts, flameInstanceCount);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // Puts back the usual alpha blend function, so a later draw that merely enables blending does
    // not inherit the additive one.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glUseProgram(blockProgram);
}
