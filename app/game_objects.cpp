/*
 * Points the game's globals at the members of one GameObjects, then installs the screens and hooks
 * that work on them. The pointers are borrowed, so the objects must outlive their users. They are
 * set first, so the install calls already find them in place.
 */
#include "app/game_objects.h"

#include "app/claims_wiring.h"
#include "app/homes_wiring.h"
#include "app/economy_wiring.h"
#include "core/game_globals.h"
#include "guilds/group_perms_hooks.h"
#include "guilds/server_files.h"
#include "items/items_session.h"
#include "ui/hud/hud_wiring.h"
#include "ui/items/bag_screen_wiring.h"
#include "ui/items/creative_screen_wiring.h"
#include "ui/info_panels_wiring.h"
#include "ui/maps/map_wiring.h"
#include "ui/panels/npc_panels_wiring.h"
#include "ui/panels/pet_battle_wiring.h"
#include "ui/panels/npc_sheets_wiring.h"
#include "ui/pause/pause_menu.h"
#include "ui/readouts/readout_wiring.h"
#include "ui/skin/skin_wiring.h"

NaviRenderer* g_naviRenderer = nullptr;

void publishGameObjects(GameObjects& game, GLFWwindow* window) {
    g_camera = &game.camera;
    g_naviRenderer = &game.naviRenderer;
    g_world = &game.world;
    // Both world pointers start on the same World.
    g_mainWorld = &game.world;
    g_worldRenderer = &game.worldRenderer;
    g_inventory = &game.inventory;
    g_menu = &game.menu;
    g_npcs = &game.npcs;
    g_creatureRenderer = &game.creatures;
    game.npcs.player = &game.player;
    g_window = window;
    startItems(game.inventory, game.player, game.bag, game.equipment);
    g_playerHud = &game.hud;
    installPlayerHud(game.hud, &game.equipment, &game.bag);
    installBagScreen();
    installCreativeScreen();
    installSkinEditor();
    installMapViews();
    installCompanionRoster();
    installNpcPanels();
    installPetBattleScreens();
    installNpcSheets();
    installInfoPanels();
    installPauseMenu();
    installGroupPermHooks();
    installEconomy();
    installBlockClaims();
}
