#include "app/network_wiring.h"

#include "app/chat_party_wiring.h"
#include "app/host_commands.h"
#include "app/mod_list_check.h"
#include "app/mods_wiring.h"
#include "net/own_position.h"
#include "app/player_authority.h"
#include "app/remote_environment.h"
#include "app/remote_player_events.h"
#include "app/remote_world_wiring.h"

#include <cmath>
#include <unordered_map>

#include "circuitry/circuitry.h"
#include "circuitry/command_replay.h"
#include "app/creatures/creatures_pass_views.h"
#include "core/emotes.h"
#include "core/game_globals.h"
#include "core/leave_to_title.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "input/combat/view_pick.h"
#include "npc/villages/territory.h"
#include "edit/world_edit.h"
#include "input/panel_state.h"
#include "net/trade/trade_offer.h"
#include "input/trade/live_trade.h"
#include "items/achievements.h"
#include "input/use/use_hooks.h"
#include "items/skills.h"
#include "mods/mod_loader.h"
#include "net/leaderboard.h"
#include "net/leaderboard_board.h"
#include "net/network.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/remote_npc_handlers.h"
#include "npc/remote_npcs.h"
#include "world/world.h"

namespace {

// Whether the host's world sync reached this join.
bool s_hostWorldArrived = false;

// A trade, or its question, ends when the other player is gone: left, kicked,
// or this game's connection ended.
void closeTradeWithAbsent() {
    if (!g_tradeOpen && !g_tradeAskOpen && !g_tradeExecuteSent) return;
    const Network& net = Network::get();
    dropTradeWithAbsent(
        [&net](uint32_t id) { return net.inMultiplayer() && net.remotePlayers.count(id) > 0; },
        liveTradeContext());
}

// Another player's body is as wide and as tall as the local player's, with
// its feet as far below the eye it reports as a walking player's eye stands
// above its feet (body height - 0.2). A body even a little lower reaches into
// the block under its feet, and nobody could place a block beside that one.
constexpr float BODY_HALF_WIDTH = 0.3f;
constexpr float BODY_HEIGHT = 1.8f;
constexpr float EYE_ABOVE_FEET = BODY_HEIGHT - 0.2f;
// The reported eye went through the sender's float sums: a centimetre keeps
// feet that stand on a block top out of that block.
constexpr float FEET_SLACK = 0.01f;

// A blow between players reaches this far from the attacker's last reported
// eye: the strike's reach and room for a report that lags a moving player.
constexpr float HOST_STRIKE_REACH = STRIKE_REACH + 2.0f;

// The host's judge of a blow between players: both stand in a PvP zone and
// the target is within reach of the attacker's last reported eye.
bool hostMayStrike(uint32_t attacker, uint32_t target) {
    Network& net = Network::get();
    if (!g_mainWorld) return false;
    auto eyeOf = [&](uint32_t id, glm::vec3& eye) {
        if (id == 0) {
            if (!g_camera) return false;
            eye = g_camera->eye();
            return true;
        }
        const auto it = net.remotePlayers.find(id);
        if (it == net.remotePlayers.end()) return false;
        eye = glm::vec3(it->second.x, it->second.y, it->second.z);
        return true;
    };
    glm::vec3 a, t;
    if (!eyeOf(attacker, a) || !eyeOf(target, t)) return false;
    const glm::vec3 down(0.0f, EYE_ABOVE_FEET, 0.0f);
    return glm::length(a - t) <= HOST_STRIKE_REACH && inPvpZone(*g_mainWorld, a - down) &&
           inPvpZone(*g_mainWorld, t - down);
}

// Every other player: on a client the map also holds its own record.
template <class F>
void forOthers(F&& f) {
    Network& net = Network::get();
    for (auto& [id, rp] : net.remotePlayers)
        if (!(net.isJoined() && id == net.localId)) f(id, rp);
}

// The creatures pass ages the views' emote marks; the views live from frame
// to frame, and their ageing goes back into the records.
std::unordered_map<uint32_t, RemotePlayerView>& views() {
    static std::unordered_map<uint32_t, RemotePlayerView> v;
    return v;
}

}  // namespace

