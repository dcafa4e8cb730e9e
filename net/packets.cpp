/*
 * Turns packet structs into bytes and bytes back into structs. A description names a packet's type
 * and lists its fields in wire order, and the encode and decode functions of a packet both go
 * through that one description, so the two directions share a layout. The caller has to pick the
 * right decoder, since some types share a layout and some layouts share a type. Two packets end in
 * parts that are present or absent by length, and HelloTail and SyncTail handle those by hand.
 * Nothing is kept between calls.
 */
#include "net/packets.h"

#include "net/wire_fields.h"
#include "world/world_config.h"

// The catalogue: each packet type's fields, written once. The encoders and
// decoders below only name the description they follow. (A named namespace:
// the field kinds' names stay out of whatever is compiled beside this file.)
namespace catalogue {

using namespace wire;
using P = PktPlayerState;
using Place = PktBlockPlace;
using Break = PktBlockBreak;
using Sync = PktWorldSync;
using Snap = NpcSnapshot;
using Shot = PktProjectileSpawn;
using Spawn = PktNpcSpawn;
// Damage beyond this is no hit the game can deal, and none is negative.
struct Damage {
    // The bounds travel as a type because a float cannot be a template argument before C++20. NPC
    // damage, player damage and projectile damage take their range from here, so a change to hi
    // moves the limit for the three of them at once.
    static constexpr float lo = 0.0f, hi = PKT_MAX_DAMAGE;
};

using PlayerStateWire = Packet<PKT_PLAYER_STATE, P, Num<&P::id>, Num<&P::x>, Num<&P::y>, Num<&P::z>, Num<&P::yaw>,
                               Num<&P::pitch>>;
// A Shop Chest's placement carries the placer's wallet after the block.
using BlockPlaceWire = Packet<PKT_BLOCK_PLACE, Place, Num<&Place::x>, Num<&Place::y>, Num<&Place::z>,
                              Num<&Place::block>, Appended<&Place::wallet>>;
using BlockBreakWire = Packet<PKT_BLOCK_BREAK, Break, Num<&Break::x>, Num<&Break::y>, Num<&Break::z>>;
using PlaceRefusedWire = Packet<PKT_PLACE_REFUSED, PktPlaceRefused, Num<&PktPlaceRefused::x>,
                                Num<&PktPlaceRefused::y>, Num<&PktPlaceRefused::z>, Num<&PktPlaceRefused::block>>;
// 5 kick, 41 host reply (and the name lists of 33 and 34): the text, 0.
using TextWire = Packet<PKT_KICK, PktText, NotEmpty, OpenText<&PktText::text>>;
// 4: the channel, then the speaker, the target and the text, each to its 0.
using ChatWire = Packet<PKT_CHAT, PktChat, Enum<&PktChat::channel, PKT_CHAT_CHANNELS - 1>, OpenText<&PktChat::sender>,
                        OpenText<&PktChat::target>, OpenText<&PktChat::text>>;
using TeleportWire = Packet<PKT_TELEPORT, PktTeleport, Num<&PktTeleport::x>, Num<&PktTeleport::y>,
                            Num<&PktTeleport::z>>;
// A role from BANNED (0) to OWNER (5).
using RoleChangeWire = Packet<PKT_ROLE_CHANGE, PktRoleChange, Enum<&PktRoleChange::role, 5>>;
// What follows a hello's name is told apart by its length: the proof and
// the protocol number, the proof alone (a build before the number), or the
// number alone (no proof).
struct HelloTail {
    // Writes two of the three forms that read accepts: proof and number, or number alone. The
    // proof alone is accepted from older builds but not produced here, as the number is written
    // unconditionally.
    static void write(Writer& w, const PktHello& p) {
        // The proof has to come first, because read takes it from the front of the tail and looks
        // for the number behind it.
        if (p.proof) w.raw(p.proof->data(), p.proof->size());
        w.u16(p.protocol);
    }
    // Decides by length alone, as no marker says which parts follow. With P for the proof's length
    // and N for the number's: fewer than N bytes give neither, N to P - 1 give the number, P to P
    // + N - 1 give the proof, and P + N or more give both. No length is treated as an error here.
    static void read(Reader& r, PktHello& p) {
        // Measured once, before anything is taken. The second test below needs the full tail's
        // length; measured again after the proof was taken, a tail with both parts would look like
        // a number alone.
        const size_t rest = r.left();
        // Set first, so a tail without a number leaves this marker and not a value from an earlier
        // use of the struct.
        p.protocol = NET_PROTOCOL_UNNUMBERED;
        if (rest >= PKT_HELLO_PROOF_BYTES) {
            std::array<uint8_t, PKT_HELLO_PROOF_BYTES> proof{};
            // The length test above guarantees these bytes are there to take. They are copied into
            // an array, so the proof in the struct does not depend on the received buffer.
            std::memcpy(proof.data(), r.take(PKT_HELLO_PROOF_BYTES), proof.size());
            p.proof = proof;
        }
        // The second half stops short of the proof's length, so a tail of exactly that length is a
        // proof with no number. A few stray bytes after a proof, too few for a number, are left
        // unread.
        if (rest >= PKT_HELLO_PROOF_BYTES + PKT_PROTOCOL_BYTES || (rest >= PKT_PROTOCOL_BYTES && rest < PKT_HELLO_PROOF_BYTES))
            p.protocol = r.u16();
    }
};
using HelloWire = Packet<PKT_PLAYER_JOIN, PktHello, NotEmpty, OpenText<&PktHello::name>, HelloTail>;
using PlayerJoinWire = Packet<PKT_PLAYER_JOIN, PktPlayerJoin, Num<&PktPlayerJoin::id>, NotEmpty,
                              OpenText<&PktPlayerJoin::name>>;
using PlayerLeaveWire = Packet<PKT_PLAYER_LEAVE, PktPlayerLeave, Num<&PktPlayerLeave::id>>;
// After the classic fields: the settings head (none from an older host),
// then, after a whole head, the host's protocol number (none from the builds
// before it). A short head is kept as it came.
struct SyncTail {
    // A head without a number may have any length, even none, so a short head that was decoded and
    // kept can be written again as it came. A number demands a whole head in front of it.
    static void write(Writer& w, const PktWorldSync& p) {
        w.raw(p.settingsHead.data(), p.settingsHead.size());
        // Unlike the hello's tail, which writes its number whatever the value, this one leaves an
        // unnumbered protocol off the wire, and read restores the same marker from its absence.
        if (p.protocol == NET_PROTOCOL_UNNUMBERED) return;
        // The reader splits head from number at HEAD_BYTES and nowhere else. With a head one byte
        // short, it would take the number's first byte as the head's last and find one byte too
        // few for the number. The writer is marked as failed for such a pair.
        if (p.settingsHead.size() != WorldConfig::HEAD_BYTES) w.ok = false;
        w.u16(p.protocol);
    }
    static void read(Reader& r, PktWorldSync& p) {
        // Holds for both ways out of here without a number: a short head, and a whole head with
        // too little after it.
        p.protocol = NET_PROTOCOL_UNNUMBERED;
        // A number can follow only a whole head, so whatever is left here belongs to the head, and
        // none left means an empty one. Code that uses settingsHead must check its size before
        // reading settings from it.
        if (r.left() < WorldConfig::HEAD_BYTES) {
            p.settingsHead = r.rest();
            return;
        }
        // Takes exactly the head and no more, so that the bytes after it can still be read as the
        // number.
        p.settingsHead = r.bytes(WorldConfig::HEAD_BYTES);
        // Bytes behind the number are not looked at here, and fewer than the number needs are
        // passed over without an error.
        if (r.left() >= PKT_PROTOCOL_BYTES) p.protocol = r.u16();
    }
};
// The classic 53 bytes, then the tail above.
using WorldSyncWire = Packet<PKT_WORLD_SYNC, Sync, Num<&Sync::playerId>, Num<&Sync::seed>, Num<&Sync::terrainScale>,
                             Num<&Sync::heightMultiplier>, Num<&Sync::waterLevel>, Num<&Sync::spawnX>,
                             Num<&Sync::spawnY>, Num<&Sync::spawnZ>, Num<&Sync::ridgePeaks>, Num<&Sync::terracing>,
                             Num<&Sync::erosionStrength>, Num<&Sync::foothills>, Num<&Sync::biomeSize>,
                             SyncTail>;
using SnapshotRecord = Record<Num<&Snap::index>, Num<&Snap::x>, Num<&Snap::y>, Num<&Snap::z>, Num<&Snap::yaw>,
                              Num<&Snap::hp>, Num<&Snap::kind>, Num<&Snap::aiState>, Num<&Snap::dead>, Pad<1>>;
using NpcSnapshotsWire = Packet<PKT_NPC_SNAPSHOT_TYPE, PktNpcSnapshots, List<&PktNpcSnapshots::npcs, SnapshotRecord>>;
using NpcDamageWire = Packet<PKT_NPC_DAMAGE, PktNpcDamage, Num<&PktNpcDamage::npc>,
                             FloatIn<&PktNpcDamage::damage, Damage>, Num<&PktNpcDamage::attacker>>;
using PlayerDamageWire = Packet<PKT_PLAYER_DAMAGE, PktPlayerDamage, Num<&PktPlayerDamage::target>,
                                FloatIn<&PktPlayerDamage::damage, Damage>,
                                Num<&PktPlayerDamage::attacker>>;
// The command, then the computer it was typed at.
using CircuitCommandWire = Packet<PKT_CIRCUIT_COMMAND, PktCircuitCommand, NotEmpty, OpenText<&PktCircuitCommand::text>,
                                  Appended<&PktCircuitCommand::computer>>;
using WeatherWire = Packet<PKT_WEATHER, PktWeather, Num<&PktWeather::weather>>;
using SeasonWire = Packet<PKT_SEASON, PktSeason, Num<&PktSeason::season>, Num<&PktSeason::day>>;
using PieceRecord = Record<Num<&EquipmentPiece::visible>, Num<&EquipmentPiece::r>, Num<&EquipmentPiece::g>,
                           Num<&EquipmentPiece::b>>;
using EquipmentWire = Packet<PKT_EQUIPMENT, PktEquipmentSync, Num<&PktEquipmentSync::id>,
                             Each<&PktEquipmentSync::pieces, PieceRecord>, Num<&PktEquipmentSync::back>>;
using PlayerActionWire = Packet<PKT_PLAYER_ACTION, PktPlayerAction, Num<&PktPlayerAction::from>,
                                Num<&PktPlayerAction::target>, Enum<&PktPlayerAction::action, ACTION_CAUGHT>>;
using HologramWire = Packet<PKT_HOLOGRAM_SYNC, PktHologramSync, Num<&PktHologramSync::x>, Num<&PktHologramSync::y>,
                            Num<&PktHologramSync::z>, FixedText<&PktHologramSync::text, HOLOGRAM_TEXT_BYTES>>;
using SlotRecord = Record<Num<&TradeSlot::item>, Num<&TradeSlot::count>>;
using TradeOfferWire = Packet<PKT_TRADE_OFFER, PktTradeOffer, Num<&PktTradeOffer::from>, Num<&PktTradeOffer::to>,
                              Each<&PktTradeOffer::mine, SlotRecord>, Each<&PktTradeOffer::theirs, SlotRecord>,
                              Enum<&PktTradeOffer::state, TRADE_STATE_LAST>>;
using TradeResponseWire = Packet<PKT_TRADE_RESPONSE, PktTradeResponse, Num<&PktTradeResponse::id>,
                                 Num<&PktTradeResponse::accepted>>;
// A u32 count, then exactly the bytes it announces.
using CircuitStateWire = Packet<PKT_CIRCUIT_STATE, PktBlob, CountedBytes<&PktBlob::bytes>>;
using AchievementWire = Packet<PKT_ACHIEVEMENT, PktAchievement, Num<&PktAchievement::id>,
                               Num<&PktAchievement::achievement>>;
using FishingEventWire = Packet<PKT_FISHING_EVENT, PktFishingEvent, Num<&PktFishingEvent::id>,
                                Enum<&PktFishingEvent::event, FISH_ESCAPED>, Num<&PktFishingEvent::x>,
                                Num<&PktFishingEvent::y>, Num<&PktFishingEvent::z>>;
using EmoteWire = Packet<PKT_EMOTE, PktEmote, Num<&PktEmote::id>, Num<&PktEmote::emote>>;
using ProjectileWire = Packet<PKT_PROJECTILE_SPAWN, Shot, Num<&Shot::shooter>, Num<&Shot::x>, Num<&Shot::y>,
                              Num<&Shot::z>, Num<&Shot::vx>, Num<&Shot::vy>, Num<&Shot::vz>, Num<&Shot::type>,
                              FloatIn<&Shot::damage, Damage>, Num<&Shot::param>>;
using PlayerStatsWire = Packet<PKT_STATS, PktPlayerStats, Num<&PktPlayerStats::id>, Num<&PktPlayerStats::hp>,
                               Num<&PktPlayerStats::maxHp>, Num<&PktPlayerStats::mana>,
                               Num<&PktPlayerStats::maxMana>, Num<&PktPlayerStats::level>>;
// What the host passes on: the sender, then the payload as it came.
using RelayWire = Packet<PKT_INVENTORY, PktRelay, Num<&PktRelay::sender>, Rest<&PktRelay::payload>>;
// The payload a player writes: 9, the hotbar's slots, 36, the bag's.
using InventoryWire = Packet<PKT_INVENTORY, PktInventory, Num<&PktInventory::id>,
                             CountedArray<&PktInventory::hotbar, SlotRecord>,
                             CountedArray<&PktInventory::bag, SlotRecord>>;
// The text is every byte after the type, 0 bytes included.
using GameEventWire = Packet<PKT_GAME_EVENT, PktText, NotEmpty, Rest<&PktText::text>>;
using NpcSpawnWire = Packet<PKT_NPC_SPAWN, Spawn, Num<&Spawn::id>, Num<&Spawn::kind>, Num<&Spawn::x>, Num<&Spawn::y>,
                            Num<&Spawn::z>, Num<&Spawn::r>, Num<&Spawn::g>, Num<&Spawn::b>, Num<&Spawn::spare>,
                            Num<&Spawn::companion>>;
using NpcKilledWire = Packet<PKT_NPC_KILLED, PktNpcKilled, Num<&PktNpcKilled::id>>;
using DayTimeWire = Packet<PKT_DAY_TIME, PktDayTime, Num<&PktDayTime::time>>;
// 33 and 34: names joined by line feeds.
using NameListWire = Packet<PKT_MOD_LIST, PktNameList, NotEmpty, Lines<&PktNameList::names>>;
using QuestSyncWire = Packet<PKT_QUEST_SYNC, PktQuestSync, Num<&PktQuestSync::id>, Num<&PktQuestSync::status>,
                             Num<&PktQuestSync::step>, CountHint<&PktQuestSync::progress>,
                             OpenText<&PktQuestSync::giver>, RestList<&PktQuestSync::progress>>;
// Category 0 fish, 1 exploration.
using LeaderboardSubmitWire = Packet<PKT_LEADERBOARD_SUBMIT, PktLeaderboardSubmit,
                                     Enum<&PktLeaderboardSubmit::category, 1>, Num<&PktLeaderboardSubmit::value>,
                                     OpenText<&PktLeaderboardSubmit::player>, OpenText<&PktLeaderboardSubmit::detail>>;
// The body after the type byte, possibly empty.
using LeaderboardDataWire = Packet<PKT_LEADERBOARD_DATA, PktBlob, Rest<&PktBlob::bytes>>;
using ChunkDataWire = Packet<PKT_CHUNK_DATA, PktChunkData, Num<&PktChunkData::cx>, Num<&PktChunkData::cz>,
                             CountedBytes<&PktChunkData::data>>;
// All three terminators must be there: a cut copy is no copy.
using ProtectionCopyWire = Packet<PKT_PROTECTION_COPY, PktProtectionCopy, EndedText<&PktProtectionCopy::groups>,
                                  EndedText<&PktProtectionCopy::regions>, EndedText<&PktProtectionCopy::claims>>;
using HostCommandWire = Packet<PKT_HOST_COMMAND, PktText, NotEmpty, OpenText<&PktText::text, PKT_HOST_COMMAND_MAX>>;

}  // namespace catalogue

