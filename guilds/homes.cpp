/*
 * Holds the one definition of the shared home table.
 */
#include "guilds/home_data.h"

std::unordered_map<std::string, HomeData> g_homes;
