/*
 * Moves the player's quests forward, once a frame from where the player stands and what is held,
 * and once for each kill. The frame pass walks the living NPCs, fires their arrival triggers and
 * judges the current step of the quest logged under each one's name. A finished step moves
 * currentStep on, or makes the quest ready to turn in when it was the last. A kill only raises a
 * counter in the shared log; the step itself is completed by a later frame pass.
 */
#include "story/quest_progress.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "core/waypoints.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "items/equip_slot.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "npc/mob_desc.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "story/narrator_ai.h"
#include "story/quest_log.h"
#include "story/quest_sync.h"
#include "world/store/read_section.h"
#include "world/world.h"

namespace {

// Every notice text is cut at 127 characters, as the on-screen list expects.
std::string fmt(const char* f, ...) {
    char buf[128];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

const char* heldName(int item) { return item == 0 ? "items" : itemName(item); }

float dist(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

// Leaves currentStep alone: it stands on the last step when judgeQuest calls this, and one past it
// when triggerAdvance does.
void readyToTurnIn(const std::string& key, QuestDef& q) {
    // The status has to change before the sync, which reads it back from the log entry.
    q.status = static_cast<uint8_t>(QuestStatus::ReadyToTurn);
    syncQuestState(key);
    notifyFront(fmt("QUEST READY TO TURN IN: %s", q.title.c_str()), 5.0f, 1.0f, 0.9f, 0.1f);
}

bool currentStepExists(const QuestDef& q) {
    return q.currentStep >= 0 && q.currentStep < static_cast<int>(q.steps.size());
}

bool isActive(const QuestDef& q) { return q.status == static_cast<uint8_t>(QuestStatus::Active); }

// The trigger of `giver` fired: active quests whose current step is a place
// near the giver move on by one step.
void triggerAdvance(const NPC& giver) {
    for (auto& [key, q] : g_playerQuestLog) {
        if (!isActive(q) || !currentStepExists(q)) continue;
        const QuestStep& s = q.steps[q.currentStep];
        // The distance is from the step's target to the giver, not to the player, whose nearness
        // triggerFires has already judged.
        if (s.item != 0 || s.block != 0 || dist(s.target, giver.pos) > 10.0f) continue;
        ++q.currentStep;
        if (!currentStepExists(q)) {
            // Past the last step: the quest can be turned in, as after the
            // frame's own advance; left Active it could never be.
            readyToTurnIn(key, q);
            continue;
        }
        syncQuestState(key);
        if (!q.steps[q.currentStep].markerPlaced) addStepWaypoint(q, q.steps[q.currentStep]);
    }
}

// The player is tested first; the other living NPCs are searched only when the player is out of
// range and the trigger accepts any entity.
bool triggerFires(const NPC& n, const glm::vec3& eye) {
    const float d = dist(eye, n.pos);
    if (d > n.triggerRadius && n.triggerAnyEntity) {
        for (const NPC& o : g_npcs->npcs)
            if (&o != &n && !o.dead && dist(o.pos, n.pos) <= n.triggerRadius) return true;
        return false;
    }
    return d <= n.triggerRadius;
}

// Fires at most once for an NPC while triggerFired stays set. The text of triggerQuest does not
// choose a quest: being non-empty is enough to run triggerAdvance over the whole log.
void arrivalTrigger(NPC& n, const glm::vec3& eye) {
    if (!n.triggerArmed || n.triggerFired || !triggerFires(n, eye)) return;
    n.triggerFired = true;
    if (!n.triggerDialogue.empty()) n.dialogueLines.insert(n.dialogueLines.begin(), n.triggerDialogue);
    if (!n.triggerQuest.empty()) triggerAdvance(n);
}

// The item numbers are lower bounds, not exact matches: 30 in the head slot passes, 28 does not.
// The caller must have checked g_equipment.
bool ironSetWorn() {
    const int least[4] = {29, 34, 39, 44};
    const int slots[4] = {SLOT_HEAD, SLOT_CHEST, SLOT_LEGS, SLOT_FEET};
    for (int i = 0; i < 4; ++i)
        if (static_cast<int>(g_equipment->slots[slots[i]].item) < least[i]) return false;
    return true;
}

// The box around the eye, x and z +-16, y +-8, from the truncated eye cell.
// Read column by column under one read section: one chunk look-up a column
// instead of one a cell keeps the frame's search cheap.
bool blockNearby(uint16_t block, const glm::vec3& eye) {
    World* w = g_world;
    if (!w) return false;
    const int ex = static_cast<int>(eye.x), ey = static_cast<int>(eye.y), ez = static_cast<int>(eye.z);
    const int y0 = std::max(ey - 8, 0), y1 = std::min(ey + 8, CHUNK_H - 1);
    // The range is empty when the eye is far outside the world's height: at y -9 it would run from
    // 0 to -1.
    if (y0 > y1) return false;
    ReadSection rs;
    for (int x = ex - 16; x <= ex + 16; ++x)
        for (int z = ez - 16; z <= ez + 16; ++z) {
            int cx, cz, lx, lz;
            worldToChunk(x, z, cx, cz, lx, lz);
            const Chunk* c = w->chunks.lookup(cx, cz);
            if (!c) continue;  // unloaded: air
            for (int y = y0; y <= y1; ++y)
                if (static_cast<uint16_t>(c->get(cellIndex(lx, y, lz))) == block) return true;
        }
    return false;
}

// Compares with questGiverName, so an NPC without a name of its own can be found by its kind's
// name.
bool findMet(const std::string& wanted, const glm::vec3& eye) {
    if (wanted.empty()) return false;
    for (const NPC& o : g_npcs->npcs)
        if (questGiverName(o) == wanted && dist(eye, o.pos) < 10.0f) return true;
    return false;
}

// Whether the current step is done this frame; updates its progress fields.
bool judgeStep(QuestStep& s, float dt, const glm::vec3& eye) {
    const auto kind = static_cast<QuestStepKind>(s.kind);
    // Timed steps are settled wholly in this branch and never reach the distance check at the end.
    if (kind == QuestStepKind::TimedCollect) {
        if (!s.timerRunning) {
            s.timerRunning = 1;
            s.timeUsed = 0.0f;
            // Items already held count towards the goal but raise no progress notice: with 3 of 5
            // in hand, the first notice comes at 4.
            s.countDone = countHeldItem(s.item);
            notifyFront(fmt("TIME TRIAL: Collect %dx %s in %.0fs!", s.requiredCount, heldName(s.item), s.timeLimit),
                        5.0f, 1.0f, 0.3f, 0.1f);
        }
        s.timeUsed += dt;
        const int n = countHeldItem(s.item);
        if (n > s.countDone) {
            s.countDone = n;
            if (n < s.requiredCount)
                notifyFront(fmt("[Quest] %s: %d/%d collected", heldName(s.item), n, s.requiredCount), 3.5f, 0.3f,
                            1.0f, 0.5f);
        }
        // Tested before the time limit, so the last item still counts on the very frame the time
        // runs out.
        if (n >= s.requiredCount) return true;
        if (s.timeUsed >= s.timeLimit) {
            // Failure only resets the attempt. The next frame that judges this step finds the
            // timer stopped and starts a new one.
            s.timeUsed = 0.0f;
            s.timerRunning = 0;
            s.countDone = 0;
            notifyFront(fmt("TIME TRIAL FAILED: %s - try again!", heldName(s.item)), 4.0f, 1.0f, 0.2f, 0.1f);
        }
        return false;
    }
    if (kind == QuestStepKind::Find) return findMet(s.findName, eye);

    bool met = false;
    // Item and block take precedence over the kind, which decides only when both are 0.
    if (s.item != 0) {
        const int n = countHeldItem(s.item);
        if (s.countDone < n && s.countDone < s.requiredCount) {
            s.countDone = n;
            if (n < s.requiredCount)
                notifyFront(fmt("[Quest] %s: %d/%d", itemName(s.item), n, s.requiredCount), 3.5f, 0.3f, 1.0f, 0.5f);
        }
        // The helmet stands for the whole set: it must be worn, and the number held does not
        // matter. Without g_equipment the plain count below applies.
        if (s.item == IT_IRON_HELMET && g_equipment) {
            met = ironSetWorn();
        } else if (s.item == IT_MITHRIL_SWORD) {
            const int w = g_equipment ? static_cast<int>(g_equipment->slots[SLOT_WEAPON].item) : 0;
            met = n >= 1 || w == 4 || w == 5 || w == 6;
        } else {
            met = n >= s.requiredCount;
        }
    } else if (s.block != 0) {
        met = blockNearby(s.block, eye);
    } else if (kind == QuestStepKind::Kill) {
        met = s.killsDone >= s.killCount;
    } else if (kind == QuestStepKind::ReachLevel) {
        met = g_player && s.skill < SKILL_COUNT && g_player->level[s.skill] >= s.targetLevel;
    } else {
        // Going and delivering without an item ask only for the distance below; a Collect step
        // with neither item nor block is never met.
        met = kind == QuestStepKind::GoTo || kind == QuestStepKind::Deliver;
    }
    if (!met) return false;
    // Kills and levels count wherever the player is; the other steps also need the eye within 14
    // of the target.
    if (kind == QuestStepKind::Kill || kind == QuestStepKind::ReachLevel) return true;
    return dist(eye, s.target) <= 14.0f;
}

void judgeQuest(const std::string& key, QuestDef& q, float dt, const glm::vec3& eye) {
    if (!isActive(q) || !currentStepExists(q)) return;
    if (!judgeStep(q.steps[q.currentStep], dt, eye)) return;
    notifyFront(fmt("Quest step complete: %s", q.title.c_str()), 4.0f, 0.3f, 1.0f, 0.3f);
    // With three steps and currentStep 2, 2 + 1 reaches 3: the quest becomes ready and the index
    // stays at 2.
    if (q.currentStep + 1 >= static_cast<int>(q.steps.size())) {
        readyToTurnIn(key, q);
        return;
    }
    ++q.currentStep;
    QuestStep& next = q.steps[q.currentStep];
    // A target of exactly zero is taken as no place and gets no marker.
    if (!next.markerPlaced && next.target != glm::vec3(0.0f)) addStepWaypoint(q, next);
}

}  // namespace

// Does not test markerPlaced itself; callers do, or the step would get a second marker.
void addStepWaypoint(const QuestDef& q, QuestStep& s) {
    const std::string& name = s.targetName.empty() ? q.title : s.targetName;
    addWaypoint(name, s.target.x, s.target.y, s.target.z, s.markerColor.r, s.markerColor.g, s.markerColor.b);
    s.markerPlaced = 1;
}

int countHeldItem(int item) {
    // Summed in 64 bits and capped at the end, so large stacks cannot overflow the int result.
    int64_t n = 0;
    if (g_playerInv) n += g_playerInv->countItem(static_cast<ItemType>(item));
    if (g_inventory)
        for (const HotbarSlot& s : g_inventory->slots)
            if (s.item == item && s.count > 0) n += s.count;
    return static_cast<int>(std::min<int64_t>(n, INT32_MAX));
}

void advancePlayerQuests(float dt) {
    if (!g_npcs) return;
    const glm::vec3 eye = g_camera ? g_camera->eye() : glm::vec3(0.0f);
    for (NPC& n : g_npcs->npcs) {
        if (n.dead) continue;
        // Runs before the judging, so a step reached through this trigger can already be judged in
        // the same frame.
        arrivalTrigger(n, eye);
        const std::string key = questGiverName(n);
        auto it = g_playerQuestLog.find(key);
        if (it != g_playerQuestLog.end()) judgeQuest(key, it->second, dt, eye);
        if (n.statue) {
            n.state = 0;  // idle, for good
            n.stateTimer = 9999.0f;
        }
    }
}

void countQuestKill(MobKind kind) {
    const char* kindName = mobDesc(kind).name;
    for (auto& [key, q] : g_playerQuestLog) {
        if (!isActive(q) || !currentStepExists(q)) continue;
        QuestStep& s = q.steps[q.currentStep];
        if (s.kind != static_cast<uint8_t>(QuestStepKind::Kill) || s.mob != static_cast<uint8_t>(kind)) continue;
        // One kill counts for each quest that waits on this kind. The cap holds the number shown:
        // at 5 of 5, a further kill leaves 5.
        s.killsDone = std::min(s.killsDone + 1, s.killCount);
        const std::string notice = fmt("[Quest] %s killed: %d/%d", kindName, s.killsDone, s.killCount);
        notifyFront(notice, 3.0f, 1.0f, 0.5f, 0.2f);
        syncQuestState(key);
        // The party is the local player and the peers joined to it.
        if (1 + g_partyPeerIDs.size() >= 2)
            notifyFront(fmt("[Party Quest] %s: %s %d/%d", g_localUsername.c_str(), kindName, s.killsDone, s.killCount),
                        2.5f, 0.3f, 0.9f, 1.0f);
        // Sent for each counted kill, not only for the one that fills the count.
        NarratorAI::get().pushQuestStepDone(q.title, notice, key);
    }
}
