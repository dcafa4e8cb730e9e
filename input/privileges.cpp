/*
 * Decides who gets moderator rights: outside a joined game everyone, otherwise the host or a role
 * above ROLE_MEMBER.
 */
#include "input/privileges.h"

#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "net/network.h"

int localRole() { return g_inputHooks.roleOf(g_localUsername); }

bool privileged() {
    const Network& net = Network::get();
    if (net.isHosting() || !net.isJoined()) return true;
    return localRole() > ROLE_MEMBER;
}
