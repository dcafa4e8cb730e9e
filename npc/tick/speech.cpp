// Villagers near the player say their lines: bards sing, watchmen warn of
// creatures about, everyone else chats now and then.
#include "npc/npc_manager.h"
#include "core/distance.h"
#include "npc/npc_random.h"

namespace {

// Emote 9 fills three of the five places, so it comes up in 60 percent of rolls.
constexpr int BARD_EMOTES[5] = {9, 9, 2, 9, 1};
constexpr NPCRole WATCHMAN = 25, BARD = 28;

// The list must not be empty, since the modulo would divide by zero; updateSpeech skips NPCs
// without lines.
const std::string& anyLine(const NPC& n) { return n.dialogueLines[npcRand() % n.dialogueLines.size()]; }

}  // namespace

void NPCManager::updateSpeech(float dt, const glm::vec3& playerPos) {
    for (NPC& n : npcs) {
        // Both timers run down before the checks below, so they also pass for NPCs that are dead,
        // asleep or fighting.
        if (n.speechTimer > 0.0f) n.speechTimer -= dt;
        if (n.speechCooldown > 0.0f) n.speechCooldown -= dt;
        if (n.dead || n.sleeping || n.kind != MobKind::Human || n.dialogueLines.empty() || n.state == Chase ||
            n.state == Fight || n.speechCooldown > 0.0f)
            continue;
        const float d2 = distanceSquared(n.pos, playerPos);
        if (n.role == BARD) {
            // 18 blocks squared. Watchmen use 20 blocks and everyone else 12, and an NPC out of
            // range keeps its expired cooldown, so it may speak as soon as the player comes near.
            if (d2 > 324.00003f) continue;
            n.speechCooldown = 8.0f + 7.0f * frand01();
            n.speechLine = anyLine(n);
            n.speechTimer = 5.5f;
            n.emoteTimer = 4.0f;
            n.emote = BARD_EMOTES[npcRand() % 5];
        } else if (n.role == WATCHMAN) {
            if (d2 > 400.0f) continue;
            n.speechCooldown = 20.0f + 10.0f * frand01();
            bool creature = false;
            auto about = [&n](const NPC& o) { return !o.dead && o.kind != MobKind::Human && distanceSquared(o.pos, n.pos) < 625.0f; };
            if (const NeighbourIndex* idx = neighbours()) {
                // The visit has no early exit here, so creature || skips the test once one is
                // found. about checks the exact 25 block distance on both routes.
                idx->forEachNear(n.pos, 25.0f, [&](uint32_t i) { creature = creature || about(npcs[i]); });
            } else {
                for (const NPC& o : npcs)
                    if (about(o)) {
                        creature = true;
                        break;
                    }
            }
            if (creature) {
                n.speechLine = "HOSTILE SPOTTED! To arms!";
                n.speechTimer = 6.0f;
                n.emote = 6;
                n.emoteTimer = 3.0f;
            } else if (frand01() < 0.4f) {
                n.speechLine = anyLine(n);
                n.speechTimer = 4.0f;
            }
        } else {
            if (d2 > 144.0f) continue;
            // Set before the roll, so an NPC that stays silent also waits 18 to 30 seconds for its
            // next chance.
            n.speechCooldown = 18.0f + 12.0f * frand01();
            if (frand01() < 0.45f) {
                n.speechLine = anyLine(n);
                n.speechTimer = 4.5f;
            }
        }
    }
}
