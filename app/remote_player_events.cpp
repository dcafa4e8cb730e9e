/*
 * Turns network messages about other players into local effects: damage, shots, emotes, trades,
 * thefts, stats and notices. installRemotePlayerEvents binds the hooks to the functions above it,
 * several of which drop the echo of this machine's own player. RemoteEventsContext can replace the
 * global creatures, player and bag, and supplies the clock and the dice roll. The join and leave
 * announcements stand apart and are called directly.
 */
#include "app/remote_player_events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/emotes.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "core/speech_bubbles.h"
#include "npc/combat/combat_state.h"
#include "input/cursor_mode.h"
#include "net/trade/trade_state.h"
#include "items/achievements.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/skills.h"
#include "mods/mod_loader.h"
#include "net/combat_checks.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "npc/quest_def.h"
#include "npc/remote_npcs.h"

namespace {

// The context's own object wins and the global is the fallback, looked up at each event, so a
// global set after installation is still found.
NPCManager* npcsOf(const RemoteEventsContext& c) { return c.npcs ? c.npcs : g_npcs; }
Player* playerOf(const RemoteEventsContext& c) { return c.player ? c.player : g_player; }
PlayerInventory* bagOf(const RemoteEventsContext& c) { return c.bag ? c.bag : g_playerInv; }

constexpr double PARTY_COMBO_WINDOW = 0.3;
constexpr uint32_t HOST_OWN_HIT = 0xFFFFFFFFu;

std::string nameOf(const Network& net, uint32_t id, const char* fallback) {
    const auto it = net.remotePlayers.find(id);
    return it == net.remotePlayers.end() || it->second.name.empty() ? std::string(fallback) : it->second.name;
}

// Null for an unknown id and for this machine's own: id 0 when hosting, localId otherwise. The
// pointer leads into net.remotePlayers, so it must not be kept past the removal of that player.
RemotePlayer* otherPlayer(Network& net, uint32_t id) {
    if (id == net.localId && !net.isHosting()) return nullptr;
    if (net.isHosting() && id == 0) return nullptr;
    const auto it = net.remotePlayers.find(id);
    return it == net.remotePlayers.end() ? nullptr : &it->second;
}

// Built anew for each message. Its callbacks hold raw pointers to the player and the network, so
// neither may go away while a trade still uses the context.
TradeContext tradeContext(Network& net, const RemoteEventsContext& c) {
    TradeContext t;
    t.localId = net.localId;
    t.bag = bagOf(c);
    Player* player = playerOf(c);
    t.addTradingXp = [player](float xp) {
        if (player) player->addXP(TRADING, xp);
    };
    t.cursorChanged = [] { updateCursorMode(); };
    Network* n = &net;
    t.send = [n](const PktTradeOffer& p) { n->sendTradeOffer(p); };
    return t;
}

// A creature hit by another player. Hits by this machine's own player were
// applied by the strike itself, combo memory included.
void npcDamaged(Network& net, const RemoteEventsContext& c, uint32_t npcId, float damage, uint32_t attacker) {
    NPCManager* npcs = npcsOf(c);
    if (!npcs || !plausibleDamage(damage)) return;
    if (attacker == net.localId) return;
    // A joined machine with a table of copies translates the sender's id into its local one;
    // otherwise the id is used as it came.
    const NpcId local = net.isJoined() && c.copies ? c.copies->localFor(npcId) : npcId;
    NPC* target = npcs->find(local);
    if (!target) return;
    if (g_partyPeerIDs.count(attacker)) {
        const double now = c.clock();
        auto& record = g_comboHits[local];
        // Read before the shift below: record[1] is the newest hit, record[0] the one before it.
        const ComboHitRecord previous = record[1];
        record[0] = record[1];
        record[1] = ComboHitRecord{attacker, now};
        // The local player's blow came just before a party member's.
        if (previous.attacker == localPlayerId() && previous.time != 0.0 && now - previous.time >= 0.0 &&
            now - previous.time <= PARTY_COMBO_WINDOW) {
            // With the local blow at 10.0 s and this one at 10.2 s, the gap of 0.2 is within 0.3,
            // and 8 damage becomes 12.
            damage *= 1.5f;
            spawnConfetti(target->pos + glm::vec3(0.0f, 1.5f, 0.0f), 20);
            notifyFront("PARTY COMBO!", 1.2f, 0.3f, 1.0f, 0.5f);
            // Cleared so that the same blow cannot pay out a second combo.
            record = {};
        }
    }
    target->hurtTimer = 0.15f;
    target->hp -= damage;
    if (target->hp <= 0.0f) {
        target->hp = 0.0f;
        target->dead = true;
    }
}

// Only the local player loses health here; another target just flashes, and its health comes
// through statsArrived.
void playerDamaged(Network& net, const RemoteEventsContext& c, uint32_t target, float damage, uint32_t attacker) {
    if (!plausibleDamage(damage)) return;
    // HOST_OWN_HIT counts as local like the machine's own id, so neither leaves a flash entry for
    // an attacker.
    const bool attackerIsLocal = attacker == HOST_OWN_HIT || attacker == net.localId;
    if (target == net.localId) {
        if (Player* p = playerOf(c)) {
            const auto from = net.remotePlayers.find(attacker);
            const std::string who = from == net.remotePlayers.end() ? std::string() : from->second.name;
            if (p->loseHealth(damage, {DamageSource::OtherPlayer, who})) p->hurtFlash = 0.3f;
        }
    } else {
        g_pvpHitFlash[target] = 0.2f;
    }
    if (!attackerIsLocal) g_pvpHitFlash[attacker] = 0.2f;
}

void projectileArrived(Network& net, const PktProjectileSpawn& s) {
    if (s.shooter == net.localId || !plausibleShot(s)) return;
    const glm::vec3 v(s.vx, s.vy, s.vz);
    // Velocity is split into speed and direction: (0, 3, 4) gives 5 and (0, 0.6, 0.8).
    const float speed = glm::length(v);
    // On false there is no new shot, and back() below would rename the owner of another one.
    if (!spawnProjectile(glm::vec3(s.x, s.y, s.z), v / speed, static_cast<ProjType>(s.type), speed, s.damage, s.param))
        return;
    // Its blocks change in its shooter's name: the protection asks about
    // that player, never about this one.
    g_projectiles.back().owner = nameOf(net, s.shooter, "?");
}

void emoteArrived(Network& net, uint32_t player, uint8_t emote) {
    RemotePlayer* rp = otherPlayer(net, player);
    // isEmote comes before the lookup because the byte from the network indexes EMOTES.
    if (!rp || !isEmote(emote)) return;
    addSpeechBubble(rp->name, "* " + rp->name + " " + EMOTES[emote].action + " *", true);
    rp->emote = emote;
    rp->emoteTimer = 3.0f;
}

void actionArrived(Network& net, const RemoteEventsContext& c, const PktPlayerAction& p) {
    if (p.target != net.localId || p.from == net.localId) return;
    switch (p.action) {
        case ACTION_TRADE_REQUEST:
            // Nothing opens until this player says yes.
            askTrade(p.from, nameOf(net, p.from, "Player"), tradeContext(net, c));
            return;
        case ACTION_PICKPOCKET: {
            // The target's machine decides, and silence means success: with a chance of 0.75, a
            // roll of 0.8 sends ACTION_CAUGHT back and 0.6 sends nothing.
            const double r = c.roll();
            if (r > pickpocketUnnoticed(playerOf(c))) net.sendPlayerAction(p.from, ACTION_CAUGHT);
            return;
        }
        case ACTION_CAUGHT:
            if (RemotePlayer* rp = otherPlayer(net, p.from)) {
                rp->caughtMark = true;
                rp->caughtMarkTimer = 30.0f;
            }
            return;
        default:
            return;
    }
}

void statsArrived(Network& net, const PktPlayerStats& s) {
    RemotePlayer* rp = otherPlayer(net, s.id);
    if (!rp) return;
    // All four are checked before the first is stored, so a NaN or infinity leaves the old stats
    // whole.
    for (float v : {s.hp, s.maxHp, s.mana, s.maxMana})
        if (!std::isfinite(v)) return;
    rp->hp = s.hp;
    rp->maxHp = s.maxHp;
    rp->mana = s.mana;
    rp->maxMana = s.maxMana;
    rp->level = s.level;
}

void fishingArrived(Network& net, const uint8_t* data, size_t length) {
    PktFishingEvent e;
    if (!decodeFishingEventPkt(ByteSpan(data, length), e)) return;
    RemotePlayer* rp = otherPlayer(net, e.id);
    if (!rp || !finitePoint(e.x, e.y, e.z)) return;
    rp->bobberX = e.x;
    rp->bobberY = e.y;
    rp->bobberZ = e.z;
    rp->fishingEvent = e.event;
    // Events 0 and 1 keep the player fishing, 2 ends it with a catch, and higher values just end
    // it.
    rp->fishing = e.event < 2;
    if (e.event == 2) {
        // snprintf cuts at 63 bytes; the fixed words take 25, so a name over 38 bytes costs the
        // end of the sentence.
        char line[64];
        std::snprintf(line, sizeof line, "[Fishing] %s caught a fish!", rp->name.c_str());
        notifyFront(line, 3.0f, 0.2f, 0.7f, 1.0f);
    }
}

void achievementArrived(Network& net, uint32_t player, uint8_t index) {
    ModLoader::get().dispatch(&ModAPI::onAchievement, static_cast<int32_t>(index));
    // Past this test the byte can index g_achievements. Mods were already told of it, own echoes
    // included.
    if (index >= ACHIEVEMENT_TABLE_SIZE) return;
    if (player == net.localId) {
        // The host's echo of this player's own unlock.
        g_achievements[index].unlocked = true;
        return;
    }
    char line[128];
    std::snprintf(line, sizeof line, "[Achievement] %s: %s", nameOf(net, player, "A player").c_str(),
                  g_achievements[index].name);
    notifyFront(line, 5.0f, 1.0f, 0.85f, 0.1f);
}

void questArrived(Network& net, uint32_t player, const std::string& giver, uint8_t status) {
    if (player == net.localId) return;
    const char* verb = status == static_cast<uint8_t>(QuestStatus::Active)        ? "accepted"
                       : status == static_cast<uint8_t>(QuestStatus::ReadyToTurn) ? "completed"
                       : status == static_cast<uint8_t>(QuestStatus::Complete)    ? "turned in"
                                                                                  : nullptr;
    if (!verb) return;
    notifyFront(nameOf(net, player, "Someone") + " " + verb + " quest: " + giver, 3.0f, 0.6f, 0.9f, 0.6f);
}

}  // namespace

