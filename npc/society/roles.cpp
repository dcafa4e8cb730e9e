// Villagers at their jobs: herders, raptor hunters, guards, pursuers, spies,
// tourists, mentors and rival adventurers. The Guild Builder is a job of its own;
// the role step (playRole) runs it in front of every other role.
#include <algorithm>
#include <cmath>

#include "core/distance.h"
#include "core/game_globals.h"
#include "guilds/guild_registry.h"
#include "guilds/notoriety.h"
#include "npc/body/body_plan.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"
#include "world/world.h"

namespace {

constexpr NPCRole HERDER = 1, RAPTOR_HUNTER = 2, GUARD = 3, PURSUER = 4, SPY = 7, TOURIST = 8, GUILD_BUILDER = 9,
                  MENTOR = 10, RIVAL = 23;

const char* const RIVAL_LINES[5] = {
    "Found anything good lately?",         "I just cleared a dungeon — tough one!",
    "Race you to the next loot chest!",    "You're not bad for competition.",
    "Rivals can be allies too, you know.",
};

const char* const SPY_LINES[10] = {
    "I'm not a spy. I'm just... aggressively curious about your guild.",
    "My codename is 'The Goose'. Don't ask why. Please don't ask why.",
    "I've infiltrated fourteen guilds this year. Fourteen! And I always cry at the goodbye parties.",
    "This disguise is foolproof. I am a completely normal merchant who definitely knows what a merchant is.",
    "My mission briefing said 'blend in'. I bought a hat. Mission accomplished.",
    "I have compromised the guild's snack supply. The biscuits... are mine now.",
    "My handler told me to 'go dark'. I turned off the lights. Is that right?",
    "Every spy needs a nemesis. Mine is a seagull. Long story.",
    "I keep a fake moustache in my sock for emergencies. Today is an emergency.",
    "Trust no one. Except you. Actually, especially not you. Sorry.",
};

constexpr size_t MAX_ADVICE_LINES = 12;

void setEmote(NPC& npc, int32_t emote, float seconds) {
    npc.emote = emote;
    npc.emoteTimer = seconds;
}

float notoriety() { return NotorietyManager::get().notoriety; }

// The nearest living NPC of the listed kinds strictly within `range`, or null.
template <size_t N>
const NPC* nearestOf(const NPCManager& m, const NPC& self, const MobKind (&kinds)[N], float range) {
    const NPC* best = nullptr;
    float bestD2 = range * range;
    auto listed = [&](const NPC& n) {
        return &n != &self && !n.dead && std::find(std::begin(kinds), std::end(kinds), n.kind) != std::end(kinds);
    };
    if (const NeighbourIndex* idx = m.neighbours()) {
        // Of equally near ones the first in the list, as the walk finds it.
        uint32_t bestAt = 0;
        auto consider = [&](uint32_t i) {
            // Other kinds are turned away by the index's copy, unread.
            if (std::find(std::begin(kinds), std::end(kinds), idx->filedKind(i)) == std::end(kinds)) return;
            const NPC& n = m.npcs[i];
            if (!listed(n)) return;
            const float d2 = distanceSquared(n.pos, self.pos);
            if (d2 < bestD2 || (best && d2 == bestD2 && i < bestAt)) {
                bestD2 = d2;
                best = &n;
                bestAt = i;
            }
        };
        auto done = [&](float beyond2) { return beyond2 > bestD2; };
        // Kinds all calm or all hostile are looked for among their own: the
        // horde piled around the player is no crowd to a herder after sheep.
        const auto hostile = [](MobKind k) { return NeighbourIndex::filedAsHostile(k); };
        if (std::none_of(std::begin(kinds), std::end(kinds), hostile))
            idx->forEachCalmOutward(self.pos, range, consider, done);
        else if (std::all_of(std::begin(kinds), std::end(kinds), hostile))
            idx->forEachHostileOutward(
                self.pos, range, [&](const NeighbourIndex::FiledHostile& h) { consider(h.i); }, done);
        else
            idx->forEachOutward(self.pos, range, consider, done);
        return best;
    }
    for (const NPC& n : m.npcs) {
        if (!listed(n)) continue;
        const float d2 = distanceSquared(n.pos, self.pos);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = &n;
        }
    }
    return best;
}

