// Overlays drawn with an NPC: cart, crown, pet, tag-along animal, emote sign.
#include "render/creatures/npc_overlays.h"
#include "render/creatures/builder_kit.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "npc/npc_manager.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/part_frame.h"

namespace {
// Compared with n.role in pushNpcOverlays, and only for a living Human.
constexpr NPCRole MERCHANT_CART_ROLE = 11;

using V = glm::vec3;

// Builds a frame in world space from a position and a heading, without the NPC's model matrix or
// scale. Local +z becomes (sin yaw, 0, cos yaw), the forward direction used throughout these
// overlays.
glm::mat4 at(V pos, float yaw) { return Ry(glm::translate(glm::mat4(1.0f), pos), yaw); }

void merchantCart(std::vector<float>& out, const NPC& n) {
    // Subtracting the forward vector puts the cart 2.5 behind its owner: at yaw 0 it stands at z -
    // 2.5, with the same heading.
    const glm::mat4 C = at(n.pos - 2.5f * V(std::sin(n.yaw), 0.0f, std::cos(n.yaw)), n.yaw);
    const V wood(0.55f, 0.35f, 0.15f), wheel(0.3f, 0.2f, 0.1f), axle(0.25f, 0.18f, 0.08f);
    box(out, C, {0, 0.55f, 0}, {1.6f, 0.2f, 0.9f}, {0.65f, 0.45f, 0.2f});
    // One end board and two side boards; the -x end stays open.
    box(out, C, {0.72f, 0.8f, 0}, {0.08f, 0.5f, 0.9f}, wood);
    box(out, C, {0, 0.8f, 0.42f}, {1.6f, 0.5f, 0.08f}, wood);
    box(out, C, {0, 0.8f, -0.42f}, {1.6f, 0.5f, 0.08f}, wood);
    box(out, C, {0, 1.18f, 0}, {1.5f, 0.1f, 0.86f}, {0.9f, 0.85f, 0.6f});
    // Wheels 0.6 high and centred at 0.3 just touch the height of n.pos.y.
    for (float x : {-0.65f, 0.65f})
        for (float z : {0.44f, -0.44f}) box(out, C, {x, 0.3f, z}, {0.1f, 0.6f, 0.6f}, wheel);
    for (float x : {-0.65f, 0.65f}) box(out, C, {x, 0.3f, 0}, {0.1f, 0.1f, 1.0f}, axle);
}

// Heights are measured in M's own units from d.height, without d.scale; emoteSign multiplies by
// the scale because it works in world space.
void evolutionCrown(std::vector<float>& out, const NPC& n, const MobDesc& d, const glm::mat4& M) {
    const float h = d.height, w = d.width;
    const V gem(n.gemColor[0], n.gemColor[1], n.gemColor[2]);
    box(out, M, {0, h + 0.42f, 0}, {0.08f, 0.28f, 0.08f}, gem);
    const V prongs[4] = {{-0.14f, h + 0.34f, 0}, {0.14f, h + 0.34f, 0}, {0, h + 0.34f, -0.1f}, {0, h + 0.34f, 0.1f}};
    for (const V& p : prongs) box(out, M, p, {0.06f, 0.18f, 0.06f}, 0.85f * gem);
    box(out, M, {0, h + 0.18f, 0}, {0.22f, 0.04f, 0.16f}, 0.6f * gem);
    // Thin bands at fixed shares of the height: a kind 2 high gets them at 0.5, 1.1 and 1.6.
    for (float k : {0.25f, 0.55f, 0.8f}) box(out, M, {0, k * h, 0}, {0.6f * w, 0.03f, 0.6f * w}, 0.4f * gem);
}

// A copy of the owner drawn by another kind's builder, coloured through its tint.
void petCopy(std::vector<float>& out, const NPC& owner, MobKind kind, V colour, const glm::mat4& frame, float anim) {
    // The builder comes from the kind argument, while copy.kind stays the owner's. The other
    // copied fields stay too, so the pet's builder sees the owner's timers, eyes and evolution
    // stage. A kind without a builder draws nothing.
    const CreatureBuilderEntry e = creatureBuilder(kindIndex(kind));
    if (!e.build) return;
    NPC copy = owner;
    // The colour goes into both tint and colorMul, so neither keeps the owner's value.
    copy.tint[0] = colour.r, copy.tint[1] = colour.g, copy.tint[2] = colour.b;
    copy.colorMul = colour;
    e.build(out, copy, frame, anim);
}

void lizard(std::vector<float>& out, const NPC& n, const glm::mat4& P) {
    const glm::mat4 F = glm::scale(P, V(0.28f));
    const V m = n.colorMul;
    // The owner's colorMul shifts a green base: (1, 1, 1) gives (0.5, 0.9, 0.3).
    const V L(0.1f + 0.4f * m.r, 0.3f + 0.6f * m.g, 0.1f + 0.2f * m.b);
    const float a = std::sin(1.0f + n.animPhase) * 0.18f;
    box(out, F, {0, 0.18f, 0}, {0.55f, 0.14f, 0.22f}, L);
    box(out, F, {0, 0.22f, -0.35f}, {0.22f, 0.14f, 0.18f}, {1.1f * L.r, 0.9f * L.g, L.b});
    box(out, F, {0, 0.14f, 0.4f}, {0.1f, 0.1f, 0.28f}, L);
    const V leg(0.9f * L.r, 0.8f * L.g, 0.9f * L.b);
    // Legs that share the sign of a are diagonal partners, and they move up and down instead of
    // turning.
    const V legs[4] = {{0.32f, 0.04f + a, -0.1f}, {-0.32f, 0.04f - a, -0.1f}, {0.3f, 0.04f - a, 0.15f},
                       {-0.3f, 0.04f + a, 0.15f}};
    for (const V& p : legs) box(out, F, p, {0.1f, 0.12f, 0.08f}, leg);
}

void villagerPet(std::vector<float>& out, const NPC& n) {
    // The pet stands 0.85 away, 0.85 rad off the owner's heading: at yaw 0 that is about (-0.64,
    // 0.56) in x and z. tagAlong uses a positive angle, which keeps its animal on the other side.
    const glm::mat4 P = at(n.pos + 0.85f * V(std::sin(n.yaw - 0.85f), 0.0f, std::cos(n.yaw - 0.85f)), n.yaw + 0.4f);
    switch (n.petKind) {
    case 1:  // kitten
        petCopy(out, n, MobKind::Cat, {0.9f, 0.7f, 0.55f}, glm::scale(P, V(0.32f)),
                std::sin(1.0f + n.animPhase) * 0.45f);
        break;
    case 2: lizard(out, n, P); break;
    case 3:  // parrot
        // The 0.9 lift is applied before the scale, so it stays 0.9 in world units; after it, the
        // bird would rise only 0.315. The bird builder gets the running phase itself, not a sine
        // of it, as in ownCycle.
        petCopy(out, n, MobKind::Bird, {0.95f, 0.3f, 0.1f}, glm::scale(T(P, 0, 0.9f, 0), V(0.35f)),
                1.0f + n.animPhase);
        break;
    default: break;
    }
}

// The kinds that may be drawn as a companion. A new kind falls to default and is refused until it
// is listed here.
bool carriedAlong(MobKind k) {
    switch (k) {
    case MobKind::Sheep: case MobKind::Bunny: case MobKind::Giraffe: case MobKind::Horse: case MobKind::BearCub:
    case MobKind::Beaver: case MobKind::Bird: case MobKind::Cat: case MobKind::Chipmunk: case MobKind::Clownfish:
    case MobKind::Fish: case MobKind::Goat: case MobKind::Goldfish: case MobKind::Kangaroo: case MobKind::Pig:
    case MobKind::Raccoon: case MobKind::Squirrel: case MobKind::MantaRay: case MobKind::Stingray:
    case MobKind::Snail: case MobKind::Starfish: case MobKind::Sunfish: case MobKind::Penguin: case MobKind::Seal:
        return true;
    default: return false;
    }
}

// Builders of these kinds are handed the raw animPhase; the rest get a ready swing value between
// -0.55 and 0.55 from tagAlong.
bool ownCycle(MobKind k) {
    return k == MobKind::Bird || k == MobKind::Snail || k == MobKind::Starfish || k == MobKind::Sunfish ||
           k == MobKind::Penguin;
}

void tagAlong(std::vector<float>& out, const NPCManager& m, size_t index,
              const std::vector<TagAlongCandidate>& candidates) {
    // The pick is only drawn here: m is const, so the animal's real position does not change.
    const long pick = tagAlongAnimal(m, index, candidates);
    if (pick < 0) return;
    const NPC& n = m.npcs[index];
    const NPC& a = m.npcs[static_cast<size_t>(pick)];
    const CreatureBuilderEntry e = creatureBuilder(kindIndex(a.kind));
    if (!e.build) return;
    // The frame replaces the animal's own place: 1.1 away at yaw + 1.1, so at yaw 0 about (0.98,
    // 0.50) in x and z, facing as the NPC does and at 0.55 of its kind's scale.
    const glm::mat4 F = glm::scale(at(n.pos + 1.1f * V(std::sin(n.yaw + 1.1f), 0.0f, std::cos(n.yaw + 1.1f)), n.yaw),
                                   V(0.55f * NPCManager::DESC[kindIndex(a.kind)].scale));
    e.build(out, a, F, ownCycle(a.kind) ? a.animPhase : std::sin(a.animPhase) * 0.55f);
}

// Glyph boxes of the emote sign: offset (x, y) on the face, size (w, h).
struct EmoteGlyph {
    float x, y, w, h;
};
void glyphBoxes(std::vector<float>& out, const glm::mat4& I, const EmoteGlyph* g, int count, float depth, V c) {
    for (int i = 0; i < count; ++i)
        box(out, T(I, g[i].x, g[i].y, 0.07f), V(0), {g[i].w, g[i].h, depth}, c);
}

void emoteGlyph(std::vector<float>& out, const NPC& n, const glm::mat4& I) {
    const float t = n.emoteTimer;
    switch (n.emote) {
    case 1: {
        const EmoteGlyph g[] = {{-0.08f, 0.06f, 0.1f, 0.1f}, {0.08f, 0.06f, 0.1f, 0.1f}, {0, -0.04f, 0.14f, 0.08f},
                           {0, -0.14f, 0.07f, 0.06f}};
        glyphBoxes(out, I, g, 4, 0.04f, {1, 0.15f, 0.25f});
        break;
    }
    case 2: {
        const EmoteGlyph g[] = {{0, 0, 0.1f, 0.1f},           {0.18f, 0, 0.06f, 0.06f},       {-0.18f, 0, 0.06f, 0.06f},
                           {0, 0.18f, 0.06f, 0.06f},     {0, -0.18f, 0.06f, 0.06f},      {0.12f, 0.12f, 0.04f, 0.04f},
                           {0.12f, -0.12f, 0.04f, 0.04f}, {-0.12f, 0.12f, 0.04f, 0.04f}, {-0.12f, -0.12f, 0.04f, 0.04f}};
        glyphBoxes(out, I, g, 9, 0.04f, {1, 0.92f, 0.1f});
        break;
    }
    case 3: {
        const EmoteGlyph g[] = {{0, 0.04f, 0.12f, 0.14f}, {0, -0.12f, 0.06f, 0.08f}};
        glyphBoxes(out, I, g, 2, 0.04f, {0.2f, 0.4f, 1});
        break;
    }
    case 4: {
        const EmoteGlyph g[] = {{0, 0.06f, 0.07f, 0.18f}, {0, -0.14f, 0.07f, 0.06f}};
        glyphBoxes(out, I, g, 2, 0.04f, {1, 0.1f, 0.05f});
        break;
    }
    case 5:
        // Three copies of one shape, growing and stepping up to the right: k is 0.04, 0.065, 0.09
        // and o is 0, 0.06, 0.12.
        for (int i = 0; i < 3; ++i) {
            const float k = 0.04f + 0.025f * i, o = 0.06f * i;
            const EmoteGlyph g[] = {{o, o + 1.5f * k, 1.8f * k, 0.5f * k}, {o + 0.5f * k, o, 0.5f * k, 1.5f * k},
                               {o, o - 1.5f * k, 1.8f * k, 0.5f * k}};
            glyphBoxes(out, I, g, 3, 0.035f, {0.6f, 0.8f, 1});
        }
        break;
    case 6: {
        const EmoteGlyph g[] = {{0, 0.07f, 0.09f, 0.2f}, {0, -0.16f, 0.09f, 0.07f}};
        glyphBoxes(out, I, g, 2, 0.04f, {1, 0.55f, 0.05f});
        break;
    }
    case 7: {
        const EmoteGlyph g[] = {{0, 0.14f, 0.14f, 0.06f}, {0.07f, 0.08f, 0.06f, 0.08f}, {0, 0.02f, 0.06f, 0.1f},
                           {0, -0.13f, 0.06f, 0.06f}};
        glyphBoxes(out, I, g, 4, 0.04f, {0.7f, 0.35f, 1});
        break;
    }
    case 8:
        for (int i = 0; i < 3; ++i) {
            // fabs makes each dot bounce upward only. The 1.05 step is about a third of the
            // pi-long period of |sin|, so the three bounces are evenly staggered.
            const EmoteGlyph g = {(i - 1) * 0.1f, 0.06f * std::fabs(std::sin(4.0f * t + 1.05f * i)), 0.05f, 0.05f};
            glyphBoxes(out, I, &g, 1, 0.04f, {0.8f, 0.8f, 0.8f});
        }
        break;
    case 9: {
        const V green(0.25f, 1, 0.5f);
        const EmoteGlyph g[] = {{-0.04f, -0.08f, 0.09f, 0.07f}, {0.05f, 0.04f, 0.035f, 0.18f}};
        glyphBoxes(out, I, g, 2, 0.04f, green);
        // EmoteGlyph has no angle, so the tilted stroke needs its own frame, at the same 0.07
        // depth as the others.
        box(out, Rz(T(I, 0.08f, 0.12f, 0.07f), 0.5f), V(0), {0.08f, 0.03f, 0.04f}, green);
        break;
    }
    default: break;  // the sign alone
    }
}

void emoteSign(std::vector<float>& out, const NPC& n, const MobDesc& d, V viewer) {
    const float t = n.emoteTimer;
    const float bob = std::fabs(std::sin(4.0f * t));
    const V centre(n.pos.x, n.pos.y + d.height * d.scale + 0.55f + 0.1f * bob, n.pos.z);
    const float dx = viewer.x - centre.x, dz = viewer.z - centre.z;
    // atan2(dx, dz) matches the heading rule of at(): a viewer straight along +x gives pi/2. With
    // the viewer almost directly above or below, the direction means nothing, so the angle falls
    // back to 0.
    const float angle = dx * dx + dz * dz > 0.000001f ? std::atan2(dx, dz) : 0.0f;
    const glm::mat4 I = at(centre, angle);  // its +z looks at the viewer
    box(out, I, V(0), {0.32f, 0.28f, 0.06f}, V(1));
    box(out, T(I, 0, -0.22f, 0), V(0), {0.08f, 0.08f, 0.055f}, V(1));
    emoteGlyph(out, n, I);
}
}  // namespace

