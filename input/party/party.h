#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Network;
class Player;

// The party: a list kept on this machine only of the players the local
// player groups with. Entry 0 stands for the local player; the others are
// remote players in the order they were invited. Nothing of it is sent.
struct PartyMember {
    uint32_t id = 0;  // the local player's id, or a remote player's
    std::string name;
    uint8_t role = 0;  // PARTY_TANK, PARTY_HEALER, PARTY_DPS; anything else is no role
    float hp = 0.0f;
    float maxHp = 0.0f;
    uint16_t level = 0;
};

constexpr uint8_t PARTY_TANK = 1;
constexpr uint8_t PARTY_HEALER = 2;
constexpr uint8_t PARTY_DPS = 3;

extern std::vector<PartyMember> g_party;

// "TANK", "HEALER", "DPS" or "NONE".
const char* partyRoleName(uint8_t role);
// 'T', 'H', 'D' or 'N'.
char partyRoleLetter(uint8_t role);

// The role a player's skills suit: TANK when COMBAT is at least MAGIC and
// HORTICULTURE, else HEALER when HORTICULTURE is at least MAGIC, else DPS.
uint8_t partyRoleOf(const Player& p);

// Rewrites entry 0 from the local player (appends it to an empty party): the
// endpoint's id and name ("You" without one), the player's role, health and
// total level; without a player record DPS, 100 of 100 and level 0.
void partyRefreshSelf(const Network& net, const Player* player);
void partyRefreshSelf();
// Copies the remote player of that id into the party: its name, health and
// level into its row, or a new DPS row (and its id into g_partyPeerIDs) when
// it is not a member yet. An id the endpoint does not know changes nothing.
void partySyncRemote(const Network& net, uint32_t id);
void partySyncRemote(uint32_t id);

// The members the shared chest counts: the local player at least.
int partyHeadCount();
