#include "edit/interact_hooks.h"

#include <cstdlib>

#include "net/block_packets.h"

InteractHooks g_interactHooks;

int interactRand() { return g_interactHooks.rand ? g_interactHooks.rand() : std::rand(); }

void interactSend(const uint8_t* data, size_t length) {
    if (g_interactHooks.sendToPeers) g_interactHooks.sendToPeers(data, length);
    else sendToOtherPlayers(data, length);
}
