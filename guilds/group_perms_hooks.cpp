/*
 * Ties the saving of build groups and regions into the shared save hooks.
 */
#include "guilds/group_perms_hooks.h"

#include "guilds/group_perms.h"
#include "world/save_all.h"

GroupPermsHooks g_groupPermsHooks;

void installGroupPermHooks() {
    g_saveHooks.saveGroups = [](const std::string& folder) { return GroupPerms::get().save(folder); };
}
