#pragma once
#include "core/mob_kind.h"

// The bestiary's seen flags by kind: set when the player first sees one.
extern bool g_mobSeen[MOB_KIND_COUNT];
