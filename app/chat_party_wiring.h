#pragma once

class Network;

// The chat handler of an endpoint: every loaded mod may silence a received
// line on this machine; otherwise it is logged and bubbled.
void installChatHandler(Network& net);

// How many are in the party's list (the HUD lists a party of two or more).
int partyMemberCount();

// Fills the chat line's send slot and the shared chest's party member count.
void installChatAndPartyWiring();
