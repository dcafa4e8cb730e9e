// The game's own loaders and steps of entering play (the defaults of
// g_enterPlayServices), on the objects the game publishes.
#include "app/enter_play.h"

#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "items/player_inventory.h"
#include "npc/npc_file_hooks.h"
#include "ui/frontend/menu.h"
#include "world/save_all.h"
#include "world/world.h"

// The loaders here dereference g_mainWorld, g_npcs and g_menu unchecked, so the game must have
// published them before enterPlay runs with the default services.
bool loadMainWorld(const std::string& p, glm::vec3* pos) { return g_mainWorld->load(p, pos); }
void loadMainWorldStructures(const std::string& p) { g_mainWorld->loadStructures(p); }
void loadMainWorldGuildBlocks(const std::string& p) { g_mainWorld->loadGuildBlocks(p); }
void loadMainWorldPanelBlocks(const std::string& p) { g_mainWorld->loadPanelBlocks(p); }
// The result decides enterPlay's path: false makes it generate the spawn area and place the story
// as for a new world.
bool loadGameNpcFile(const std::string& p) { return loadNpcFileOfSave(*g_npcs, p); }
// The suffix is already on the path when it arrives here, as for portals, shops and offers.
void loadSaveCircuits(const std::string& file) { Circuitry::get().loadCircuits(file); }
void loadSavePortals(const std::string& file) { Circuitry::get().loadPortals(file); }
void loadSaveShops(const std::string& file) { Circuitry::get().loadShops(file); }
void loadSaveGeOffers(const std::string& p) { PlayerInventory::loadGEOffers(p); }
// Reads the menu's world name at the moment of the call.
std::string freshWorldSavePath() { return newWorldSavePath(g_menu->worldName); }
void ensureGameWallet() { Circuitry::get().ensureWallet(); }
void ensureMainWorldChunk(int cx, int cz) { g_mainWorld->ensureChunkGenerated(cx, cz); }
