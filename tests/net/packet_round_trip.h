/*
 * Runs one byte string through a list of decode and encode pairs to catch a pair whose two
 * directions disagree. firstBroken holds the list and hands each pair to check, which decodes,
 * encodes, decodes again and compares. The helpers keep no state of their own between calls.
 */
#pragma once
// Any bytes through every reader of the catalogue: whatever a reader takes
// must write back to bytes the same reader takes again as the same record,
// so the one description drives both directions alike. Returns the name of
// the first reader that breaks this, or nullptr.
#include <functional>

#include "net/packets.h"

namespace packet_round_trip {

// T needs a default constructor and an ==, as the verdict rests on comparing records. The label
// comes back as the pointer passed in, so it must outlive the call; string literals do.
template <class T>
const char* check(const char* name, ByteSpan b, const std::function<bool(ByteSpan, T&)>& dec,
                  const std::function<Bytes(const T&)>& enc) {
    // Value-initialised, like second below, so a plain field the reader leaves unset is the same
    // in both.
    T first{};
    // Bytes the reader refuses count as a pass, so a null result does not show that anything was
    // decoded.
    if (!dec(b, first)) return nullptr;
    const Bytes again = enc(first);
    T second{};
    // Empty output is a break before the reader sees it, and second is compared only once it is
    // filled. The bytes of again may differ from b.
    if (again.empty() || !dec(ByteSpan(again), second) || !(second == first)) return name;
    return nullptr;
}

inline const char* firstBroken(ByteSpan b) {
    const char* bad = nullptr;
    // Keeps the first label: if readers 1 and 7 both break, 1 sets bad and 7 finds it set. The
    // argument is worked out before the call, so later checks still run after a break.
    auto take = [&](const char* r) {
        if (!bad) bad = r;
    };
    take(check<PktPlayerState>("0", b, decodePlayerState, encodePlayerState));
    take(check<PktBlockPlace>("1", b, decodeBlockPlace, encodeBlockPlacePkt));
    take(check<PktBlockBreak>("2", b, decodeBlockBreak, encodeBlockBreakPkt));
    // Both lambdas use the same t, so each pass reads and writes under one type. The shared label
    // does not tell which of the three broke.
    for (uint8_t t : {4, 5, 41})
        take(check<PktText>(
            "4/5/41", b, [t](ByteSpan s, PktText& p) { return decodeTextPkt(t, s, p); },
            [t](const PktText& p) { return encodeTextPkt(t, p.text); }));
    take(check<PktTeleport>("6", b, decodeTeleport, encodeTeleport));
    take(check<PktRoleChange>("7", b, decodeRoleChange, encodeRoleChange));
    // Two record types go by the number 8, so a word in the label tells them apart, as with 28
    // below.
    take(check<PktHello>("8 hello", b, decodeHello, encodeHello));
    take(check<PktPlayerJoin>("8 join", b, decodePlayerJoin, encodePlayerJoin));
    take(check<PktPlayerLeave>("9", b, decodePlayerLeave, encodePlayerLeave));
    take(check<PktWorldSync>("10", b, decodeWorldSync, encodeWorldSyncPkt));
    take(check<PktNpcSnapshots>("11", b, decodeNpcSnapshots, encodeNpcSnapshotsPkt));
    take(check<PktNpcDamage>("12", b, decodeNpcDamage, encodeNpcDamage));
    take(check<PktPlayerDamage>("13", b, decodePlayerDamage, encodePlayerDamage));
    take(check<PktCircuitCommand>("14", b, decodeCircuitCommand, encodeCircuitCommand));
    take(check<PktWeather>("15", b, decodeWeatherPkt, encodeWeatherPkt));
    take(check<PktSeason>("16", b, decodeSeasonPkt, encodeSeasonPkt));
    take(check<PktEquipmentSync>("17", b, decodeEquipmentSync, encodeEquipmentSync));
    take(check<PktPlayerAction>("18", b, decodePlayerAction, encodePlayerAction));
    take(check<PktHologramSync>("19", b, decodeHologram, encodeHologram));
    take(check<PktTradeOffer>("20", b, decodeTradeOffer, encodeTradeOffer));
    take(check<PktTradeResponse>("21", b, decodeTradeResponse, encodeTradeResponse));
    take(check<PktBlob>("22", b, decodeCircuitStatePkt, encodeCircuitStatePkt));
    take(check<PktAchievement>("23", b, decodeAchievement, encodeAchievement));
    take(check<PktFishingEvent>("24", b, decodeFishingEventPkt, encodeFishingEventPkt));
    take(check<PktEmote>("25", b, decodeEmote, encodeEmote));
    take(check<PktProjectileSpawn>("26", b, decodeProjectile, encodeProjectile));
    take(check<PktPlayerStats>("27", b, decodePlayerStats, encodePlayerStats));
    take(check<PktRelay>("28 relay", b, decodeRelay, encodeRelay));
    take(check<PktInventory>("28 inventory", b, decodeInventory, encodeInventoryPkt));
    // The writer takes bare text, so the lambda unwraps the record to fit check.
    take(check<PktText>("29", b, decodeGameEvent, [](const PktText& p) { return encodeGameEvent(p.text); }));
    take(check<PktNpcSpawn>("30", b, decodeNpcSpawn, encodeNpcSpawn));
    take(check<PktNpcKilled>("31", b, decodeNpcKilled, encodeNpcKilled));
    take(check<PktDayTime>("32", b, decodeDayTimePkt, encodeDayTimePkt));
    for (uint8_t t : {33, 34})
        take(check<PktNameList>(
            "33/34", b, [t](ByteSpan s, PktNameList& p) { return decodeNameList(t, s, p); },
            [t](const PktNameList& p) { return encodeNameList(t, p); }));
    take(check<PktQuestSync>("35", b, decodeQuestSync, encodeQuestSync));
    take(check<PktLeaderboardSubmit>("36", b, decodeLeaderboardSubmitPkt, encodeLeaderboardSubmitPkt));
    take(check<PktBlob>("37", b, decodeLeaderboardData, encodeLeaderboardData));
    take(check<PktChunkData>("38", b, decodeChunkData, encodeChunkData));
    take(check<PktProtectionCopy>("39", b, decodeProtectionCopy, encodeProtectionCopy));
    take(check<PktText>("40", b, decodeHostCommand, [](const PktText& p) { return encodeHostCommand(p.text); }));
    take(check<PktPlaceRefused>("42", b, decodePlaceRefused, encodePlaceRefused));
    return bad;
}

}  // namespace packet_round_trip
