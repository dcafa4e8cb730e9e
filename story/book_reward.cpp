#include "story/book_reward.h"

#include <glm/glm.hpp>

#include "core/notices.h"
#include "core/text_format.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "input/loot_at_feet.h"
#include "input/panel_state.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "story/book_shelf.h"
#include "story/quest_labels.h"
#include "world/world.h"

void finishLoreBook() {
    if (!g_activeBook.read && g_player) {
        // A rare book's fragment goes to the bag, or with the bag full to the
        // player's feet. Where there is no place for it at all the book stays
        // unread, to be finished once there is room: nothing is lost.
        const bool fragment = g_activeBook.rare && g_playerInv;
        LootLeft left;
        if (fragment) {
            const glm::vec3 feet = g_camera ? g_camera->feet() : glm::vec3(0.0f);
            left = giveOrDropAtFeet(g_world, feet, g_playerInv, g_inventory, IT_MAP_FRAGMENT, 1);
            if (left.lost > 0) {
                notifyFront("Make room in your bag for the map fragment.", 3.0f, 1.0f, 0.4f, 0.3f);
                closeBookReader();
                return;
            }
        }
        g_activeBook.read = true;
        auto cached = g_bookCache.find(bookShelfKey(g_bookShelfPos));
        if (cached != g_bookCache.end()) cached->second.read = true;
        if (g_activeBook.skill < SKILL_COUNT) {
            // Through addXP, so a level reached by reading is granted at once.
            g_player->addXP(static_cast<SkillID>(g_activeBook.skill), static_cast<float>(g_activeBook.value));
            notifyFront(formatText("+%d %s XP (Lore)", g_activeBook.value, questSkillLabel(g_activeBook.skill)), 3.0f,
                        0.6f, 0.9f, 1.0f);
        }
        if (fragment) {
            notifyFront("A map fragment slips from the pages!", 4.0f, 1.0f, 0.85f, 0.3f);
            if (left.dropped > 0)
                notifyFront("Bag full: the map fragment is in a chest at your feet.", 4.0f, 1.0f, 0.85f, 0.3f);
        }
    }
    closeBookReader();
}

void closeBookReader() {
    g_bookOpen = false;
    updateCursorMode();
}
