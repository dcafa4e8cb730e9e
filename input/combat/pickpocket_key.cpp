// The pickpocket key: the try on the nearest NPC, unless a screen is open.
#include "input/combat/pickpocket_key.h"

#include <glm/glm.hpp>

#include "body/camera.h"
#include "core/game_globals.h"
#include "core/screen_stack.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "items/player.h"
#include "npc/combat/pickpocket.h"
#include "npc/npc_manager.h"

void pickpocketNearest() {
    if (screenStack().isOpen(ScreenId::Character) || g_dialogueOpen || g_npcMenuOpen) return;
    if (!g_npcs || !g_player || !g_camera || g_pickpocketCooldown > 0.0f) return;
    NPC* target = nullptr;
    float best = 2.5f;
    for (NPC& n : g_npcs->npcs) {
        if (n.dead) continue;
        const float d = glm::length(n.pos - g_camera->position);
        if (d < best) best = d, target = &n;  // strictly nearer: the earlier wins a tie
    }
    if (!target) return;
    const float draw = static_cast<float>(interactRand()) / 2147483648.0f;
    pickpocketOutcome(*target, draw < pickpocketChance(g_player->level[THIEVING], target->level),
                      "Player pickpocketed me", "Player tried to pickpocket me and was caught");
}
