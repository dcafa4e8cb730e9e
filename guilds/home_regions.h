#pragma once
#include <string>
#include <unordered_map>

#include "guilds/home_data.h"

class GroupPerms;

// A world's homes live in its player file, their groups and regions in the
// server files, which only a hosting game reads. When a world is entered,
// each home that lacks them here gets its group (with its owner) and its
// region back from its record, so a home is protected in every run that
// plays its world. Groups and regions already held are left as they are;
// a rebuilt region belongs to the world being played, and the home's
// region index is set to it.
void restoreHomeRegions(GroupPerms& gp, std::unordered_map<std::string, HomeData>& homes);
