#include "app/play_session.h"

#include <chrono>
#include <cstdio>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/autosave.h"
#include "app/circuitry_views/install_circuitry_views.h"
#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "app/combat_wiring.h"
#include "app/action_keys_wiring.h"
#include "app/creatures/creature_steps.h"
#include "app/environment/weather_step.h"
#include "app/game_objects.h"
#include "app/graphics_preset_start.h"
#include "app/host_join.h"
#include "app/language_model_start.h"
#include "app/lore_and_gossip_wiring.h"
#include "app/map_textures.h"
#include "npc/npc_services.h"
#include "render/fx/glow_batch.h"
#include "app/frame_view.h"
#include "npc/npc_file_hooks.h"
#include "npc/npc_manager.h"
#include "core/pending_callbacks.h"
#include "app/player_figures.h"
#include "app/player_feet.h"
#include "app/player_input.h"
#include "app/player_start.h"
#include "app/shutdown.h"
#include "app/spawn_queues.h"
#include "app/startup.h"
#include "npc/dungeons/dungeon_rules.h"
#include "app/zones/market_mentors.h"
#include "app/block_panels_wiring.h"
#include "app/economy_panels_wiring.h"
#include "app/social_panels_wiring.h"
#include "app/player_panels_wiring.h"
#include "app/guild_villages/guild_villages_wiring.h"
#include "app/mods_wiring.h"
#include "app/network_wiring.h"
#include "app/npc_orders_wiring.h"
#include "app/oracle_wiring.h"
#include "app/quest_wiring.h"
#include "app/claims_wiring.h"
#include "app/economy_wiring.h"
#include "app/render_passes.h"
#include "app/sound_start.h"
#include "app/survival_wiring.h"
#include "app/weather_wiring.h"
#include "app/world_session.h"
#include "core/game_globals.h"
#include "core/leave_to_title.h"
#include "core/panel_flags.h"
#include "environment/weather/weather_gl.h"
#include "guilds/block_perms.h"
#include "guilds/group_perms.h"
#include "guilds/server_files.h"
#include "guilds/home_regions.h"
#include "input/panel_state.h"
#include "items/items_session.h"
#include "items/player_file_hooks.h"
#include "items/player_inventory.h"
#include "items/stations/station_tick.h"
#include "kit/overlay.h"
#include "ui/circuitry/circuitry_screens.h"
#include "ui/panels/companion_picker_click.h"
#include "ui/items_gl.h"
#include "world/save_all.h"

void installStartupCallbacks(GameObjects& game) {
    installSpawnCallbacks(game.world);
    setStartingPlayer(game.player);
    installPlayerInput();
    installSurvivalRules();
    installCombat();
    installQuests();  // after the fighting: it fills two of its slots
    installOracle();
    installEconomyPanels();
    installSocialPanels();
    installBlockPanels();
    installPlayerPanels();
    installActionKeys();
    installNpcServices(game.npcs);
    installNetworkWiring();
    installCircuitry();
    installCircuitryScreenInput();
    installCircuitryViews();
    installMods();  // before the title screens: the join check needs the mods
    resetDungeonStepState();
    installMarketMentorsZones();
    installGuildVillages(game.navi);
    installCreatureSteps(game);
    installLoreAndGossip();
    installNpcOrders();
}

void createStartupResources(GameObjects& game) {
    game.worldRenderer.initGL(game.world);
    game.menu.initGL(game.worldRenderer.atlasTex);
    initItemsGL(g_itemScreensGL, game.worldRenderer.atlasTex);
    pm_initGL();
    createMapTextures();
}

PlayChoice choiceFromMenu(const Menu& menu) {
    PlayChoice c;
    c.loadSave = menu.loadRequested;
    c.join = menu.joinRequested;
    c.host = menu.hostRequested;
    c.construct = menu.constructMode;
    c.loadPath = menu.chosenSavePath;
    c.hostPath = menu.hostSavePath;
    c.hostText = menu.ipText;
    c.portText = menu.portText;
    c.worldConfig = menu.getWorldConfig();
    return c;
}

namespace {

// The save-everything routine, with the player's feet as the position: the
// camera's position is the eye in flight, and the navigator's camera is not
// where the body waits.
void installSaveRoutine(GameObjects& game) {
    Camera* cam = &game.camera;
    g_saveHooks.playerPosition = [cam]() -> std::optional<glm::vec3> {
        return playerFeetToSave(*cam, g_naviMode, g_naviBodyPos);
    };
    g_saveHooks.saveGEOffers = [](const std::string& file) { return PlayerInventory::saveGEOffers(file); };
    installSaveFailureNotices();
}

}  // namespace