// A Television or Arcade Cabinet within 20 columns and 3 layers: the nearest
// one of the first x slice that holds any. False when there is none.
bool findScreen(const NPC& npc, World& world, glm::ivec3& found) {
    const int x0 = cellOf(npc.pos.x), y0 = cellOf(npc.pos.y), z0 = cellOf(npc.pos.z);
    for (int dx = -20; dx <= 20; ++dx) {
        int best = 999;
        for (int dz = -20; dz <= 20; ++dz)
            for (int dy = -3; dy <= 3; ++dy) {
                const int y = y0 + dy;
                if (y < 0 || y > 255) continue;
                const BlockType b = world.getBlock(x0 + dx, y, z0 + dz);
                if (b != B_TELEVISION && b != B_ARCADE_CABINET) continue;
                const int d = std::abs(dx) + std::abs(dy) + std::abs(dz);
                if (d < best) {
                    best = d;
                    found = glm::ivec3(x0 + dx, y, z0 + dz);
                }
            }
        if (best < 999) return true;
    }
    return false;
}

// A visit to the first exhibit diorama within 5 columns and 2 layers: its
// owner's guild earns 1 to 3.
void visitDiorama(const NPC& npc, World& world) {
    const int x0 = cellOf(npc.pos.x), y0 = cellOf(npc.pos.y), z0 = cellOf(npc.pos.z);
    for (int dx = -5; dx <= 5; ++dx)
        for (int dz = -5; dz <= 5; ++dz)
            for (int dy = -2; dy <= 2; ++dy) {
                const int y = y0 + dy;
                if (y < 0 || y > 255 || world.getBlock(x0 + dx, y, z0 + dz) != B_EXHIBIT_DIORAMA) continue;
                const World::DioramaData* d = world.getDiorama({x0 + dx, y, z0 + dz});
                if (!d || d->owner.empty()) return;
                if (Guild* g = GuildManager::get().findByMember(d->owner)) g->wealth += 1 + npcRand() % 3;
                return;
            }
}

void tour(NPC& npc, World& world) {
    glm::ivec3 screen{0};
    if (frand01() < 0.3f && findScreen(npc, world, screen)) {
        npc.target = glm::vec3(static_cast<float>(screen.x), static_cast<float>(screen.y),
                               static_cast<float>(screen.z + 2));
        npc.state = Wander;
        npc.stateTimer = 8.0f * (1.0f + frand01());
        setEmote(npc, npcRand() % 2 ? 6 : 2, 3.0f);
        return;
    }
    const float a = 6.2832f * frand01(), r = 6.0f + 12.0f * frand01();
    npc.target = glm::vec3(npc.pos.x + r * std::sin(a), npc.pos.y, npc.pos.z + r * std::cos(a));
    npc.state = Wander;
    npc.stateTimer = 4.0f * (1.0f + frand01());
    setEmote(npc, npcRand() % 2 ? 2 : 6, 3.0f);
    visitDiorama(npc, world);
}

// The mentor keeps 2 + mentorGap blocks from the player and advises it
// within 8. Advice is drawn among the lines other than the last one and
// brought to the front of the list: no copies pile up, so the mentor never
// falls silent and its own lines stay.
void mentor(NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    npc.adviceTimer -= dt;
    const float hx = playerPos.x - npc.pos.x, hz = playerPos.z - npc.pos.z;
    const float d2 = hx * hx + hz * hz;
    if (std::sqrt(d2) > 2.0f + npc.mentorGap) {
        glm::vec3 n = playerPos - npc.pos;
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0.0f);
        stepToward(npc, n, (d2 > 100.0f ? 1.15f : 0.9f) * mobDesc(npc.kind).walkSpeed, dt, world);
        npc.state = Wander;
        npc.target = npc.pos;  // the mentor walks itself; the body only falls
        npc.animPhase += 5.0f * dt;
    } else {
        const glm::vec3 f = playerPos - npc.pos;
        if (distanceSquared(playerPos, npc.pos) > 0.25f) npc.yaw = std::atan2(f.x, f.z);
        npc.state = Idle;
    }
    if (d2 >= 64.0f || npc.adviceTimer > 0.0f || npc.dialogueLines.empty()) return;
    std::vector<size_t> fresh;
    for (size_t i = 0; i < npc.dialogueLines.size(); ++i)
        if (npc.dialogueLines[i] != npc.lastAdvice) fresh.push_back(i);
    if (fresh.empty()) return;  // the timer stays expired
    const size_t pick = fresh[static_cast<size_t>(npcRand()) % fresh.size()];
    npc.lastAdvice = npc.dialogueLines[pick];
    setEmote(npc, 2, 2.5f);
    std::rotate(npc.dialogueLines.begin(), npc.dialogueLines.begin() + static_cast<std::ptrdiff_t>(pick),
                npc.dialogueLines.begin() + static_cast<std::ptrdiff_t>(pick) + 1);
    if (npc.dialogueLines.size() > MAX_ADVICE_LINES) npc.dialogueLines.resize(MAX_ADVICE_LINES);
    npc.adviceTimer = 28.0f + 12.0f * frand01();
}

