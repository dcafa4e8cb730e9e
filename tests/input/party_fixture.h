#pragma once
// The party tests' own network in place of the game's, and no party rows
// before or after: the party reads its members through g_networkInstance.
#include "input/party/party.h"
#include "net/network.h"

struct PartyScope {
    Network net;
    Network* before = g_networkInstance;

    PartyScope() {
        g_networkInstance = &net;
        g_party.clear();
        g_partyPeerIDs.clear();
    }
    ~PartyScope() {
        g_networkInstance = before;
        g_party.clear();
        g_partyPeerIDs.clear();
    }
    PartyScope(const PartyScope&) = delete;
    PartyScope& operator=(const PartyScope&) = delete;
};
