// The NPC pass (every NPC posed, in one batch and one draw) and the
// single-creature preview (neutral pose at the origin).
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/npc_overlays.h"
#include "render/creatures/npc_pose.h"
#include "render/creatures/part_frame.h"

namespace {
// Turns the manager's NPCs into one list of boxes and draws it with a single flush. For each NPC
// of a valid kind, poseNPC builds a placed, turned and scaled matrix, then lets the combat move,
// death and emote change it in that order. That matrix goes both to the kind's builder and to the
// overlays, so extras follow the pose. The preview path skips poseNPC and the overlays, using just
// the kind's base scale and the walk swing.
constexpr float QUARTER_TURN = 1.5708f;

// Combat-move pose: tip about +x, and the limb swing while it plays.
void combatPose(const NPC& n, const MobDesc& desc, NpcPose& p) {
    float angle = 0.0f;
    switch (n.combatMove) {
    case 2:
    case 6:
    case 7:
        angle = (n.combatMove == 7 && !n.onGround) ? 0.55f : 0.35f;
        p.swing = std::sin(2.0f * n.animPhase) * 0.8f;
        p.dustSpeed = desc.runSpeed * 1.5f;
        break;
    case 9:
        angle = 0.2f;
        p.swing = std::sin(1.8f * n.animPhase) * 0.8f;
        p.dustSpeed = desc.runSpeed;
        break;
    case 4: angle = -0.4f; break;
    case 5:
    case 11:
        // Moves 5 and 11 lean less as moveRecovery runs down (0.5 gives -0.35), while move 10
        // leans more, from 0 at recovery 1 to -0.6 at 0.
        angle = -0.7f * std::max(n.moveRecovery, 0.0f);
        p.swing = 1.0f;
        break;
    case 10: angle = -0.6f * (1.0f - n.moveRecovery); break;
    default: return;
    }
    p.model = Rx(p.model, angle);
}

// Runs last, so its swing replaces that of a combat move, while its turns and shifts add to the
// matrix already built. The negated test also turns away a NaN timer.
void emotePose(const NPC& n, const MobDesc& desc, NpcPose& p) {
    const float t = n.emoteTimer;
    if (n.emote < 1 || n.emote > 9 || !(t > 0.0f)) return;
    glm::mat4& M = p.model;
    switch (n.emote) {
    case 1: M = Rz(M, std::sin(2.5f * t) * 0.12f), p.swing = std::sin(1.5f * t) * 0.4f; break;
    case 2: M = T(M, 0, std::fabs(std::sin(6.0f * t)) * 0.12f, 0), p.swing = std::sin(5.0f * t) * 0.9f; break;
    case 3: M = Rx(M, -0.25f), p.swing = std::sin(t) * 0.1f; break;
    case 4: M = T(M, std::sin(20.0f * t) * 0.03f, 0, 0), p.swing = std::sin(14.0f * t) * 0.8f; break;
    case 5:  // lying on its back
        // The lift comes before the tip, so it still points up; the small sine shift comes after
        // it, so it runs along the lying body's length.
        M = T(Rx(T(M, 0, desc.height * 0.5f * p.scale, 0), -QUARTER_TURN), 0, std::sin(0.8f * t) * 0.015f, 0);
        p.swing = 0.0f;
        break;
    case 6: M = Rx(M, std::exp(-3.0f * t) * 0.4f), p.swing = 0.7f; break;
    case 7: M = Rz(M, std::sin(1.8f * t) * 0.18f), p.swing = std::sin(1.5f * t) * 0.3f; break;
    case 8: M = Rx(M, -0.12f), p.swing = -0.6f; break;
    case 9:
        M = Rz(T(M, 0, std::fabs(std::sin(5.0f * t)) * 0.08f, 0), std::sin(5.0f * t) * 0.1f);
        p.swing = std::sin(4.5f * t) * 0.8f;
        break;
    }
}
}  // namespace

