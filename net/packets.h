#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/block_packets.h"
#include "net/environment_packets.h"
#include "net/fishing_packets.h"
#include "net/player_packets.h"

// The wire catalogue as plain records: one struct per packet type, encoded
// and decoded by pure functions over bytes, both driven by the one
// description of the type's fields in packets.cpp. Byte 0 is the type; integers and
// floats are little-endian; a text ends at its 0 byte or at the packet's end.
// Every decoder is bounded by the packet it is given: it checks each count and
// length (in 64 bits) before reading, refuses non-finite floats and
// enumerations out of range, and ignores bytes beyond the fields it knows
// (an older reader stops where its fields end).
using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

enum PacketType : uint8_t {
    PKT_PLAYER_STATE = 0,
    PKT_CHAT = 4,
    PKT_KICK = 5,
    PKT_TELEPORT = 6,
    PKT_ROLE_CHANGE = 7,
    PKT_PLAYER_JOIN = 8,
    PKT_PLAYER_LEAVE = 9,
    PKT_WORLD_SYNC = 10,
    PKT_NPC_SNAPSHOT_TYPE = 11,
    PKT_NPC_DAMAGE = 12,
    PKT_PLAYER_DAMAGE = 13,
    PKT_CIRCUIT_COMMAND = 14,
    PKT_PLAYER_ACTION = 18,
    PKT_TRADE_OFFER = 20,
    PKT_TRADE_RESPONSE = 21,
    PKT_ACHIEVEMENT = 23,
    PKT_EMOTE = 25,
    PKT_GAME_EVENT = 29,
    PKT_NPC_SPAWN = 30,
    PKT_NPC_KILLED = 31,
    PKT_MOD_LIST = 33,
    PKT_CLIENT_MOD_LIST = 34,
    PKT_QUEST_SYNC = 35,
    PKT_LEADERBOARD_DATA = 37,
    PKT_CHUNK_DATA = 38,
    PKT_PROTECTION_COPY = 39,
    PKT_HOST_COMMAND = 40,
    PKT_HOST_REPLY = 41,
    PKT_PLACE_REFUSED = 42,
};
// The highest type any endpoint reads; the rest are dropped unread.
constexpr uint8_t PKT_LAST_TYPE = 42;

// Fixed sizes of the fixed records.
constexpr size_t PKT_PLAYER_STATE_BYTES = 25;
constexpr size_t PKT_TELEPORT_BYTES = 13;
constexpr size_t PKT_ROLE_CHANGE_BYTES = 2;
constexpr size_t PKT_PLAYER_LEAVE_BYTES = 5;
constexpr size_t PKT_DAMAGE_BYTES = 13;
constexpr size_t PKT_PLAYER_ACTION_BYTES = 10;
constexpr size_t PKT_TRADE_OFFER_BYTES = 74;
constexpr size_t PKT_TRADE_RESPONSE_BYTES = 6;
constexpr size_t PKT_ACHIEVEMENT_BYTES = 6;
constexpr size_t PKT_EMOTE_BYTES = 6;
constexpr size_t PKT_NPC_SPAWN_BYTES = 35;
constexpr size_t PKT_NPC_KILLED_BYTES = 5;
constexpr size_t PKT_WORLD_SYNC_CLASSIC = 53;
constexpr size_t PKT_HELLO_PROOF_BYTES = 32;
constexpr size_t PKT_HOST_COMMAND_MAX = 256;
// The largest type-28 packet the host passes on: the header and the
// inventory snapshot, the only payload any player writes.
constexpr size_t PKT_RELAY_MAX_BYTES = PKT_INVENTORY_BYTES;
// Damage beyond this is no hit the game can deal.
constexpr float PKT_MAX_DAMAGE = 1.0e6f;

