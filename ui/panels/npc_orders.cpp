// The dialogue's nine order buttons: the immediate change of the NPC, the
// role-play prompt and the bracketed line in its history.
#include <cmath>
#include <vector>

#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "edit/world_edit.h"
#include "input/panel_state.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/npc_panel_hooks.h"
#include "ui/panels/npc_shop_open.h"
#include "world/world.h"

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: that would match everywhere and the
// loop would not end.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Both fields change together, because the companion count tests the flag as well as the owner.
void dropCompanionship(NPC& n) {
    n.isCompanion = false;
    n.owner = OWNER_NONE;
}

// Ripe wheat, carrots and potatoes around the NPC back to their first stage,
// as the local player would replant them; how many were harvested.
int resetRipeCrops(const NPC& n) {
    // Looks at 11 x 11 columns in two layers, the cell at the NPC's feet and the one below. The
    // changes are collected first and applied in one request.
    if (!g_world) return 0;
    const int cx = static_cast<int>(std::floor(n.pos.x)), cz = static_cast<int>(std::floor(n.pos.z));
    const int ground = static_cast<int>(std::floor(n.pos.y));
    std::vector<CellEdit> edits;
    for (int dx = -5; dx <= 5; ++dx)
        for (int dz = -5; dz <= 5; ++dz)
            for (int y = ground - 1; y <= ground; ++y) {
                const BlockType b = g_world->getBlock(cx + dx, y, cz + dz);
                BlockType seed = B_AIR;
                if (b == B_WHEAT_S3) seed = B_WHEAT_S0;
                if (b == B_CARROT_S2) seed = B_CARROT_S0;
                if (b == B_POTATO_S2) seed = B_POTATO_S0;
                if (seed != B_AIR) edits.push_back(CellEdit{{cx + dx, y, cz + dz}, seed});
            }
    if (edits.empty()) return 0;
    EditRequest req;
    req.actor = g_localUsername;
    req.playerActs = true;
    req.ownClick = true;
    int harvested = 0;
    // Counts only accepted edits, so a crop whose change was refused is not reported as harvested.
    for (EditVerdict v : applyEdits(*g_world, req, edits)) harvested += v == EditVerdict::Accepted;
    return harvested;
}

const char* const MENTOR_TIPS[6] = {
    "Watch your stamina \xe2\x80\x94 rest near a bed to recover faster.",
    "Certain ores only appear below Y=30. Bring torches!",
    "Hostile mobs are stronger at night. Consider building a shelter.",
    "Crafting tools from better materials improves skill XP gain.",
    "Guild members share a resource pool \xe2\x80\x94 coordinate with teammates.",
    "Trade with NPCs to find rare items you can't craft yourself.",
};
const char* const SPY_LINES[5] = {
    "I'm not a spy. I'm just... aggressively curious about your guild.",
    "My codename is 'The Goose'. Don't ask why.",
    "This disguise is foolproof. I am a completely normal merchant.",
    "I have compromised the guild's snack supply. The biscuits are mine now.",
    "Trust no one. Except you. Actually, especially not you. Sorry.",
};

}  // namespace