std::string enterWorld(GameObjects& game, const PlayChoice& choice, std::string& savePath, bool* placedBySave) {
    g_savePath = &savePath;
    installSaveRoutine(game);
    clearPreviousWorld();  // nothing of a world played before carries over
    const EnterPlayResult entered = enterPlay(choice, game.world, game.camera, savePath);
    if (placedBySave) *placedBySave = entered.placedBySave;
    // The save holds the feet; joined players start where the host's feet are.
    const glm::vec3 hostSpawn = game.camera.position;
    if (entered.placedBySave)
        placeLoadedFeet(game.camera, hostSpawn, playStartsWalking(), g_naviMode, g_naviBodyPos);
    applyStartupGraphicsPresetGrass(game.world.config);
    // Regions made from now on belong to this world; those of others do not count here.
    GroupPerms::get().playedWorld = GroupPerms::worldOf(savePath);
    BlockPermManager::get().playedWorld = GroupPerms::worldOf(savePath);

    // A server that cannot listen, or a host that cannot be reached, leaves
    // no game to play: the title screens say why.
    if (entered.kind == PlayKind::Host) {
        if (!startHosting(game.network, g_localUsername, game.world.config, hostSpawn,
                          loadedModNames(), Network::PORT))
            return hostFailedReason(Network::PORT);
        ensureSavesFolder();
        // Only a game that holds the server files writes them.
        g_serverFilesLoaded = loadServerFiles("saves");
    } else if (entered.kind == PlayKind::Join) {
        const uint16_t port = parseJoinPort(choice.portText);
        if (!joinServer(game.network, g_localUsername, choice.hostText, port, 5000))
            return joinFailedReason(choice.hostText, port);
    }
    // From here on a frame held up by the world keeps the connection alive.
    if (game.network.inMultiplayer()) game.network.startKeepAlive();
    // The homes of the player file are protected whether or not the server files were read.
    restoreHomeRegions(GroupPerms::get(), g_homes);
    installNetworkHandlers(Network::get());
    return {};
}

void readyFirstFrame(GameObjects& game, bool placedBySave) {
    setSpawnPoint(game.camera, game.world.config, placedBySave);
    ensureSavesFolder();
    modsWorldStart(g_localUsername);
    g_runClock = 0.0f;
    g_autosaveClock = 0.0f;
}

std::string startPlay(GameObjects& game, const PlayChoice& choice, std::string& savePath) {
    bool placedBySave = false;
    const std::string failed = enterWorld(game, choice, savePath, &placedBySave);
    if (!failed.empty()) return failed;
    // The title screens' input ends here; the game's own takes over.
    glfwSetCursorPosCallback(g_window, nullptr);
    glfwSetScrollCallback(g_window, nullptr);
    glfwSetMouseButtonCallback(g_window, nullptr);
    glfwSetKeyCallback(g_window, nullptr);
    glfwSetCharCallback(g_window, nullptr);
    startGameInput();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    readyFirstFrame(game, placedBySave);
    return {};
}

void leaveWorldForTitle(GameObjects& game, std::string& savePath, const std::string& reason) {
    // Nothing is saved: a joined game holds none of its own, and a game that
    // could not start changed nothing.
    game.network.close();
    savePath.clear();
    WorldConfig cfg = game.world.config;
    // Another world's chunks never come back; their GL names go now, on this
    // thread, with the ones already waiting for a frame that will not come.
    game.world.resetChunks(&cfg);
    forgetPlayedWorld(game);
    g_pauseMenuOpen = g_soundMenuOpen = g_graphicsMenuOpen = g_statsMenuOpen = g_perfMenuOpen = false;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    std::printf("Back at the title screens: %s\n", reason.c_str());
    std::fflush(stdout);
    game.menu.returnWithReason(reason);
}

bool playOneWorld(GameObjects& game, std::string& savePath) {
    std::string reason = startPlay(game, choiceFromMenu(game.menu), savePath);
    if (reason.empty()) {
        runFrameLoop(glfwGetTime());
        if (!leaveToTitleRequested()) return true;
        reason = takeLeaveToTitleReason();
    }
    leaveWorldForTitle(game, savePath, reason);
    return false;
}

bool shutdownGame(const std::string& savePath) { return runShutdown(g_serverFilesLoaded, savePath); }

void endFromTitleScreens(GameObjects& game) {
    // The mods were loaded before the title screens: they are told and closed
    // (and their data written) on this way out too.
    unloadMods();
    // Closes the audio device (and finishes a wave capture).
    stopSound();
    game.menu.cleanup();
    game.hud.freeGL();
    cleanupItemsGL(g_itemScreensGL);
    pm_cleanupGL();
    deleteMapTextures();
    freeWeatherGL();
    game.worldRenderer.cleanupGL(game.world);
    game.world.glHooks = WorldGLHooks{};
    // The availability probe may still be asking the model server.
    stopLanguageModel();
    closePendingCallbacks();
    waitForDetachedWorkers(std::chrono::milliseconds(1500));
    endFromFrontEnd();
}