// Collects the animals that tagAlongAnimal may choose from, replacing what out held. Entries copy
// the position and keep an index into m.npcs, so the list must be rebuilt once NPCs move, are
// removed or change order.
void gatherTagAlongCandidates(const NPCManager& m, std::vector<TagAlongCandidate>& out) {
    out.clear();
    for (size_t j = 0; j < m.npcs.size(); ++j) {
        const NPC& o = m.npcs[j];
        // The kind must be checked before the disposition test below uses it as an index into
        // DESC.
        if (o.dead || !validMobKind(kindIndex(o.kind))) continue;
        if (o.kind == MobKind::Human || o.kind == MobKind::Goblin || o.kind == MobKind::Skeleton) continue;
        if (NPCManager::DESC[kindIndex(o.kind)].disposition == 2) continue;
        out.push_back({o.pos, static_cast<uint32_t>(j)});
    }
}

// Returns the index of the nearest candidate closer than 2.5, or -1. bestDist is both the range
// limit and the best so far; on a tie the earlier candidate stays.
long tagAlongAnimal(const NPCManager& m, size_t index, const std::vector<TagAlongCandidate>& candidates) {
    const NPC& n = m.npcs[index];
    long best = -1;
    float bestDist = 2.5f;
    for (const TagAlongCandidate& c : candidates) {
        const glm::vec3 off = c.pos - n.pos;
        // If one axis alone reaches bestDist the full distance does too, so the square root is
        // skipped. The index test keeps an NPC from picking itself.
        if (std::fabs(off.x) >= bestDist || std::fabs(off.z) >= bestDist || c.index == index) continue;
        const float d = glm::length(off);
        if (d < bestDist) best = static_cast<long>(c.index), bestDist = d;
    }
    // A Bee or Crow nearest means no companion this frame; no second choice.
    if (best < 0 || !carriedAlong(m.npcs[static_cast<size_t>(best)].kind)) return -1;
    return best;
}