// The number of this wire catalogue. A joining player's hello carries it and
// the host's world sync answers with its own, so two builds that would
// misread each other refuse each other at the door. The builds before the
// number carried none, which reads as 1.
constexpr uint16_t NET_PROTOCOL_VERSION = 2;
constexpr uint16_t NET_PROTOCOL_UNNUMBERED = 1;
constexpr size_t PKT_PROTOCOL_BYTES = 2;
// The channels a chat packet (4) names; any other value is refused.
constexpr uint8_t PKT_CHAT_CHANNELS = 7;

struct PktPlayerState {  // 0
    uint32_t id = 0;
    float x = 0, y = 0, z = 0, yaw = 0, pitch = 0;
    bool operator==(const PktPlayerState&) const = default;
};
struct PktBlockPlace {  // 1; a Shop Chest also carries the placer's wallet
    int32_t x = 0, y = 0, z = 0;
    uint16_t block = 0;
    std::optional<std::string> wallet;
    bool operator==(const PktBlockPlace&) const = default;
};
struct PktBlockBreak {  // 2
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const PktBlockBreak&) const = default;
};
// 42, host to the one player whose placement (cell and block as it sent
// them) the host refused: its game gives the block back. The cell's true
// block follows as a type 1 or 2.
struct PktPlaceRefused {
    int32_t x = 0, y = 0, z = 0;
    uint16_t block = 0;
    bool operator==(const PktPlaceRefused&) const = default;
};
struct PktText {  // 5 kick, 41 host reply: type, text, 0
    std::string text;
    bool operator==(const PktText&) const = default;
};
struct PktTeleport {  // 6
    float x = 0, y = 0, z = 0;
    bool operator==(const PktTeleport&) const = default;
};
struct PktRoleChange {  // 7
    uint8_t role = 0;
    bool operator==(const PktRoleChange&) const = default;
};
// 4: type, channel, then sender, target and text, each ending at its 0. The
// line a player reads is made from these where it is drawn, never sent.
struct PktChat {
    uint8_t channel = 0;
    std::string sender;  // the speaker; the host writes the joined name over a player's
    std::string target;  // whisper: the addressee; guild: its name; party: the members, one a line
    std::string text;
    bool operator==(const PktChat&) const = default;
};
// 8, client to host: the name, then an optional identity proof, then the
// protocol number (absent from the builds before it).
struct PktHello {
    std::string name;
    std::optional<std::array<uint8_t, PKT_HELLO_PROOF_BYTES>> proof;
    uint16_t protocol = NET_PROTOCOL_VERSION;
    bool operator==(const PktHello&) const = default;
};
struct PktPlayerJoin {  // 8, host to clients: the announcement
    uint32_t id = 0;
    std::string name;
    bool operator==(const PktPlayerJoin&) const = default;
};
struct PktPlayerLeave {  // 9
    uint32_t id = 0;
    bool operator==(const PktPlayerLeave&) const = default;
};
struct PktWorldSync {  // 10: the classic 53 bytes, then the settings head
    uint32_t playerId = 0;
    int32_t seed = 0;
    float terrainScale = 0, heightMultiplier = 0;
    int32_t waterLevel = 0;
    float spawnX = 0, spawnY = 0, spawnZ = 0;
    float ridgePeaks = 0, terracing = 0, erosionStrength = 0, foothills = 0, biomeSize = 0;
    Bytes settingsHead;  // empty from a host that sends the classic layout only
    // The host's protocol number after a whole settings head; unnumbered from
    // the builds before it (and not written when unnumbered).
    uint16_t protocol = NET_PROTOCOL_UNNUMBERED;
    bool operator==(const PktWorldSync&) const = default;
};
struct NpcSnapshot {  // one 28-byte record of type 11
    uint32_t index = 0;
    float x = 0, y = 0, z = 0, yaw = 0, hp = 0;
    uint8_t kind = 0, aiState = 0, dead = 0;
    bool operator==(const NpcSnapshot&) const = default;
};
struct PktNpcSnapshots {  // 11
    std::vector<NpcSnapshot> npcs;
    bool operator==(const PktNpcSnapshots&) const = default;
};
struct PktNpcDamage {  // 12
    uint32_t npc = 0;
    float damage = 0;
    uint32_t attacker = 0;
    bool operator==(const PktNpcDamage&) const = default;
};
struct PktPlayerDamage {  // 13
    uint32_t target = 0;
    float damage = 0;
    uint32_t attacker = 0;
    bool operator==(const PktPlayerDamage&) const = default;
};
struct PktCircuitCommand {  // 14; then the computer it was typed at
    std::string text;
    std::optional<std::array<int32_t, 3>> computer;
    bool operator==(const PktCircuitCommand&) const = default;
};
struct PktWeather {  // 15
    uint8_t weather = 0;
    bool operator==(const PktWeather&) const = default;
};
struct PktSeason {  // 16
    uint8_t season = 0;
    int16_t day = 0;
    bool operator==(const PktSeason&) const = default;
};
struct EquipmentPiece {
    uint8_t visible = 0, r = 0, g = 0, b = 0;
    bool operator==(const EquipmentPiece&) const = default;
};
struct PktEquipmentSync {  // 17
    uint32_t id = 0;
    std::array<EquipmentPiece, 5> pieces{};
    uint8_t back = 0;
    bool operator==(const PktEquipmentSync&) const = default;
};
enum PlayerActionType : uint8_t { ACTION_TRADE_REQUEST = 0, ACTION_PICKPOCKET = 1, ACTION_CAUGHT = 2 };
struct PktPlayerAction {  // 18
    uint32_t from = 0, target = 0;
    uint8_t action = 0;
    bool operator==(const PktPlayerAction&) const = default;
};
struct PktHologramSync {  // 19: at most 31 bytes of text, the 32nd always 0
    float x = 0, y = 0, z = 0;
    std::string text;
    bool operator==(const PktHologramSync&) const = default;
};
struct TradeSlot {
    uint16_t item = 0, count = 0;
    bool operator==(const TradeSlot&) const = default;
};
// 1 confirm, 2 execute, 3 changed or withdrawn, 4 window closed.
constexpr uint8_t TRADE_STATE_LAST = 4;
struct PktTradeOffer {  // 20
    uint32_t from = 0, to = 0;
    std::array<TradeSlot, 8> mine{}, theirs{};
    uint8_t state = 0;
    bool operator==(const PktTradeOffer&) const = default;
};
struct PktTradeResponse {  // 21
    uint32_t id = 0;
    uint8_t accepted = 0;
    bool operator==(const PktTradeResponse&) const = default;
};
struct PktBlob {  // 22 circuit state (u32 n, n bytes), 37 leaderboard body
    Bytes bytes;
    bool operator==(const PktBlob&) const = default;
};
struct PktAchievement {  // 23
    uint32_t id = 0;
    uint8_t achievement = 0;
    bool operator==(const PktAchievement&) const = default;
};
struct PktFishingEvent {  // 24
    uint32_t id = 0;
    uint8_t event = 0;
    float x = 0, y = 0, z = 0;
    bool operator==(const PktFishingEvent&) const = default;
};
struct PktEmote {  // 25
    uint32_t id = 0;
    uint8_t emote = 0;
    bool operator==(const PktEmote&) const = default;
};
struct PktPlayerStats {  // 27
    uint32_t id = 0;
    float hp = 0, maxHp = 0, mana = 0, maxMana = 0;
    uint16_t level = 0;
    bool operator==(const PktPlayerStats&) const = default;
};
struct PktInventory {  // 28 as a player writes it: 9, the hotbar, 36, the bag
    uint32_t id = 0;
    std::array<TradeSlot, 9> hotbar{};
    std::array<TradeSlot, 36> bag{};
    bool operator==(const PktInventory&) const = default;
};
struct PktRelay {  // 28
    uint32_t sender = 0;
    Bytes payload;
    bool operator==(const PktRelay&) const = default;
};
struct PktNpcSpawn {  // 30
    uint32_t id = 0;
    uint8_t kind = 0;
    float x = 0, y = 0, z = 0, r = 0, g = 0, b = 0;
    uint32_t spare = 0;
    uint8_t companion = 0;
    bool operator==(const PktNpcSpawn&) const = default;
};
struct PktNpcKilled {  // 31
    uint32_t id = 0;
    bool operator==(const PktNpcKilled&) const = default;
};
struct PktDayTime {  // 32
    float time = 0;
    bool operator==(const PktDayTime&) const = default;
};
struct PktNameList {  // 33 and 34: names joined by line feeds
    std::vector<std::string> names;
    bool operator==(const PktNameList&) const = default;
};
struct PktQuestSync {  // 35
    uint32_t id = 0;
    uint8_t status = 0, step = 0;
    std::string giver;
    std::vector<uint16_t> progress;
    bool operator==(const PktQuestSync&) const = default;
};
struct PktLeaderboardSubmit {  // 36
    uint8_t category = 0;
    float value = 0;
    std::string player, detail;
    bool operator==(const PktLeaderboardSubmit&) const = default;
};
struct PktChunkData {  // 38
    int32_t cx = 0, cz = 0;
    Bytes data;
    bool operator==(const PktChunkData&) const = default;
};
struct PktProtectionCopy {  // 39
    std::string groups, regions, claims;
    bool operator==(const PktProtectionCopy&) const = default;
};