// Later steps multiply on the right and so act in the NPC's own turned and scaled frame. Move 8
// has no case in combatPose; its effect is the spin angle used here in place of yaw.
NpcPose poseNPC(NPC& n, const MobDesc& desc) {
    NpcPose p;
    const float facing = n.combatMove == 8 ? n.spinAngle : n.yaw;
    float s = desc.scale * (1.0f + 0.05f * static_cast<float>(n.evolutionStage)) * n.growthScale *
              (n.gender == 0 ? 1.08f : 1.0f);
    if (n.hurtTimer > 0.0f) s *= 1.0f + 0.25f * n.hurtTimer;
    if (n.levelUpGlow > 0.0f) {
        // A glow of 1.8 gives u = 1, so the colour is multiplied by 4 and the size pulses by up to
        // 18 percent.
        const float t = n.levelUpGlow, u = t * 0.5555556f;
        n.colorMul = glm::vec3(1.0f + 3.0f * u);
        s *= 1.0f + 0.18f * u * std::fabs(std::sin(14.0f * t));
    }
    p.scale = s;
    p.model = glm::scale(Ry(glm::translate(glm::mat4(1.0f), n.pos), facing), glm::vec3(s));
    p.swing = std::sin(n.animPhase) * 0.55f;
    combatPose(n, desc, p);
    if (n.dead) {
        // No health to measure (maximum 0 or less) counts as none left.
        const float r = n.maxHp > 0.0f ? n.hp / n.maxHp : 0.0f;
        // The roll grows as health falls: 60 percent left gives 0.8. At 0.2146 left, 2 * (1 - r)
        // reaches a quarter turn, so the cap joins without a jump.
        p.model = Rz(p.model, r > 0.2146f ? 2.0f * (1.0f - r) : QUARTER_TURN);
    }
    emotePose(n, desc, p);
    return p;
}

// Appends to batch without clearing it. It also asks for foot dust, so a second build in one frame
// would ask twice.
void CreatureRenderer::buildRenderBatch(std::vector<float>& batch) {
    std::vector<TagAlongCandidate> candidates;
    gatherTagAlongCandidates(manager, candidates);
    for (size_t i = 0; i < manager.npcs.size(); ++i) {
        NPC& n = manager.npcs[i];
        // Must come before DESC is indexed by the kind.
        if (!validMobKind(kindIndex(n.kind))) continue;
        const MobDesc& desc = NPCManager::DESC[kindIndex(n.kind)];
        const NpcPose p = poseNPC(n, desc);
        if (p.dustSpeed > 0.0f) manager.spawnFootDust(n.pos, p.dustSpeed);
        const CreatureBuilderEntry e = creatureBuilder(kindIndex(n.kind));
        // A kind without a builder gets no body, but its overlays are still pushed.
        if (e.build) e.build(batch, n, p.model, builderAnim(e, p.swing, n.animPhase));
        pushNpcOverlays(batch, manager, i, p.model, candidates);
    }
}

void CreatureRenderer::render(const glm::mat4& viewProj) {
    // Reserved from the last frame's size, so a crowded frame does not regrow it.
    passBatch.reserve(8192);
    buildRenderBatch(passBatch);
    flush(passBatch, viewProj);
}

// DESC is read only once a builder has been found for the kind. Growth, gender, evolution and hurt
// do not change the size here.
void CreatureRenderer::buildSingleNPC(std::vector<float>& batch, const NPC& npc, float angle) {
    const int kind = kindIndex(npc.kind);
    const CreatureBuilderEntry e = creatureBuilder(kind);
    if (!e.build) return;
    const glm::mat4 M = glm::scale(Ry(glm::mat4(1.0f), angle), glm::vec3(NPCManager::DESC[kind].scale));
    e.build(batch, npc, M, builderAnim(e, std::sin(npc.animPhase) * 0.55f, npc.animPhase));
}

void CreatureRenderer::renderSingleNPC(const glm::mat4& viewProj, const NPC& npc, float angle) {
    std::vector<float> batch;
    batch.reserve(2048);
    buildSingleNPC(batch, npc, angle);
    flush(batch, viewProj);
}
