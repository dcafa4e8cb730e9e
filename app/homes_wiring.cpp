#include "app/homes_wiring.h"

#include "core/player_step_hooks.h"
#include "guilds/group_perms.h"

void installHomes() {
    g_playerStepHooks.groupMembers = [](const std::string& group) { return GroupPerms::get().groupMembers(group); };
}
