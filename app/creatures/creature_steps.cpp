// The frame's creature steps, wired to the running game's objects.
#include "app/creatures/creature_steps.h"

#include <GLFW/glfw3.h>

#include "app/creatures/caravan_step.h"
#include "app/creatures/colony_step.h"
#include "app/creatures/creatures_pass.h"
#include "app/creatures/creatures_pass_rules.h"
#include "app/creatures/npc_step.h"
#include "app/creatures/spawn_drain.h"
#include "app/creatures/world_bosses.h"
#include "app/creatures/world_events.h"
#include "app/creatures/world_reactions.h"
#include "app/frame_view.h"
#include "app/game_objects.h"
#include "core/frame_hooks.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "input/combat/combat_state.h"
#include "npc/npc_snapshots.h"
#include "net/packets.h"
#include "net/player_packets.h"

namespace {
bool joined() { return Network::get().isJoined(); }
}  // namespace

void installCreatureSteps(GameObjects& game) {
    NPCManager* npcs = &game.npcs;
    World* world = &game.world;
    Camera* cam = &game.camera;
    Player* player = &game.player;
    PlayerInventory* bag = &game.bag;
    Navi* navi = &game.navi;
    installWorldReactions(game.npcs);
    watchFallenBosses();
    installWorldBossRows(game.npcs);
    // Fire and frost bolts hurt a Treant only once its boss record says the bark is off.
    g_combatHooks.treantBarkStripped = [npcs](size_t index) { return barkStrippedAt(*npcs, index); };

    g_frameHooks.spawnQueues = [npcs, world](float) { drainSpawnQueues(*npcs, *world, joined()); };
    g_frameHooks.hordeAndEvents = [npcs, world, cam](float dt) {
        stepHordeTransitions(*npcs, world->sky.timeOfDay);
        // A joined client's creatures come from the host.
        if (cam->walking && g_gameMode == "survival" && !joined())
            stepTimedEvents(*npcs, *world, cam->position, world->sky.timeOfDay, dt);
    };
    g_frameHooks.npcStep = [npcs, world, cam](float dt) {
        runFrameNpcStep(*npcs, *world, g_player, cam->eye(), cam->front, dt, joined());
    };
    g_frameHooks.bestiaryCheck = [npcs, cam] {
        if (!joined()) markSightings(npcs->npcs, cam->eye());
    };
    g_frameHooks.sendNpcSnapshots = [npcs] {
        // An empty list goes out too, as a packet of no records: the others
        // hear that the host reports none, and let their copies go.
        if (npcs->npcs.empty()) {
            const Bytes none = encodeNpcSnapshotsPkt({});
            sendUnreliableToOtherPlayers(none.data(), none.size());
            return;
        }
        sendNpcSnapshots(npcs->npcs, [](const uint8_t* d, size_t n) { return sendUnreliableToOtherPlayers(d, n); });
    };
    installCaravanStep(game.npcs, game.world, game.camera);
    installColonyStep(game.npcs, game.world, game.camera);
    g_frameHooks.worldBosses = [npcs, world, cam, player, bag](float dt) {
        if (joined()) return;
        BossContext c{*npcs, *world, cam->position, player, bag};
        stepWorldBosses(c, dt);
    };
    // Loose hover blocks, as the use keys and the riding step move them.
    g_creaturesPassHooks.hoverBlocks = collectHoverBlocks;
    g_frameHooks.creaturesPass = [npcs, navi](FrameContext& f) {
        drawCreaturesPass(*npcs, navi, g_frameView, f.dt, glfwGetTime());
    };
}