double pickpocketRoll() { return std::rand() / 2147483648.0; }

double pickpocketUnnoticed(const Player* victim) {
    if (!victim) return 0.5;
    const double t = victim->level[THIEVING], a = victim->level[AGILITY];
    // A sum of zero would divide by zero, so it gets the even chance. Equal levels also give 0.5,
    // and t = 90 with a = 10 gives 0.9, capped at 0.85.
    if (a + t <= 0.0) return 0.5;
    return std::min(0.85, t / (a + t));
}

void installRemotePlayerEvents(Network& net, const RemoteEventsContext& c) {
    // The handlers hold a pointer to net, which must outlive them, and their own copies of c, so
    // the caller's context may be temporary; the objects it points to must last.
    Network* n = &net;
    net.hooks.npcDamageHandler = [n, c](uint32_t npc, float d, uint32_t a) { npcDamaged(*n, c, npc, d, a); };
    net.hooks.playerDamageHandler = [n, c](uint32_t t, float d, uint32_t a) { playerDamaged(*n, c, t, d, a); };
    net.hooks.projectileHandler = [n](const PktProjectileSpawn& s) { projectileArrived(*n, s); };
    net.hooks.emoteHandler = [n](uint32_t p, uint8_t e) { emoteArrived(*n, p, e); };
    net.hooks.playerActionHandler = [n, c](const PktPlayerAction& p) { actionArrived(*n, c, p); };
    net.hooks.tradeOfferHandler = [n, c](const PktTradeOffer& p) { applyTradeOffer(p, tradeContext(*n, c)); };
    net.hooks.tradeResponseHandler = [n, c](const PktTradeResponse& p) { applyTradeResponse(p, tradeContext(*n, c)); };
    net.hooks.playerStatsHandler = [n](const PktPlayerStats& s) { statsArrived(*n, s); };
    net.hooks.fishingHandler = [n](const uint8_t* d, size_t len) { fishingArrived(*n, d, len); };
    net.hooks.achievementHandler = [n](uint32_t p, uint8_t i) { achievementArrived(*n, p, i); };
    net.hooks.questSyncHandler = [n](uint32_t p, const std::string& giver, uint8_t status, uint8_t,
                               const std::vector<uint16_t>&) { questArrived(*n, p, giver, status); };
}

// Mods get a pointer into `name`, valid only while the caller's string lives; one that keeps it
// must copy the text.
void announcePlayerJoined(const std::string& name) {
    ModLoader::get().dispatch(&ModAPI::onPlayerJoin, name.c_str());
    notifyFront(name + " joined the game", 4.0f, 0.4f, 0.9f, 0.4f);
}

void announcePlayerLeft(const std::string& name) {
    ModLoader::get().dispatch(&ModAPI::onPlayerLeave, name.c_str());
    notifyFront(name + " left the game", 4.0f, 0.7f, 0.4f, 0.2f);
}
