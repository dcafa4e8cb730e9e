/*
 * Keeps the local party list and refreshes its rows from the player record and the network
 * endpoint. partyRefreshSelf owns entry 0, and partySyncRemote updates or appends the others by
 * id. Both copy values, so a row is only as fresh as its last refresh.
 */
#include "input/party/party.h"

#include <algorithm>

#include "core/game_globals.h"
#include "npc/combat/combat_state.h"
#include "items/player.h"
#include "items/skills.h"
#include "net/network.h"

std::vector<PartyMember> g_party;

const char* partyRoleName(uint8_t role) {
    switch (role) {
        case PARTY_TANK: return "TANK";
        case PARTY_HEALER: return "HEALER";
        case PARTY_DPS: return "DPS";
        default: return "NONE";
    }
}

// Indexes the text by role - 1, so 2 gives 'H'; the range test keeps role 0 and anything above 3
// from reading outside it.
char partyRoleLetter(uint8_t role) { return role >= 1 && role <= 3 ? "THD"[role - 1] : 'N'; }

// Ties go to the earlier test: 5, 5, 5 is a tank, and combat 3 with magic and herbs both 7 is a
// healer.
uint8_t partyRoleOf(const Player& p) {
    const int combat = p.level[COMBAT], magic = p.level[MAGIC], herbs = p.level[HORTICULTURE];
    if (combat >= magic && combat >= herbs) return PARTY_TANK;
    if (herbs >= magic) return PARTY_HEALER;
    return PARTY_DPS;
}

void partyRefreshSelf(const Network& net, const Player* player) {
    PartyMember self;
    self.id = net.localId;
    self.name = net.localName.empty() ? "You" : net.localName;
    if (player) {
        self.role = partyRoleOf(*player);
        self.hp = player->hp;
        self.maxHp = player->maxHp;
        self.level = static_cast<uint16_t>(player->totalLevel);
    } else {
        self.role = PARTY_DPS;
        self.hp = 100.0f;
        self.maxHp = 100.0f;
        self.level = 0;
    }
    // Overwrites entry 0 unseen, so the local player must be added before any remote one.
    if (g_party.empty()) g_party.push_back(self);
    else g_party[0] = self;
}

void partyRefreshSelf() { partyRefreshSelf(Network::get(), g_player); }

void partySyncRemote(const Network& net, uint32_t id) {
    const auto it = net.remotePlayers.find(id);
    if (it == net.remotePlayers.end()) return;
    const RemotePlayer& rp = it->second;
    // An existing row keeps its role; only a new one is given DPS.
    for (PartyMember& m : g_party) {
        if (m.id != id) continue;
        m.name = rp.name;
        m.hp = rp.hp;
        m.maxHp = rp.maxHp;
        m.level = static_cast<uint16_t>(rp.level);
        return;
    }
    g_party.push_back({id, rp.name, PARTY_DPS, rp.hp, rp.maxHp, static_cast<uint16_t>(rp.level)});
    g_partyPeerIDs.insert(id);
}

void partySyncRemote(uint32_t id) { partySyncRemote(Network::get(), id); }

// Counts an empty list as 1, for the time before the first partyRefreshSelf.
int partyHeadCount() { return std::max(1, static_cast<int>(g_party.size())); }
