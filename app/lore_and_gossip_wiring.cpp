/*
 * Connects bookshelves, the book reader and villager gossip to the shared language-model client.
 * Installing fills three hook slots, while the gossip step has to be called each frame.
 */
#include "app/lore_and_gossip_wiring.h"

#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"
#include "net/network.h"
#include "ui/story/book_reader.h"
#include "story/book_shelf.h"
#include "story/npc_gossip.h"
#include "story/ollama_ai.h"
#include "world/world.h"

void villagerGossipStep(float dt) {
    if (!g_npcs) return;
    // NPC life belongs to the host: a joined game's villagers are its copies.
    if (Network::get().isJoined()) return;
    tickNPCGossip(*OllamaAI::get(), dt, *g_npcs, g_localUsername);
}

void installLoreAndGossip() {
    g_useHooks.openLoreBook = [](glm::ivec3 shelf) {
        // The world is looked up at each press, not at installation, so the seed follows whichever
        // world is current; it is cut to its low 32 bits.
        const uint32_t seed = g_world ? static_cast<uint32_t>(g_world->config.seed) : LORE_SEED_WITHOUT_WORLD;
        openLoreBook(*OllamaAI::get(), shelf, seed);
    };
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Book)] = bookReaderClick;
    g_inputHooks.bookKeys = bookReaderKeys;
}
