/*
 * Sends random draws and outgoing edits through replaceable slots of one shared table.
 */
#include "edit/interact_hooks.h"

#include <cstdlib>

#include "net/block_packets.h"

InteractHooks g_interactHooks;

// Calls std::rand directly: as the rand slot's default, going through interactRand would recurse
// forever.
int interactStdRand() { return std::rand(); }

int interactRand() { return g_interactHooks.rand(); }

void interactSend(const uint8_t* data, size_t length) {
    g_interactHooks.sendToPeers(data, length);
}