// Encoders: the exact bytes of each type; empty when a field cannot be
// written (a count past its field, a host command past its longest line).
Bytes encodePlayerState(const PktPlayerState& p);
Bytes encodeBlockPlacePkt(const PktBlockPlace& p);
Bytes encodeBlockBreakPkt(const PktBlockBreak& p);
Bytes encodePlaceRefused(const PktPlaceRefused& p);
Bytes encodeTextPkt(uint8_t type, const std::string& text);  // 5, 41
Bytes encodeChat(const PktChat& p);
Bytes encodeTeleport(const PktTeleport& p);
Bytes encodeRoleChange(const PktRoleChange& p);
Bytes encodeHello(const PktHello& p);
Bytes encodePlayerJoin(const PktPlayerJoin& p);
Bytes encodePlayerLeave(const PktPlayerLeave& p);
Bytes encodeWorldSyncPkt(const PktWorldSync& p);
Bytes encodeNpcSnapshotsPkt(const PktNpcSnapshots& p);
Bytes encodeNpcDamage(const PktNpcDamage& p);
Bytes encodePlayerDamage(const PktPlayerDamage& p);
Bytes encodeCircuitCommand(const PktCircuitCommand& p);
Bytes encodeWeatherPkt(const PktWeather& p);
Bytes encodeSeasonPkt(const PktSeason& p);
Bytes encodeEquipmentSync(const PktEquipmentSync& p);
Bytes encodePlayerAction(const PktPlayerAction& p);
Bytes encodeHologram(const PktHologramSync& p);
Bytes encodeTradeOffer(const PktTradeOffer& p);
Bytes encodeTradeResponse(const PktTradeResponse& p);
Bytes encodeCircuitStatePkt(const PktBlob& p);
Bytes encodeAchievement(const PktAchievement& p);
Bytes encodeFishingEventPkt(const PktFishingEvent& p);
Bytes encodeEmote(const PktEmote& p);
Bytes encodeProjectile(const PktProjectileSpawn& p);
Bytes encodePlayerStats(const PktPlayerStats& p);
Bytes encodeRelay(const PktRelay& p);
Bytes encodeInventoryPkt(const PktInventory& p);
Bytes encodeGameEvent(const std::string& text);
Bytes encodeNpcSpawn(const PktNpcSpawn& p);
Bytes encodeNpcKilled(const PktNpcKilled& p);
Bytes encodeDayTimePkt(const PktDayTime& p);
Bytes encodeNameList(uint8_t type, const PktNameList& p);  // 33, 34
Bytes encodeQuestSync(const PktQuestSync& p);
Bytes encodeLeaderboardSubmitPkt(const PktLeaderboardSubmit& p);
Bytes encodeLeaderboardData(const PktBlob& p);
Bytes encodeChunkData(const PktChunkData& p);
Bytes encodeProtectionCopy(const PktProtectionCopy& p);
// Empty when the line is longer than a console line may be.
Bytes encodeHostCommand(const std::string& line);