void remotePlayerViews(std::vector<RemotePlayerView*>& out) {
    auto& all = views();
    std::unordered_map<uint32_t, RemotePlayerView> kept;
    forOthers([&](uint32_t id, RemotePlayer& rp) {
        RemotePlayerView v;
        if (auto it = all.find(id); it != all.end()) {
            v = it->second;
            rp.emoteTimer = v.emoteTime;  // what the pass aged since
        }
        v.id = static_cast<int>(id);
        v.eyes = glm::vec3(rp.x, rp.y, rp.z);
        v.yawDegrees = rp.yaw;
        v.lastUpdate = rp.lastUpdate;
        for (int i = 0; i < 5; ++i)
            v.pieces[i] = {rp.equipment[i].visible, rp.equipment[i].r, rp.equipment[i].g, rp.equipment[i].b};
        v.backItem = rp.hasBackItem;
        // An emote the game does not have shows nothing.
        v.emote = rp.emote < EMOTE_COUNT ? rp.emote : -1;
        v.emoteTime = rp.emoteTimer;
        const auto flash = g_pvpHitFlash.find(id);
        v.hitFlash = flash == g_pvpHitFlash.end() ? 0.0f : flash->second;
        kept[id] = v;
    });
    all = std::move(kept);
    for (auto& [id, v] : all) out.push_back(&v);
}

void installNetworkHandlers(Network& net) {
    // A hologram shows where it was placed, the host's own included.
    net.hooks.hologramHandler = [](const PktHologramSync& h) {
        if (g_npcs) g_npcs->spawnHologram(glm::vec3(h.x, h.y, h.z), h.text, 0.2f, 1.0f, 0.8f);
    };
    installCircuitCommandHandler(net, Circuitry::get());
    // Mod packets go to every mod's packet hook; any other game event is a notice.
    net.hooks.gameEventHandler = [](const std::string& text) { ModLoader::get().handleGameEvent(text); };
    installModListCheck(net, loadedModNames);
    installChatHandler(net);
    // The running game's creatures, player and bag, as they are when a packet arrives.
    RemoteEventsContext events;
    events.copies = &remoteNpcs();
    installRemotePlayerEvents(net, events);
    installPlayerAuthority(net);
    installHostCommands(net);
    openLeaderboardDesk();  // the board follows each join on its own
    installPlayerArrivals(net);
    net.hooks.hostMayStrikePlayer = hostMayStrike;
    installRemoteNpcHandlers(net, [] { return g_npcs; }, remoteNpcs(), networkSteadyNow);
    // The running game's world and player; a test endpoint without them
    // installs these itself.
    if (g_mainWorld && g_camera) {
        installRemoteWorldHandlers(net, *g_mainWorld, *g_camera);
        installRemoteEnvironmentHandlers(net, *g_mainWorld);
    }
    // The world's sync handler marks its arrival.
    s_hostWorldArrived = false;
    // A join that ends before the host's world arrived leaves the player
    // nowhere: back to the title screens, with why.
    net.hooks.hostLostHandler = [] {
        if (!s_hostWorldArrived) requestLeaveToTitle(JOIN_LOST_REASON);
    };
}

std::string remotePlayerNameOf(uint32_t peer) {
    const auto& all = Network::get().remotePlayers;
    const auto it = all.find(peer);
    return it == all.end() ? std::string() : it->second.name;
}

