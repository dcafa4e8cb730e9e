#pragma once

class Network;

// The chat handler of an endpoint: every loaded mod may silence a received
// line on this machine; otherwise it is logged and bubbled.
void installChatHandler(Network& net);

// Fills the chat line's send slot and the party's slots (the HUD's list and
// the shared chest's member count).
void installChatAndPartyWiring();