// As with the pairs that follow, both functions name the same description, so an edit to its field
// list changes writing and reading together. A peer built with the old list will still read the
// old layout, so such an edit is a change of protocol.
Bytes encodePlayerState(const PktPlayerState& p) { return catalogue::PlayerStateWire::encode(p); }
bool decodePlayerState(ByteSpan b, PktPlayerState& p) { return catalogue::PlayerStateWire::decode(b, p); }
// The wallet follows the block, so the position and the block stay at the same offsets whether or
// not a placement has to do with a shop.
Bytes encodeBlockPlacePkt(const PktBlockPlace& p) { return catalogue::BlockPlaceWire::encode(p); }
bool decodeBlockPlace(ByteSpan b, PktBlockPlace& p) { return catalogue::BlockPlaceWire::decode(b, p); }
// Carries the position but neither the block that stood there nor who broke it; a receiver that
// needs either has to get it elsewhere.
Bytes encodeBlockBreakPkt(const PktBlockBreak& p) { return catalogue::BlockBreakWire::encode(p); }
bool decodeBlockBreak(ByteSpan b, PktBlockBreak& p) { return catalogue::BlockBreakWire::decode(b, p); }
// Repeats the block along with the position, so the refusal can be matched to the placement it
// answers without a separate request number.
Bytes encodePlaceRefused(const PktPlaceRefused& p) { return catalogue::PlaceRefusedWire::encode(p); }
bool decodePlaceRefused(ByteSpan b, PktPlaceRefused& p) { return catalogue::PlaceRefusedWire::decode(b, p); }
// The type is an argument because several packets share this layout. Sender and receiver have to
// name the same one, since the text itself does not tell a kick from a host reply.
Bytes encodeTextPkt(uint8_t type, const std::string& text) { return catalogue::TextWire::encode({text}, type); }
bool decodeTextPkt(uint8_t type, ByteSpan b, PktText& p) { return catalogue::TextWire::decode(b, p, type); }
// The three texts are told apart by their order and their terminators alone. The channel's upper
// bound is the channel count less one, because channels count from 0: four channels would give 0
// to 3.
Bytes encodeChat(const PktChat& p) { return catalogue::ChatWire::encode(p); }
bool decodeChat(ByteSpan b, PktChat& p) { return catalogue::ChatWire::decode(b, p); }
// Holds a position and no player id, so the packet itself cannot say whom it moves.
Bytes encodeTeleport(const PktTeleport& p) { return catalogue::TeleportWire::encode(p); }
bool decodeTeleport(ByteSpan b, PktTeleport& p) { return catalogue::TeleportWire::decode(b, p); }
// A role added above 5 also needs the bound in RoleChangeWire raised, or it lies outside the range
// described there.
Bytes encodeRoleChange(const PktRoleChange& p) { return catalogue::RoleChangeWire::encode(p); }
bool decodeRoleChange(ByteSpan b, PktRoleChange& p) { return catalogue::RoleChangeWire::decode(b, p); }
// Shares PKT_PLAYER_JOIN with encodePlayerJoin, though the layouts differ: a hello starts with the
// name, a join with the id. The type byte cannot settle which it is, so the receiver must know
// which one to expect.
Bytes encodeHello(const PktHello& p) { return catalogue::HelloWire::encode(p); }
bool decodeHello(ByteSpan b, PktHello& p) { return catalogue::HelloWire::decode(b, p); }
// The id comes before the name here. Read as a hello, its bytes would be taken for the start of
// the name.
Bytes encodePlayerJoin(const PktPlayerJoin& p) { return catalogue::PlayerJoinWire::encode(p); }
bool decodePlayerJoin(ByteSpan b, PktPlayerJoin& p) { return catalogue::PlayerJoinWire::decode(b, p); }
Bytes encodePlayerLeave(const PktPlayerLeave& p) { return catalogue::PlayerLeaveWire::encode(p); }
bool decodePlayerLeave(ByteSpan b, PktPlayerLeave& p) { return catalogue::PlayerLeaveWire::decode(b, p); }
// Needs either an unnumbered protocol or a settings head of exactly HEAD_BYTES; SyncTail marks
// other combinations as failed. A new field must not go among the classic ones, because the head
// starts right where they end.
Bytes encodeWorldSyncPkt(const PktWorldSync& p) { return catalogue::WorldSyncWire::encode(p); }
bool decodeWorldSync(ByteSpan b, PktWorldSync& p) { return catalogue::WorldSyncWire::decode(b, p); }
// The pad byte at the end of a record is part of its size. Without it the second record would be
// read one byte off, the third two bytes off, and so on.
Bytes encodeNpcSnapshotsPkt(const PktNpcSnapshots& p) { return catalogue::NpcSnapshotsWire::encode(p); }
bool decodeNpcSnapshots(ByteSpan b, PktNpcSnapshots& p) { return catalogue::NpcSnapshotsWire::decode(b, p); }
// The wire order comes from the description, but sendNpcDamage fills the struct by position:
// index, damage, attacker. Reordering the struct's members would leave the layout alone and still
// break that caller.
Bytes encodeNpcDamage(const PktNpcDamage& p) { return catalogue::NpcDamageWire::encode(p); }
bool decodeNpcDamage(ByteSpan b, PktNpcDamage& p) { return catalogue::NpcDamageWire::decode(b, p); }
// Same order of fields as NPC damage, so the type is what tells a player's id from an NPC's index.
Bytes encodePlayerDamage(const PktPlayerDamage& p) { return catalogue::PlayerDamageWire::encode(p); }
bool decodePlayerDamage(ByteSpan b, PktPlayerDamage& p) { return catalogue::PlayerDamageWire::decode(b, p); }
// The computer comes after the text, so its offset moves with the text's length.
Bytes encodeCircuitCommand(const PktCircuitCommand& p) { return catalogue::CircuitCommandWire::encode(p); }
bool decodeCircuitCommand(ByteSpan b, PktCircuitCommand& p) { return catalogue::CircuitCommandWire::decode(b, p); }
Bytes encodeWeatherPkt(const PktWeather& p) { return catalogue::WeatherWire::encode(p); }
bool decodeWeatherPkt(ByteSpan b, PktWeather& p) { return catalogue::WeatherWire::decode(b, p); }
Bytes encodeSeasonPkt(const PktSeason& p) { return catalogue::SeasonWire::encode(p); }
bool decodeSeasonPkt(ByteSpan b, PktSeason& p) { return catalogue::SeasonWire::decode(b, p); }
// The back item follows the pieces, so a change to PieceRecord or to the number of pieces moves it
// as well.
Bytes encodeEquipmentSync(const PktEquipmentSync& p) { return catalogue::EquipmentWire::encode(p); }
bool decodeEquipmentSync(ByteSpan b, PktEquipmentSync& p) { return catalogue::EquipmentWire::decode(b, p); }
// ACTION_CAUGHT is the upper bound, so an action numbered above it needs the bound in
// PlayerActionWire moved too.
Bytes encodePlayerAction(const PktPlayerAction& p) { return catalogue::PlayerActionWire::encode(p); }
bool decodePlayerAction(ByteSpan b, PktPlayerAction& p) { return catalogue::PlayerActionWire::decode(b, p); }
// The text has a field of fixed size. sendHologramSync cuts to one byte less than
// HOLOGRAM_TEXT_BYTES before it calls this, so a text of exactly that size loses its last byte.
Bytes encodeHologram(const PktHologramSync& p) { return catalogue::HologramWire::encode(p); }
bool decodeHologram(ByteSpan b, PktHologramSync& p) { return catalogue::HologramWire::decode(b, p); }
// The two sides are not swapped for the reader. When the host sends an offer with a nonzero state,
// both parties get the same bytes, so a receiver must compare its id with from and to before it
// reads mine as its own.
Bytes encodeTradeOffer(const PktTradeOffer& p) { return catalogue::TradeOfferWire::encode(p); }
bool decodeTradeOffer(ByteSpan b, PktTradeOffer& p) { return catalogue::TradeOfferWire::decode(b, p); }
Bytes encodeTradeResponse(const PktTradeResponse& p) { return catalogue::TradeResponseWire::encode(p); }
bool decodeTradeResponse(ByteSpan b, PktTradeResponse& p) { return catalogue::TradeResponseWire::decode(b, p); }
// The count in front fixes where the bytes end, unlike the leaderboard body, which uses the same
// struct but runs to the end of the packet.
Bytes encodeCircuitStatePkt(const PktBlob& p) { return catalogue::CircuitStateWire::encode(p); }
bool decodeCircuitStatePkt(ByteSpan b, PktBlob& p) { return catalogue::CircuitStateWire::decode(b, p); }
Bytes encodeAchievement(const PktAchievement& p) { return catalogue::AchievementWire::encode(p); }
bool decodeAchievement(ByteSpan b, PktAchievement& p) { return catalogue::AchievementWire::decode(b, p); }
// FISH_ESCAPED bounds the event; an event numbered above it needs the bound moved.
Bytes encodeFishingEventPkt(const PktFishingEvent& p) { return catalogue::FishingEventWire::encode(p); }
bool decodeFishingEventPkt(ByteSpan b, PktFishingEvent& p) { return catalogue::FishingEventWire::decode(b, p); }
Bytes encodeEmote(const PktEmote& p) { return catalogue::EmoteWire::encode(p); }
bool decodeEmote(ByteSpan b, PktEmote& p) { return catalogue::EmoteWire::decode(b, p); }
Bytes encodeProjectile(const PktProjectileSpawn& p) { return catalogue::ProjectileWire::encode(p); }
bool decodeProjectile(ByteSpan b, PktProjectileSpawn& p) { return catalogue::ProjectileWire::decode(b, p); }
Bytes encodePlayerStats(const PktPlayerStats& p) { return catalogue::PlayerStatsWire::encode(p); }
bool decodePlayerStats(ByteSpan b, PktPlayerStats& p) { return catalogue::PlayerStatsWire::decode(b, p); }
// Shares PKT_INVENTORY with encodeInventoryPkt but puts the sender in front of the payload.
// Decoded directly as an inventory, it would give the sender as the id, with the payload's first
// byte where the hotbar's count belongs.
Bytes encodeRelay(const PktRelay& p) { return catalogue::RelayWire::encode(p); }
bool decodeRelay(ByteSpan b, PktRelay& p) { return catalogue::RelayWire::decode(b, p); }
// The slots use the same SlotRecord as trade offers, so a change to that record alters both
// packets.
Bytes encodeInventoryPkt(const PktInventory& p) { return catalogue::InventoryWire::encode(p); }
bool decodeInventory(ByteSpan b, PktInventory& p) { return catalogue::InventoryWire::decode(b, p); }
// The text runs to the end of the packet without a terminator, so no field can be added after it.
Bytes encodeGameEvent(const std::string& text) { return catalogue::GameEventWire::encode({text}); }
bool decodeGameEvent(ByteSpan b, PktText& p) { return catalogue::GameEventWire::decode(b, p); }
// The spare field is written and read like the others; dropping it would shift the companion field
// behind it.
Bytes encodeNpcSpawn(const PktNpcSpawn& p) { return catalogue::NpcSpawnWire::encode(p); }
bool decodeNpcSpawn(ByteSpan b, PktNpcSpawn& p) { return catalogue::NpcSpawnWire::decode(b, p); }
Bytes encodeNpcKilled(const PktNpcKilled& p) { return catalogue::NpcKilledWire::encode(p); }
bool decodeNpcKilled(ByteSpan b, PktNpcKilled& p) { return catalogue::NpcKilledWire::decode(b, p); }
Bytes encodeDayTimePkt(const PktDayTime& p) { return catalogue::DayTimeWire::encode(p); }
bool decodeDayTimePkt(ByteSpan b, PktDayTime& p) { return catalogue::DayTimeWire::decode(b, p); }
// The line feed is the separator, so a name that holds one cannot be told from two names. The type
// is an argument because two lists share the layout.
Bytes encodeNameList(uint8_t type, const PktNameList& p) { return catalogue::NameListWire::encode(p, type); }
bool decodeNameList(uint8_t type, ByteSpan b, PktNameList& p) { return catalogue::NameListWire::decode(b, p, type); }
// The progress list is described in two places: its count stands before the giver, its entries
// after. The entries take the rest of the packet, so they have to stay last.
Bytes encodeQuestSync(const PktQuestSync& p) { return catalogue::QuestSyncWire::encode(p); }
bool decodeQuestSync(ByteSpan b, PktQuestSync& p) { return catalogue::QuestSyncWire::decode(b, p); }
// A third category would need the bound of 1 in LeaderboardSubmitWire raised.
Bytes encodeLeaderboardSubmitPkt(const PktLeaderboardSubmit& p) { return catalogue::LeaderboardSubmitWire::encode(p); }
bool decodeLeaderboardSubmitPkt(ByteSpan b, PktLeaderboardSubmit& p) {
    return catalogue::LeaderboardSubmitWire::decode(b, p);
}
// An empty body is valid here, so a successful decode does not mean there are entries to show.
Bytes encodeLeaderboardData(const PktBlob& p) { return catalogue::LeaderboardDataWire::encode(p); }
bool decodeLeaderboardData(ByteSpan b, PktBlob& p) { return catalogue::LeaderboardDataWire::decode(b, p); }
// The chunk's data goes through as counted bytes; their inner format is left to whoever fills and
// reads them.
Bytes encodeChunkData(const PktChunkData& p) { return catalogue::ChunkDataWire::encode(p); }
bool decodeChunkData(ByteSpan b, PktChunkData& p) { return catalogue::ChunkDataWire::decode(b, p); }
// An empty text still has its terminator, so three empty texts make a complete copy, distinct from
// one cut off on the way.
Bytes encodeProtectionCopy(const PktProtectionCopy& p) { return catalogue::ProtectionCopyWire::encode(p); }
bool decodeProtectionCopy(ByteSpan b, PktProtectionCopy& p) { return catalogue::ProtectionCopyWire::decode(b, p); }
// Unlike the other open texts, this one is described with a length limit, PKT_HOST_COMMAND_MAX,
// and both directions take it from there.
Bytes encodeHostCommand(const std::string& line) { return catalogue::HostCommandWire::encode({line}); }
bool decodeHostCommand(ByteSpan b, PktText& p) { return catalogue::HostCommandWire::decode(b, p); }
