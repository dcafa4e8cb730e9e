// What happens when an NPC's health is gone: death or downing, what the
// villagers nearby make of it, the burst, the mods' notice and the genome.
#include <cmath>
#include <string>

#include "npc/npc_manager.h"
#include "npc/npc_random.h"

namespace {

void setMood(NPC& w, uint8_t mood, float moodSeconds, int emote, float emoteSeconds) {
    w.mood = mood;
    w.moodTimer = moodSeconds;
    w.emote = emote;
    w.emoteTimer = emoteSeconds;
}

void witness(NPC& w, const NPC& victim, bool byPlayer) {
    const std::string kindName = mobDesc(victim.kind).name;
    if (!byPlayer) {
        w.addMemory("Witnessed nearby death of " + kindName);
        return;
    }
    w.addMemory("Witnessed player kill " + kindName);
    if (mobDesc(victim.kind).disposition == Hostile) {
        // Relief at a monster's end, unless already upset.
        if (w.mood != 3 && w.mood != 4) setMood(w, 1, 20.0f, 2, 3.0f);
    } else if (victim.kind == MobKind::Human) {
        // The empty check matters: without it two humans who both lack a tag would compare equal
        // and react as members of one group.
        if (!victim.groupTag.empty() && victim.groupTag == w.groupTag) setMood(w, 3, 45.0f, 4, 3.0f);
        else setMood(w, 4, 60.0f, 3, 4.0f);
    }
}

}  // namespace

// An immortal NPC leaves before dead is set, with its health put at 1, so a caller learns the
// outcome from npc.dead, as killConsequences does. For the others the witnesses, burst, notice and
// genome record follow in the same call.
void NPCManager::killNPC(NPC& npc, bool byPlayer) {
    if (npc.immortal) {
        npc.hp = 1.0f;
        npc.hurtTimer = 0.3f;
        return;
    }
    npc.dead = true;
    if (npc.kind == MobKind::Human) {
        npc.downed = true;
        npc.downedTimer = 5.0f + 85.0f * frand01();
        npc.downedPos = npc.pos;
    }
    // Must follow the Human case: a Human companion with owner 0 then gets the fixed 30 s in place
    // of the random 5 to 90 s.
    if (npc.isCompanion && npc.owner == 0) {
        npc.downed = true;
        npc.downedTimer = 30.0f;
        npc.downedPos = npc.pos;
    }

    forEachNearInOrder(
        *this, npc.pos, 15.0f, [&](const NPC& w) { return &w != &npc && w.kind == MobKind::Human && !w.dead; },
        [&](NPC& w) {
        if (&w == &npc || w.kind != MobKind::Human || w.dead) return;
        // The limit is a sphere: 225 is 15 squared, so a human 12 along and 9 up, exactly 15 away,
        // still witnesses.
        const glm::vec3 d = w.pos - npc.pos;
        if (d.x * d.x + d.y * d.y + d.z * d.z <= 225.0f) witness(w, npc, byPlayer);
    });

    for (int i = 0; i < 16; ++i) {
        NPCParticle p;
        // Here a is the heading and b the elevation, from straight down to straight up, so the
        // velocity has length s, between 2 and 7, whatever its direction.
        const float a = 6.2832f * frand01();
        const float b = (frand01() - 0.5f) * 3.1416f;
        const float s = 2.0f + 5.0f * frand01();
        p.pos = npc.pos + glm::vec3(0.0f, 1.0f, 0.0f);
        p.vel = glm::vec3(s * std::cos(b) * std::cos(a), s * std::sin(b), s * std::cos(b) * std::sin(a));
        p.life = p.maxLife = (1.0f + frand01()) * 0.5f;
        p.size = 0.08f + 0.1f * frand01();
        p.r = npc.tint[0];
        p.g = npc.tint[1];
        p.b = npc.tint[2];
        p.kind = 0;
        addParticle(p);
    }

    NpcNotice notice;
    notice.what = NpcNotice::Killed;
    notice.id = NO_NPC;  // a death names no NPC: the mods hear index -1
    notice.x = npc.pos.x;
    notice.y = npc.pos.y;
    notice.z = npc.pos.z;
    notice.kind = kindIndex(npc.kind);
    queueNotice(notice);

    // Fitness must be added before the genome is recorded below. A level 5 creature earns 10 when
    // the player killed it and 15 otherwise.
    npc.genome.fitness += 2.0f * static_cast<float>(npc.level) + (byPlayer ? 0.0f : 5.0f);
    genePool(npc.kind).record(npc.genome);
}
