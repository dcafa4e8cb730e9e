#pragma once
// The bestiary's seen flags by kind (g_mobSeen): set when the player first
// sees one, kept in the player file with the kill counters that define them.
#include "items/kill_counters.h"
