// The 3D creatures pass: its steps, their order and their GL state.
#include "app/creatures/creatures_pass.h"

#include <mutex>
#include <vector>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/creatures/creatures_pass_records.h"
#include "app/creatures/creatures_pass_rules.h"
#include "app/frame_view.h"
#include "app/player_figures.h"
#include "app/render_resources.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/fx/glow_batch.h"
#include "render/navi/navi_renderer.h"
#include "render/torch_flames.h"
#include "ui/maps/map_colors.h"
#include "world/world.h"

std::function<void(const char* step)> g_creaturesPassTrace;
CreaturesPassRecords g_creaturesPassRecords;

namespace {

void trace(const char* step) {
    if (g_creaturesPassTrace) g_creaturesPassTrace(step);
}

// Kept from frame to frame so a busy frame does not regrow them.
std::vector<float> s_boxes;
// The steps append to these two shared lists and do not clear them, so each flush has to leave its
// list empty; otherwise the next step would draw the same vertices again.
std::vector<float> s_glow;

void drawTethers(World& world, const FrameView& v) {
    // Checked before anything is built, so no tether vertices are left in the shared list without
    // a flush.
    if (!g_camera || !g_projShader) return;
    std::vector<SkyIsland> islands;
    {
        // Generation threads append islands: copy them under the lock.
        std::lock_guard<std::mutex> lk(world.islandMutex);
        // The inner block ends the lock right after this copy, so the ribbon maths and the drawing
        // do not hold up generation.
        islands = world.skyIslands;
    }
    buildIslandTethers(s_glow, islands, g_camera->position);
    if (s_glow.empty()) return;
    trace("tethers");
    flushProjVerts(s_glow, v.viewProj);
}

void drawHoverBlocks(CreatureRenderer& creatures, const FrameView& v) {
    std::vector<HoverBlockView> blocks;
    g_creaturesPassRecords.hoverBlocks(blocks);
    for (const HoverBlockView& h : blocks)
        if (h.alive) pushBox(s_boxes, glm::vec3(0.0f), glm::vec3(0.5f), hoverBlockModel(h), 0.82f, 0.92f, 1.0f);
    // Empty when there are no blocks or all of them are dead; the step then neither traces nor
    // draws.
    if (s_boxes.empty()) return;
    trace("hoverBlocks");
    creatures.flush(s_boxes, v.viewProj);
}

void drawFallingBlocks(CreatureRenderer& creatures, World& world, const FrameView& v, double t) {
    for (const FallingBlock& fb : world.fallingBlocks) {
        unsigned char r, g, b;
        mm_blockColor(fb.block, static_cast<int>(fb.pos.x), static_cast<int>(fb.pos.z), r, g, b);
        // The delay serves as both switch and strength of the shake, so the wobble shrinks as it
        // runs down and stops at 0.
        const glm::vec3 p = fallingBlockShake(fb.pos, fb.delay, static_cast<float>(t));
        pushBox(s_boxes, glm::vec3(0.0f), glm::vec3(0.5f), glm::translate(glm::mat4(1.0f), p), r / 255.0f,
                g / 255.0f, b / 255.0f);
    }
    if (s_boxes.empty()) return;
    trace("fallingBlocks");
    creatures.flush(s_boxes, v.viewProj);
}

// Draws in two parts: the bobber goes through the glow batch as billboards, the line straight to
// GL because it is made of GL_LINES. Both take the bobber's place from bobberPoint at the same
// time value, so the line's end stays on the bobbing float.
void drawFishingLine(const FrameView& v, double t) {
    FishingLineView f;
    if (!g_creaturesPassRecords.fishingLine(f)) return;
    trace("fishingLine");
    const float tf = static_cast<float>(t);
    buildBobber(s_glow, f, tf, v.view);
    // With culling off, the bobber's quads show whichever way their corners wind.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    flushProjVerts(s_glow, v.viewProj);
    if (g_camera && g_projShader && g_projVAO && g_projVBO) {
        const Camera& c = *g_camera;
        // A walking camera's position is at the feet, so the eye height is added; otherwise the
        // position is used as it is. With a bodyHeight of 1.8 and a level view, the rod tip sits
        // 1.8 - 0.2 - 0.3 = 1.3 above the feet and 0.6 ahead.
        const float eyeOffset = c.walking ? c.bodyHeight - 0.2f : 0.0f;
        const glm::vec3 tip = c.position + 0.6f * c.front + glm::vec3(0.0f, eyeOffset - 0.3f, 0.0f);
        float line[28];
        buildFishingLine(line, tip, bobberPoint(f, tf));
        glUseProgram(g_projShader);
        glUniformMatrix4fv(glGetUniformLocation(g_projShader, "uMVP"), 1, GL_FALSE, &v.viewProj[0][0]);
        glBindVertexArray(g_projVAO);
        glBindBuffer(GL_ARRAY_BUFFER, g_projVBO);
        // Borrows the projectiles' buffer and its vertex layout, so the line must keep their seven
        // floats per vertex. sizeof gives all 112 bytes only because line is a local array; on a
        // pointer it would give the pointer's size.
        glBufferData(GL_ARRAY_BUFFER, sizeof(line), line, GL_DYNAMIC_DRAW);
        glLineWidth(1.5f);
        glDrawArrays(GL_LINES, 0, 4);
        // Line width is global GL state, so it goes back to 1 for whatever draws lines next.
        glLineWidth(1.0f);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The remote players are drawn next and must not inherit the line's blending or its disabled
    // culling.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void drawRemotePlayers(CreatureRenderer& creatures, const FrameView& v, float dt, double t) {
    const CreaturesPassRecords& h = g_creaturesPassRecords;
    std::vector<RemotePlayerView*> players;
    h.remotePlayers(players);
    const double now = h.steadyNow();
    // One clock drives every figure, so all of them swing in step, whether they move or not.
    const float limb = 4.0f * static_cast<float>(t);
    for (RemotePlayerView* p : players) {
        // A player silent for too long is skipped before the ageing below, so its emote timer
        // stands still until updates return.
        if (!p || !remotePlayerShown(p->lastUpdate, now)) continue;
        ageRemoteEmote(*p, dt);
        const ArmorVisuals armour = remotePlayerArmor(*p);
        // The body is red for as long as the flash time is positive; this pass only reads that
        // time and does not count it down.
        const glm::vec3 body = p->hitFlash > 0.0f ? glm::vec3(1.0f, 0.2f, 0.2f) : glm::vec3(0.9f, 0.75f, 0.55f);
        trace("remotePlayer");
        creatures.renderCharacter(v.viewProj, p->eyes - glm::vec3(0.0f, 1.62f, 0.0f),
                                  remotePlayerBodyYaw(p->yawDegrees), limb, body.r, body.g, body.b, p->backItem,
                                  0.5f * limb, &armour, p->emote, p->emoteTime);
    }
}

void drawDrone(CreatureRenderer& creatures, const FrameView& v) {
    DroneView d;
    if (!g_creaturesPassRecords.drone(d)) return;
    trace("drone");
    creatures.renderQuadcopter(v.viewProj, d.pos, d.yaw, d.rotor);
}

void drawMirrorBeams(CreatureRenderer& creatures, World& world, const FrameView& v) {
    std::vector<MirrorPuzzle> puzzles;
    {
        // Generation threads register puzzles: copy them under the lock.
        std::lock_guard<std::mutex> lk(world.registrationMutex);
        for (const auto& [key, m] : world.mirrorPuzzles)
            if (!m.beam.empty()) puzzles.push_back(m);
    }
    for (const MirrorPuzzle& m : puzzles) {
        buildMirrorBeam(s_boxes, m);
        // A beam made only of segments too short to draw yields no boxes, so there is nothing to
        // flush for that puzzle.
        if (s_boxes.empty()) continue;
        trace("mirrorBeams");
        creatures.flush(s_boxes, v.viewProj);
    }
}

}  // namespace

void drawCreaturesPass(CreatureRenderer& creatures, NaviRenderer* navi, const FrameView& v, float dt, double t) {
    const glm::mat4& vp = v.viewProj;
    // May be null: tethers, diorama ghosts, falling blocks and mirror beams are then left out
    // while the other steps still run.
    World* world = g_world;
    // Creature lighting and lanterns are the world pass's last step.
    if (!creatures.manager.npcs.empty()) trace("creatures");
    creatures.render(vp);
    if (!creatures.manager.particles.empty()) trace("particles");
    creatures.drawParticles(vp);
    if (!creatures.manager.dmgNumbers.empty() || !creatures.manager.holograms.empty()) trace("damageNumbers");
    creatures.drawDmgNumbers(v.proj, v.view, v.width, v.height);
    if (world) {
        drawTethers(*world, v);
        if (!world->dioramas.empty()) trace("dioramaGhosts");
        drawDioramaGhosts(creatures, *world, vp);
    }
    drawHoverBlocks(creatures, v);
    if (world) drawFallingBlocks(creatures, *world, v, t);
    if (navi) {
        trace("guide");
        navi->render(vp, v.view, v.proj, v.width, v.height);
    }
    trace("torches");
    renderTorches(vp, v.view, v.eye, static_cast<float>(t));
    if (!g_projectiles.empty() || !g_confetti.empty()) trace("projectiles");
    drawProjectilesAndConfetti(vp, v.view);
    drawFishingLine(v, t);
    drawRemotePlayers(creatures, v, dt, t);
    drawDrone(creatures, v);
    // Unlike the steps above, this call and the player body's answer whether they drew anything,
    // so their trace comes after the call.
    if (drawVehicles(creatures, vp, dt)) trace("vehicles");
    if (world) drawMirrorBeams(creatures, *world, v);
    if (drawPlayerBody(creatures, vp)) trace("playerBody");
    // Set outright rather than restored, so the state left behind does not depend on which steps
    // drew.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}
