/*
 * Returns a group's members as GroupPerms holds them at the call.
 */
#include "app/homes_wiring.h"

#include "guilds/group_perms.h"

std::vector<std::string> homeGroupMembers(const std::string& group) { return GroupPerms::get().groupMembers(group); }