void rival(NPC& npc) {
    const float d = std::sqrt(distanceSquared(npc.pos, g_guardPlayerPos));
    const bool ready = npc.state == Idle && npc.stateTimer <= 0.0f;
    if (npc.affinity < 21 || npc.upset) {
        if (d < 25.0f && npc.state != Fight) {
            npc.state = Fight;
            setEmote(npc, 4, 2.0f);
            npc.addMemory("Became hostile toward player");
        }
    } else if (npc.affinity < 70) {
        if (!ready) return;
        NPCManager::chasePlayer(npc, g_guardPlayerPos);
        npc.target = glm::vec3(npc.pos.x + 40.0f * (frand01() - 0.5f), npc.pos.y,
                               npc.pos.z + 40.0f * (frand01() - 0.5f));
        npc.stateTimer = 8.0f;
    } else {
        if (!ready) return;
        glm::vec3 at;
        if (d > 12.0f && d < 50.0f) {
            at = g_guardPlayerPos;
            at.x += 6.0f * (frand01() - 0.5f);
            at.z += 6.0f * (frand01() - 0.5f);
            npc.stateTimer = 4.0f;
        } else {
            at = npc.pos;
            at.x += 30.0f * (frand01() - 0.5f);
            at.z += 30.0f * (frand01() - 0.5f);
            npc.stateTimer = 6.0f;
        }
        NPCManager::chasePlayer(npc, g_guardPlayerPos);
        npc.target = at;
        if (frand01() < 0.15f && npc.speechCooldown <= 0.0f) {
            npc.speechLine = RIVAL_LINES[npcRand() % 5];
            npc.speechTimer = 4.0f;
            npc.speechCooldown = 30.0f;
        }
    }
}

}  // namespace

void actOutRole(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    static constexpr MobKind LIVESTOCK[] = {MobKind::Sheep, MobKind::Horse, MobKind::Pig};
    static constexpr MobKind RAPTOR[] = {MobKind::Velociraptor};
    if (npc.role == HERDER) {
        if (npc.state != Wander) return;
        if (const NPC* n = nearestOf(m, npc, LIVESTOCK, 18.0f)) npc.target = n->pos;
        return;
    }
    if (npc.role == RAPTOR_HUNTER) {
        if (npc.state != Wander) return;
        if (const NPC* n = nearestOf(m, npc, RAPTOR, 25.0f)) NPCManager::chaseNpc(npc, *n);
        return;
    }
    if (npc.kind != MobKind::Human) return;
    switch (npc.role) {
        case GUARD:
            if ((playerIsOutlaw() || notoriety() >= 10.0f) && distanceSquared(npc.pos, g_guardPlayerPos) < 324.0f &&
                npc.state != Fight) {
                npc.state = Fight;
                setEmote(npc, 4, 2.0f);
            }
            return;
        case PURSUER:
            if (notoriety() >= 25.0f && distanceSquared(npc.pos, g_guardPlayerPos) < 484.0f && npc.state != Chase) {
                NPCManager::chasePlayer(npc, g_guardPlayerPos);
                setEmote(npc, 6, 1.5f);
            }
            return;
        case SPY:
            if (npc.dialogueLines.empty()) npc.dialogueLines.assign(std::begin(SPY_LINES), std::end(SPY_LINES));
            return;
        case TOURIST:
            if (npc.state == Idle && npc.stateTimer <= 0.0f) tour(npc, world);
            return;
        case MENTOR: mentor(npc, dt, world, playerPos); return;
        case RIVAL: rival(npc); return;
        default: return;
    }
}

// The Guild Builder is one of the roles: its blueprint and repairs go
// before the step of every other role.
void playRole(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    if (npc.kind == MobKind::Human && npc.role == GUILD_BUILDER) runGuildBuilder(npc, dt, world);
    else actOutRole(m, npc, dt, world, playerPos);
}
