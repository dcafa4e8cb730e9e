#pragma once
#include <cstdint>

// The small value types every NPC record and its neighbours share.

// A live NPC's identity: a serial handed out when it enters the manager's
// list and never reused in a run. 0 is none. Whatever refers to an NPC
// beyond the current call keeps one of these, never an index or a pointer.
using NpcId = uint32_t;
constexpr NpcId NO_NPC = 0;

// An `owner` below -99 names the NPC whose id is -owner - 100.
constexpr int32_t OWNER_NONE = -1;
constexpr int32_t ownerFromNpc(NpcId id) { return -100 - static_cast<int32_t>(id); }
constexpr NpcId npcFromOwner(int32_t owner) { return owner <= -100 ? static_cast<NpcId>(-(owner + 100)) : NO_NPC; }

// One slot of a shop, a carried inventory or a companion's storage.
struct ShopSlot {
    uint16_t block = 0;  // BlockType, 0 none
    uint8_t item = 0;    // ItemType, 0 none
    int32_t count = 0;
    bool empty() const { return block == 0 && item == 0; }
};

using NPCGender = uint8_t;  // 0 male, 1 female
using NPCRole = uint8_t;    // 0 plain villager .. 28 bard
using NPCRank = uint8_t;    // strength rank given to rankStats
using PetPower = uint8_t;   // battle power 1..18 (1 TACKLE, 5 GROWL, 6 POUNCE)

constexpr int NPC_ROLE_MAX = 28;
// The highest rank the game gives (the temple guardians and the High Sage);
// rankStats grows health and damage exponentially with it.
constexpr NPCRank NPC_RANK_MAX = 6;
constexpr int NPC_TRAIT_MAX = 6;
constexpr int PET_POWER_MAX = 18;
constexpr int MAX_PET_POWERS = 6;

// AI states.
enum NPCState : int32_t { Idle = 0, Wander = 1, Flee = 2, Chase = 3, Fight = 4, Follow = 5 };

// Decision events of the AI.
enum class NPCEvent : int32_t { TimerExpired = 1, PathBlocked = 2, PlayerSeen = 3, PlayerLost = 4 };
