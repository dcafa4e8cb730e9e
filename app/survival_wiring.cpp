/*
 * Joins the survival rules to the game's globals: worn gear, conditions, death and eating, plus
 * the packets that tell other players about equipment, stats and inventory. The step functions
 * pass the global pointers on to the rules, while installSurvivalRules fills the hooks through
 * which the rules and the input code call back. The senders return without a packet when the data
 * they need is absent.
 */
#include "app/survival_wiring.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "environment/sound/sound_manager.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "items/upkeep/conditions.h"
#include "npc/combat/player_death.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/upkeep/consumables.h"
#include "items/upkeep/player_upkeep.h"
#include "items/upkeep/worn_items.h"
#include "net/block_packets.h"
#include "net/network.h"
#include "net/player_packets.h"
#include "npc/projectiles/projectile.h"
#include "ui/hud/player_hud.h"
#include "world/world.h"

namespace {

// The guard is up only while walking, with no panel in the way, and the
// right button held.
bool guardHeld() {
    if (!g_camera || !g_camera->walking || !g_window) return false;
    // A panel object that does not exist counts as closed.
    if ((g_playerHud && g_playerHud->open) || (g_playerInv && g_playerInv->open)) return false;
    return glfwGetMouseButton(g_window, GLFW_MOUSE_BUTTON_RIGHT) == GLFW_PRESS;
}

}  // namespace

void playerUpkeep(float dt) {
    if (!g_player) return;
    // The upkeep runs even without a camera; only the copying of the worn-gear flags is skipped
    // then. The flags are overwritten on each call, so taking an item off clears its effect on the
    // next one.
    const WornItems worn = upkeepPlayer(*g_player, g_equipment, guardHeld(), dt);
    if (!g_camera) return;
    g_camera->hasWings = worn.wings;
    g_camera->runnerHat = worn.runnerHat;
    g_camera->powerHat = worn.powerHat;
    g_camera->powerGem = worn.powerHatGem;
}

void sendEquipment() {
    if (!g_equipment) return;
    const auto pkt = encodeEquipment(Network::get().localId, readArmorLook(*g_equipment));
    sendToOtherPlayers(pkt.data(), pkt.size());
}

void sendStats() {
    if (!g_player) return;
    const Player& p = *g_player;
    Network& net = Network::get();
    const auto pkt = encodeStats(net.localId, StatsPacketValues{p.hp, p.maxHp, p.mana, p.maxMana, p.totalLevel});
    // Each packet carries the full values rather than a change, so a lost one is made good by the
    // next.
    sendUnreliableToOtherPlayers(pkt.data(), pkt.size());
    // The host hears its own stats as the players do.
    PktPlayerStats own;
    // Decoding the bytes just sent gives the host's handler the values in packet form; if decoding
    // fails, the handler is not called.
    if (net.isHosting() && decodePlayerStats(ByteSpan(pkt.data(), pkt.size()), own))
        net.hooks.playerStatsHandler(own);
}

void sendInventory() {
    if (!g_inventory || !g_playerInv) return;
    Network& net = Network::get();
    const auto pkt = encodeInventory(net.localId, g_inventory->slots, g_playerInv->bag);
    sendToOtherPlayers(pkt.data(), pkt.size());
    // The handler gets the sender's id as an argument and the packet without its first five bytes:
    // of 105 bytes, 100 are passed on. The packet must hold at least five for this range to be
    // valid.
    if (net.isHosting()) net.hooks.relayHandler(net.localId, Bytes(pkt.begin() + 5, pkt.end()));
}

// The navi body's position is passed only in navi mode; otherwise the rule gets a null pointer.
void deathStep(float dt) { deathAndRespawn(dt, g_player, g_camera, g_world, g_naviMode ? &g_naviBodyPos : nullptr); }

void playerConditionsStep(float dt) {
    // Without a world the level comes from a default WorldConfig, so the rule has a number in
    // either case.
    const int waterLevel = g_world ? g_world->config.waterLevel : WorldConfig{}.waterLevel;
    playerConditions(dt, g_player, g_camera, g_world, g_equipment, waterLevel);
}

void installSurvivalRules() {
    // Radiant gear's golden sparkles fly and fade with the other confetti.
    g_conditionHooks.sparkle = [](const Sparkle& s) {
        addConfetti(ConfettiParticle{s.position, s.velocity, s.life, s.maxLife, s.r, s.g, s.b, s.size});
    };
    g_interactHooks.useConsumable = [](ItemType item) {
        // False here means nothing was consumed, as there is no player or inventory to act on. The
        // hooks are built anew on each use, so a modItemUsed handler set after this installation
        // is still picked up.
        if (!g_player || !g_inventory) return false;
        ConsumeHooks hooks;
        hooks.itemUsed = g_interactHooks.modItemUsed;  // the mods hear of every food eaten
        hooks.playEat = [] {
            if (SoundManager* s = SoundManager::get()) s->playEat();
        };
        return useHeldConsumable(*g_player, *g_inventory, item, hooks);
    };
}
