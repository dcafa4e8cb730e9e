#include "input/wands/wand_cast.h"

#include <cstring>
#include <string>

#include "core/game_globals.h"
#include "edit/interact_hooks.h"
#include "input/wands/wand_kit.h"
#include "net/network.h"
#include "net/player_packets.h"
#include "npc/npc_manager.h"
#include "world/world.h"

bool castWand(ItemType item) {
    if (item >= IT_WEATHER_WAND && item <= IT_SPECTER_WAND) return castFixedWand(item);
    if (item >= IT_GOLEM_WAND && item <= IT_TIME_WAND) return castSummonWand(item);
    if (item == IT_MAGIC_WAND) return castMagicWand();
    if (item >= IT_LESSER_WAND && item <= IT_LEGENDARY_WAND) return castForgeWand(item);
    return false;
}

namespace {

// The floating text: the endpoint shows it through its hologram handler as
// every player's copy shows it and tells the others; alone, nothing is made.
void placeHologram(glm::vec3 at, const std::string& text) { Network::get().sendHologramSync(at.x, at.y, at.z, text); }

}  // namespace

bool castMagicWand() {
    const WandAim a = wandAim();
    if (g_world) {
        const RaycastHit hit = g_world->raycast(a.eye, a.front, 8.0f);
        if (hit.hit) {
            tellModsItemUsed(IT_MAGIC_WAND, hit.block.x, hit.block.y, hit.block.z);
            const glm::vec3 n(hit.normal);
            placeHologram(glm::vec3(hit.block) + glm::vec3(0.5f, 0.7f, 0.5f) + 0.5f * n, g_magicWandText);
        }
    }
    muzzle(a, 20, 1.0f, 0.85f, 0.1f, 0.6f);
    return true;
}