void installPlayerArrivals(Network& net) {
    // A join: the mods and the notice, then the host's role and protection
    // copy. A leave: the mods and the notice, the host's online entry and
    // claim, then the leaver's line budget.
    Network* n = &net;
    net.hooks.playerJoinHandler = [n](uint32_t id, const std::string& name) {
        announcePlayerJoined(name);
        welcomeJoinedPlayer(*n, id, name);
    };
    net.hooks.playerLeaveHandler = [n](uint32_t id, const std::string& name) {
        announcePlayerLeft(name);
        releaseLeftPlayer(*n, id);
        forgetCommandBudget(id);
    };
}

void noteHostWorldArrived() { s_hostWorldArrived = true; }

void pollNetwork() {
    confirmNameClaims(Network::get());
    // The block edits one poll brings re-mesh each chunk once, when the poll
    // is done: a burst of another player's clicks costs a mesh a chunk
    // instead of a mesh an edit, all on this frame.
    if (!g_mainWorld) {
        Network::get().poll();
    } else {
        World::RemeshBatch batch(*g_mainWorld);
        Network::get().poll();
    }
    closeTradeWithAbsent();
}

void sendOwnPositionNow() {
    if (g_camera) sendOwnPosition(Network::get(), *g_camera);
}

void installNetworkWiring() {
    installPlayerAuthorityWiring();
    installHostCommandWiring();
    installChatAndPartyWiring();
    g_sendAchievementUnlock = [](int index) {
        if (index >= 0 && index <= 255) Network::get().sendAchievementUnlock(static_cast<uint8_t>(index));
    };
    g_levelUpHooks.inMultiplayer = [] { return Network::get().inMultiplayer(); };
    g_levelUpHooks.localName = [] { return Network::get().localName; };
    g_levelUpHooks.broadcastGameEvent = [](const std::string& text) { Network::get().broadcastGameEvent(text); };
    // The host knows its creatures by its own ids: a client names the copy's original.
    g_combatHooks.sendNpcDamage = [](NpcId npc, float damage) {
        Network& net = Network::get();
        const uint32_t id = net.isJoined() ? remoteNpcs().hostFor(npc) : npc;
        if (id != 0) net.sendNpcDamage(id, damage);
    };
    g_combatHooks.sendPlayerDamage = [](uint32_t player, float damage) {
        Network::get().sendPlayerDamage(player, damage);
    };
    g_combatHooks.remotePlayers = [] {
        std::vector<RemotePlayerRef> out;
        forOthers([&](uint32_t id, const RemotePlayer& rp) { out.push_back({id, glm::vec3(rp.x, rp.y, rp.z)}); });
        return out;
    };
    g_npcHooks.remotePlayerPos = [](int32_t player, glm::vec3& pos) {
        if (player < 1) return false;
        const auto& all = Network::get().remotePlayers;
        const auto it = all.find(static_cast<uint32_t>(player));
        if (it == all.end()) return false;
        pos = glm::vec3(it->second.x, it->second.y, it->second.z);
        return true;
    };
    // The leaderboard dock lists the board as the host last sent it.
    g_useHooks.fishRecords = [] {
        std::vector<UseHooks::FishRecord> out;
        for (const FishCatch& c : g_leaderboard.fish) out.push_back({c.player, c.species, c.size});
        return out;
    };
    g_useHooks.explorerRecords = [] {
        std::vector<UseHooks::ExplorerRecord> out;
        for (const ExplorerRecord& e : g_leaderboard.explorers) out.push_back({e.player, e.distance});
        return out;
    };
    // Other players' bodies block a placement as the NPCs' do.
    g_blockEditHooks.playerBodies = [](std::vector<BodyBox>& out) {
        forOthers([&](uint32_t, const RemotePlayer& rp) {
            const glm::vec3 feet(rp.x, rp.y - EYE_ABOVE_FEET + FEET_SLACK, rp.z);
            out.push_back({feet - glm::vec3(BODY_HALF_WIDTH, 0.0f, BODY_HALF_WIDTH),
                           feet + glm::vec3(BODY_HALF_WIDTH, BODY_HEIGHT, BODY_HALF_WIDTH)});
        });
    };
}