// Runs in three steps: the order changes the NPC, the model is asked for a spoken answer, and the
// bracketed line goes into the speech. The name and kind are copied into strings early, since the
// hooks in between may make the pointer n invalid.
void runNpcOrder(int order, NpcId id) {
    if (order < 0 || order >= NPC_ORDER_COUNT || !g_npcs) return;
    NPC* n = g_npcs->find(id);
    if (!n) return;
    const bool human = n->kind == MobKind::Human;
    if (order == 3 && !human) return;  // Follow takes no press on an animal
    if (order == 0 || order == 1) {
        const int x = static_cast<int>(std::floor(n->pos.x)), z = static_cast<int>(std::floor(n->pos.z));
        // The square of 30 blocks around the origin: at (20, 20) the sum is 800 and the order is
        // ignored, at (30, 0) it is 900 and goes ahead.
        if (x * x + z * z < 900) return;  // the spawn's surroundings are left alone
    }
    const std::string name = npcDisplayName(*n);
    const std::string kind = mobDesc(n->kind).name;
    const NpcOrder& o = NPC_ACTION_BTNS[order];
    const std::string task = replaceAll(replaceAll(o.prompt, "{PLAYER}", g_localUsername), "{NPC}", name);
    std::string bracket = "[" + name + " decides to: " + o.label + "...]";
    bool closeAfter = false;

    switch (order) {
        case 0:
            if (human) {
                if (n->isCompanion) dropCompanionship(*n);
                g_npcOrderHooks.buildJob(id, g_localUsername);
                // The hook may have changed the list, so the NPC is looked up again and the order
                // ends here if it has gone.
                n = g_npcs->find(id);
                if (!n) return;
            }
            break;
        case 1: {
            if (n->isCompanion) dropCompanionship(*n);
            n->state = Idle;
            const int harvested = resetRipeCrops(*n);
            g_npcOrderHooks.layCropRows(id, harvested);
            n = g_npcs->find(id);
            if (!n) return;
            break;
        }
        case 2:
            // The dialogue gives way only when the shop really opened; otherwise the order goes on
            // as plain talk.
            if (n->hasShop && openNpcShop(*n)) closeAfter = true;
            break;
        case 3:
            n->state = Follow;
            n->isCompanion = true;
            n->owner = 0;
            bracket = "[" + name + " is now following you.]";
            break;
        // Changes only the text. Joining waits for the model's answer, which the callback below
        // passes to the guild hook.
        case 4:
            if (human) bracket = "[" + name + " considers joining your guild...]";
            break;
        case 5:
            n->state = Wander;
            dropCompanionship(*n);
            bracket = "[" + name + " begins patrolling the area.]";
            break;
        case 6:
            bracket = "[" + name + " is now a Guild Builder and will place blueprint blocks.]";
            if (human) {
                dropCompanionship(*n);
                n->role = 9;
                // The place where the NPC stands now is stored as the post of its task.
                n->blueprintTask.post = n->pos;
                g_builderPanelNPC = id;
                g_builderPanelOpen = true;
                closeAfter = true;
            }
            break;
        case 7:
            bracket = "[" + name + " will now mentor you on your quest. Follow their advice!]";
            if (human) {
                dropCompanionship(*n);
                n->role = 10;
                n->state = Idle;
                n->adviceTimer = 5.0f;
                // A history of up to three lines is replaced by the tips; a longer one is kept.
                if (n->dialogueLines.size() <= 3) n->dialogueLines.assign(std::begin(MENTOR_TIPS), std::end(MENTOR_TIPS));
            }
            break;
        case 8:
            bracket = "[" + name + " has accepted a covert mission. Cover maintained... probably.]";
            if (human) {
                // Unlike orders 5 to 7 this leaves the companionship alone, so a companion goes on
                // being one.
                n->role = 7;
                n->groupTag = "rival_guild";
                if (n->dialogueLines.empty()) n->dialogueLines.assign(std::begin(SPY_LINES), std::end(SPY_LINES));
            }
            break;
        default: break;
    }

    const bool guildReply = order == 4 && human;
    // The callback captures the id and a flag by value and no pointer, because the answer may come
    // long after this function has returned and the NPC may be gone by then. An empty answer
    // changes nothing, so it joins no guild either.
    g_npcMenuHooks.askModel(
        "You are " + name + ", a " + kind + " in a voxel world. " + task + " Reply in character, max 2 sentences.",
        [id, guildReply](const std::string& reply) {
            if (reply.empty() || !g_npcs) return;
            NPC* r = g_npcs->find(id);
            if (!r) return;
            if (r->dialogueLines.size() > 10) r->dialogueLines.pop_back();
            pushSpeechLine(*r, reply);
            if (guildReply) g_npcOrderHooks.guildReply(id, reply);
        });
    // Looked up once more, as the hook may have run the callback at once or changed the list.
    n = g_npcs->find(id);
    if (!n) return;
    pushSpeechLine(*n, bracket);
    // Left to the end so that the bracketed line is stored even when the dialogue closes for the
    // shop or the builder panel.
    if (closeAfter) {
        g_dialogueOpen = false;
        g_dialogueEditing = false;
        g_npcActionHover = -1;
        updateCursorMode();
    }
}