// Decoders: false (and the record untouched in meaning) when the packet is of
// another type, too short, or carries a count, a float or a value out of range.
bool decodePlayerState(ByteSpan b, PktPlayerState& p);
bool decodeBlockPlace(ByteSpan b, PktBlockPlace& p);
bool decodeBlockBreak(ByteSpan b, PktBlockBreak& p);
bool decodePlaceRefused(ByteSpan b, PktPlaceRefused& p);
bool decodeTextPkt(uint8_t type, ByteSpan b, PktText& p);  // 5, 41
bool decodeChat(ByteSpan b, PktChat& p);
bool decodeTeleport(ByteSpan b, PktTeleport& p);
bool decodeRoleChange(ByteSpan b, PktRoleChange& p);
bool decodeHello(ByteSpan b, PktHello& p);
bool decodePlayerJoin(ByteSpan b, PktPlayerJoin& p);
bool decodePlayerLeave(ByteSpan b, PktPlayerLeave& p);
bool decodeWorldSync(ByteSpan b, PktWorldSync& p);
bool decodeNpcSnapshots(ByteSpan b, PktNpcSnapshots& p);
bool decodeNpcDamage(ByteSpan b, PktNpcDamage& p);
bool decodePlayerDamage(ByteSpan b, PktPlayerDamage& p);
bool decodeCircuitCommand(ByteSpan b, PktCircuitCommand& p);
bool decodeWeatherPkt(ByteSpan b, PktWeather& p);
bool decodeSeasonPkt(ByteSpan b, PktSeason& p);
bool decodeEquipmentSync(ByteSpan b, PktEquipmentSync& p);
bool decodePlayerAction(ByteSpan b, PktPlayerAction& p);
bool decodeHologram(ByteSpan b, PktHologramSync& p);
bool decodeTradeOffer(ByteSpan b, PktTradeOffer& p);
bool decodeTradeResponse(ByteSpan b, PktTradeResponse& p);
bool decodeCircuitStatePkt(ByteSpan b, PktBlob& p);
bool decodeAchievement(ByteSpan b, PktAchievement& p);
bool decodeFishingEventPkt(ByteSpan b, PktFishingEvent& p);
bool decodeEmote(ByteSpan b, PktEmote& p);
bool decodeProjectile(ByteSpan b, PktProjectileSpawn& p);
bool decodePlayerStats(ByteSpan b, PktPlayerStats& p);
bool decodeRelay(ByteSpan b, PktRelay& p);
bool decodeInventory(ByteSpan b, PktInventory& p);
bool decodeGameEvent(ByteSpan b, PktText& p);
bool decodeNpcSpawn(ByteSpan b, PktNpcSpawn& p);
bool decodeNpcKilled(ByteSpan b, PktNpcKilled& p);
bool decodeDayTimePkt(ByteSpan b, PktDayTime& p);
bool decodeNameList(uint8_t type, ByteSpan b, PktNameList& p);  // 33, 34
bool decodeQuestSync(ByteSpan b, PktQuestSync& p);
bool decodeLeaderboardSubmitPkt(ByteSpan b, PktLeaderboardSubmit& p);
bool decodeLeaderboardData(ByteSpan b, PktBlob& p);
bool decodeChunkData(ByteSpan b, PktChunkData& p);
bool decodeProtectionCopy(ByteSpan b, PktProtectionCopy& p);
bool decodeHostCommand(ByteSpan b, PktText& p);
