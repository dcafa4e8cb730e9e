#include "app/claims_wiring.h"

#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "core/shell_hooks.h"
#include "guilds/block_perms.h"
#include "input/edit/world_edit.h"
#include "input/use/use_hooks.h"
#include "world/save_all.h"

void installBlockClaims() {
    g_useHooks.claimCell = [](glm::ivec3 cell) {
        const std::string refused = BlockPermManager::get().claim(cell, g_localUsername);
        if (!refused.empty()) notifyFront(refused, 3.0f, 1.0f, 0.4f, 0.2f);
    };
    g_blockEditHooks.claimRefuses = [](glm::ivec3 cell, const std::string& actor) {
        return BlockPermManager::get().refuses(cell, actor);
    };
    // Both writers go through the server files' rules: a game that does not
    // hold them leaves the host's file as it is.
    g_shellHooks.saveBlockClaims = [] { BlockPermManager::get().save("saves"); };
    g_saveHooks.saveClaims = [](const std::string& dir) { return BlockPermManager::get().save(dir); };
}
