#include "app/claims_wiring.h"

#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/block_perms.h"
#include "guilds/group_perms_hooks.h"
#include "guilds/home_claim.h"
#include "guilds/permissions.h"
#include "input/privileges.h"
#include "edit/world_edit.h"
#include "input/use/use_hooks.h"
#include "world/save_all.h"

void saveBlockClaims() { BlockPermManager::get().save("saves"); }

void installBlockClaims() {
    g_useHooks.claimCell = [](glm::ivec3 cell) {
        const std::string refused = BlockPermManager::get().claim(cell, g_localUsername);
        if (!refused.empty()) notifyFront(refused, 3.0f, 1.0f, 0.4f, 0.2f);
        // The players' copy carries the claims too.
        else g_groupPermsHooks.changed();
    };
    // A home's deed is its owner's to break (or a moderator's), on this
    // machine and for a joined player's edit that the host checks alike.
    g_blockEditHooks.claimRefuses = [](glm::ivec3 cell, const std::string& actor) {
        if (BlockPermManager::get().refuses(cell, actor)) return true;
        const bool mod = actor == g_localUsername ? privileged()
                                                  : Permissions::get().getRole(actor) >= PlayerRole::MODERATOR;
        return deedRefuses(cell, actor, mod);
    };
    // Both writers go through the server files' rules: a game that does not
    // hold them leaves the host's file as it is.
    g_saveHooks.saveClaims = [](const std::string& dir) { return BlockPermManager::get().save(dir); };
}