// Scans all NPCs and allocates a list on each call; to query many NPCs, gather once and use the
// overload above.
long tagAlongAnimal(const NPCManager& m, size_t index) {
    std::vector<TagAlongCandidate> candidates;
    gatherTagAlongCandidates(m, candidates);
    return tagAlongAnimal(m, index, candidates);
}

// Appends the overlay boxes of one NPC to out. Cart, pet, companion and sign get world frames from
// n.pos; only the crown uses M. index must be valid, and candidates must have been gathered from
// this same m.
void pushNpcOverlays(std::vector<float>& out, const NPCManager& m, size_t index, const glm::mat4& M,
                     const std::vector<TagAlongCandidate>& candidates) {
    const NPC& n = m.npcs[index];
    if (!validMobKind(kindIndex(n.kind))) return;
    const MobDesc& d = NPCManager::DESC[kindIndex(n.kind)];
    if (n.kind == MobKind::Human && n.role == MERCHANT_CART_ROLE && !n.dead) merchantCart(out, n);
    // Crown and emote sign have no dead test, unlike the cart, pet and companion.
    if (n.evolutionStage >= 3) evolutionCrown(out, n, d, M);
    const bool humanoid = isHumanoid(n.kind);
    if (humanoid && !n.dead && n.hasPet && n.petHp > 0.0f) villagerPet(out, n);
    if (humanoid && !n.dead) tagAlong(out, m, index, candidates);
    if (n.emote != 0 && n.emoteTimer > 0.0f) emoteSign(out, n, d, m.viewerPos);
}
