#include "net/packets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "net/wire_bytes.h"

namespace {

// Appends fields in wire order.
struct Writer {
    Bytes b;
    explicit Writer(uint8_t type, size_t reserve = 16) {
        b.reserve(reserve);
        b.push_back(type);
    }
    void u8(uint8_t v) { b.push_back(v); }
    void u16(uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        u32(u);
    }
    void raw(const void* p, size_t n) {
        const auto* c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
    }
    void text(const std::string& s) {  // the bytes, then a 0
        raw(s.data(), s.size());
        b.push_back(0);
    }
};

// Reads fields in wire order; every read checks the bytes left first, and a
// failed read leaves the reader failed for good.
struct Reader {
    ByteSpan b;
    size_t at = 0;
    bool ok = true;
    Reader(ByteSpan bytes, uint8_t type) : b(bytes) {
        ok = !b.empty() && b[0] == type;
        at = 1;
    }
    size_t left() const { return ok && at <= b.size() ? b.size() - at : 0; }
    bool need(uint64_t n) {
        if (!ok || static_cast<uint64_t>(left()) < n) ok = false;
        return ok;
    }
    uint8_t u8() { return need(1) ? b[at++] : 0; }
    uint16_t u16() {
        if (!need(2)) return 0;
        const uint16_t v = static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
        at += 2;
        return v;
    }
    uint32_t u32() {
        if (!need(4)) return 0;
        const uint32_t v = getU32(&b[at]);
        at += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32() {  // finite only
        if (!need(4)) return 0;
        const float f = getF32(&b[at]);
        at += 4;
        if (!std::isfinite(f)) ok = false;
        return f;
    }
    // Up to the first 0 byte, or to the end of the packet when there is none;
    // the 0 is consumed.
    std::string text() {
        if (!ok) return {};
        const uint8_t* s = b.data() + at;
        const size_t n = left();
        const void* z = std::memchr(s, 0, n);
        const size_t len = z ? static_cast<size_t>(static_cast<const uint8_t*>(z) - s) : n;
        at += z ? len + 1 : len;
        return std::string(reinterpret_cast<const char*>(s), len);
    }
    // Whether a 0-terminated text starts here (an appended field is present).
    bool hasTerminatedText() const {
        return ok && left() > 0 && std::memchr(b.data() + at, 0, left()) != nullptr;
    }
    Bytes bytes(uint64_t n) {
        if (!need(n)) return {};
        Bytes out(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += static_cast<size_t>(n);
        return out;
    }
    Bytes rest() { return bytes(left()); }
};

float damageOk(Reader& r, float d) {
    if (d < 0.0f || d > PKT_MAX_DAMAGE) r.ok = false;
    return d;
}

std::vector<std::string> nonEmptyLines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t nl = s.find('\n', start);
        const size_t end = nl == std::string::npos ? s.size() : nl;
        if (end > start) out.push_back(s.substr(start, end - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace

// 0
Bytes encodePlayerState(const PktPlayerState& p) {
    Writer w(PKT_PLAYER_STATE, PKT_PLAYER_STATE_BYTES);
    w.u32(p.id);
    for (float f : {p.x, p.y, p.z, p.yaw, p.pitch}) w.f32(f);
    return w.b;
}
bool decodePlayerState(ByteSpan b, PktPlayerState& p) {
    Reader r(b, PKT_PLAYER_STATE);
    PktPlayerState q;
    q.id = r.u32();
    for (float* f : {&q.x, &q.y, &q.z, &q.yaw, &q.pitch}) *f = r.f32();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 1
Bytes encodeBlockPlacePkt(const PktBlockPlace& p) {
    Writer w(PKT_BLOCK_PLACE, PKT_BLOCK_PLACE_BYTES);
    w.i32(p.x);
    w.i32(p.y);
    w.i32(p.z);
    w.u16(p.block);
    if (p.wallet) w.text(*p.wallet);
    return w.b;
}
bool decodeBlockPlace(ByteSpan b, PktBlockPlace& p) {
    Reader r(b, PKT_BLOCK_PLACE);
    PktBlockPlace q;
    q.x = r.i32();
    q.y = r.i32();
    q.z = r.i32();
    q.block = r.u16();
    if (r.hasTerminatedText()) q.wallet = r.text();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 2
Bytes encodeBlockBreakPkt(const PktBlockBreak& p) {
    Writer w(PKT_BLOCK_BREAK, PKT_BLOCK_BREAK_BYTES);
    w.i32(p.x);
    w.i32(p.y);
    w.i32(p.z);
    return w.b;
}
bool decodeBlockBreak(ByteSpan b, PktBlockBreak& p) {
    Reader r(b, PKT_BLOCK_BREAK);
    PktBlockBreak q;
    q.x = r.i32();
    q.y = r.i32();
    q.z = r.i32();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 4, 5, 41
Bytes encodeTextPkt(uint8_t type, const std::string& text) {
    Writer w(type, text.size() + 2);
    w.text(text);
    return w.b;
}
bool decodeTextPkt(uint8_t type, ByteSpan b, PktText& p) {
    Reader r(b, type);
    // A text packet carries at least its terminator or one byte of text.
    if (!r.need(1)) return false;
    p.text = r.text();
    return true;
}

// 4
Bytes encodeChat(const PktChat& p) {
    Writer w(PKT_CHAT, p.sender.size() + p.target.size() + p.text.size() + 5);
    w.u8(p.channel);
    w.text(p.sender);
    w.text(p.target);
    w.text(p.text);
    return w.b;
}
bool decodeChat(ByteSpan b, PktChat& p) {
    Reader r(b, PKT_CHAT);
    const uint8_t channel = r.u8();
    if (!r.ok || channel >= PKT_CHAT_CHANNELS) return false;
    PktChat q;
    q.channel = channel;
    q.sender = r.text();
    q.target = r.text();
    q.text = r.text();
    p = std::move(q);
    return true;
}

// 6
Bytes encodeTeleport(const PktTeleport& p) {
    Writer w(PKT_TELEPORT, PKT_TELEPORT_BYTES);
    w.f32(p.x);
    w.f32(p.y);
    w.f32(p.z);
    return w.b;
}
bool decodeTeleport(ByteSpan b, PktTeleport& p) {
    Reader r(b, PKT_TELEPORT);
    PktTeleport q;
    q.x = r.f32();
    q.y = r.f32();
    q.z = r.f32();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 7: a role from BANNED (0) to OWNER (5)
Bytes encodeRoleChange(const PktRoleChange& p) {
    Writer w(PKT_ROLE_CHANGE, 2);
    w.u8(p.role);
    return w.b;
}
bool decodeRoleChange(ByteSpan b, PktRoleChange& p) {
    Reader r(b, PKT_ROLE_CHANGE);
    const uint8_t role = r.u8();
    if (!r.ok || role > 5) return false;
    p.role = role;
    return true;
}

// 8, hello
Bytes encodeHello(const PktHello& p) {
    Writer w(PKT_PLAYER_JOIN, p.name.size() + 2 + PKT_HELLO_PROOF_BYTES + PKT_PROTOCOL_BYTES);
    w.text(p.name);
    if (p.proof) w.raw(p.proof->data(), p.proof->size());
    w.u16(p.protocol);
    return w.b;
}
bool decodeHello(ByteSpan b, PktHello& p) {
    Reader r(b, PKT_PLAYER_JOIN);
    if (!r.need(1)) return false;
    PktHello q;
    q.name = r.text();
    // What follows the name tells the fields apart by its length: a proof
    // and the number, the proof alone (an older build), the number alone.
    q.protocol = NET_PROTOCOL_UNNUMBERED;
    const size_t rest = r.left();
    if (rest >= PKT_HELLO_PROOF_BYTES) {
        std::array<uint8_t, PKT_HELLO_PROOF_BYTES> proof{};
        std::memcpy(proof.data(), b.data() + r.at, proof.size());
        q.proof = proof;
        r.at += PKT_HELLO_PROOF_BYTES;
    }
    if (rest >= PKT_HELLO_PROOF_BYTES + PKT_PROTOCOL_BYTES || (rest >= PKT_PROTOCOL_BYTES && rest < PKT_HELLO_PROOF_BYTES))
        q.protocol = r.u16();
    p = std::move(q);
    return true;
}

// 8, announcement
Bytes encodePlayerJoin(const PktPlayerJoin& p) {
    Writer w(PKT_PLAYER_JOIN, p.name.size() + 6);
    w.u32(p.id);
    w.text(p.name);
    return w.b;
}
bool decodePlayerJoin(ByteSpan b, PktPlayerJoin& p) {
    Reader r(b, PKT_PLAYER_JOIN);
    PktPlayerJoin q;
    q.id = r.u32();
    if (!r.need(1)) return false;
    q.name = r.text();
    p = std::move(q);
    return true;
}

// 9
Bytes encodePlayerLeave(const PktPlayerLeave& p) {
    Writer w(PKT_PLAYER_LEAVE, PKT_PLAYER_LEAVE_BYTES);
    w.u32(p.id);
    return w.b;
}
bool decodePlayerLeave(ByteSpan b, PktPlayerLeave& p) {
    Reader r(b, PKT_PLAYER_LEAVE);
    const uint32_t id = r.u32();
    if (!r.ok) return false;
    p.id = id;
    return true;
}

// 10
Bytes encodeWorldSyncPkt(const PktWorldSync& p) {
    Writer w(PKT_WORLD_SYNC, PKT_WORLD_SYNC_CLASSIC + p.settingsHead.size());
    w.u32(p.playerId);
    w.i32(p.seed);
    w.f32(p.terrainScale);
    w.f32(p.heightMultiplier);
    w.i32(p.waterLevel);
    for (float f : {p.spawnX, p.spawnY, p.spawnZ, p.ridgePeaks, p.terracing, p.erosionStrength, p.foothills,
                    p.biomeSize})
        w.f32(f);
    w.raw(p.settingsHead.data(), p.settingsHead.size());
    return w.b;
}
bool decodeWorldSync(ByteSpan b, PktWorldSync& p) {
    Reader r(b, PKT_WORLD_SYNC);
    PktWorldSync q;
    q.playerId = r.u32();
    q.seed = r.i32();
    q.terrainScale = r.f32();
    q.heightMultiplier = r.f32();
    q.waterLevel = r.i32();
    for (float* f : {&q.spawnX, &q.spawnY, &q.spawnZ, &q.ridgePeaks, &q.terracing, &q.erosionStrength, &q.foothills,
                     &q.biomeSize})
        *f = r.f32();
    if (!r.ok) return false;
    q.settingsHead = r.rest();
    p = std::move(q);
    return true;
}

// 11
Bytes encodeNpcSnapshotsPkt(const PktNpcSnapshots& p) {
    Writer w(PKT_NPC_SNAPSHOT_TYPE, 5 + 28 * p.npcs.size());
    w.u32(static_cast<uint32_t>(p.npcs.size()));
    for (const NpcSnapshot& s : p.npcs) {
        w.u32(s.index);
        for (float f : {s.x, s.y, s.z, s.yaw, s.hp}) w.f32(f);
        w.u8(s.kind);
        w.u8(s.aiState);
        w.u8(s.dead);
        w.u8(0);
    }
    return w.b;
}
bool decodeNpcSnapshots(ByteSpan b, PktNpcSnapshots& p) {
    Reader r(b, PKT_NPC_SNAPSHOT_TYPE);
    const uint64_t n = r.u32();
    if (!r.need(n * 28)) return false;
    PktNpcSnapshots q;
    q.npcs.resize(static_cast<size_t>(n));
    for (NpcSnapshot& s : q.npcs) {
        s.index = r.u32();
        for (float* f : {&s.x, &s.y, &s.z, &s.yaw, &s.hp}) *f = r.f32();
        s.kind = r.u8();
        s.aiState = r.u8();
        s.dead = r.u8();
        r.u8();
    }
    if (!r.ok) return false;
    p = std::move(q);
    return true;
}

// 12, 13
Bytes encodeNpcDamage(const PktNpcDamage& p) {
    Writer w(PKT_NPC_DAMAGE, PKT_DAMAGE_BYTES);
    w.u32(p.npc);
    w.f32(p.damage);
    w.u32(p.attacker);
    return w.b;
}
bool decodeNpcDamage(ByteSpan b, PktNpcDamage& p) {
    Reader r(b, PKT_NPC_DAMAGE);
    PktNpcDamage q;
    q.npc = r.u32();
    q.damage = damageOk(r, r.f32());
    q.attacker = r.u32();
    if (!r.ok) return false;
    p = q;
    return true;
}
Bytes encodePlayerDamage(const PktPlayerDamage& p) {
    Writer w(PKT_PLAYER_DAMAGE, PKT_DAMAGE_BYTES);
    w.u32(p.target);
    w.f32(p.damage);
    w.u32(p.attacker);
    return w.b;
}
bool decodePlayerDamage(ByteSpan b, PktPlayerDamage& p) {
    Reader r(b, PKT_PLAYER_DAMAGE);
    PktPlayerDamage q;
    q.target = r.u32();
    q.damage = damageOk(r, r.f32());
    q.attacker = r.u32();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 14
Bytes encodeCircuitCommand(const PktCircuitCommand& p) {
    Writer w(PKT_CIRCUIT_COMMAND, p.text.size() + 14);
    w.text(p.text);
    if (p.computer)
        for (int32_t v : *p.computer) w.i32(v);
    return w.b;
}
bool decodeCircuitCommand(ByteSpan b, PktCircuitCommand& p) {
    Reader r(b, PKT_CIRCUIT_COMMAND);
    if (!r.need(1)) return false;
    PktCircuitCommand q;
    q.text = r.text();
    if (r.left() >= 12) q.computer = std::array<int32_t, 3>{r.i32(), r.i32(), r.i32()};
    p = std::move(q);
    return true;
}

// 15, 16
Bytes encodeWeatherPkt(const PktWeather& p) {
    Writer w(PKT_WEATHER, 2);
    w.u8(p.weather);
    return w.b;
}
bool decodeWeatherPkt(ByteSpan b, PktWeather& p) {
    Reader r(b, PKT_WEATHER);
    const uint8_t v = r.u8();
    if (!r.ok) return false;
    p.weather = v;
    return true;
}
Bytes encodeSeasonPkt(const PktSeason& p) {
    Writer w(PKT_SEASON, 4);
    w.u8(p.season);
    w.u16(static_cast<uint16_t>(p.day));
    return w.b;
}
bool decodeSeasonPkt(ByteSpan b, PktSeason& p) {
    Reader r(b, PKT_SEASON);
    PktSeason q;
    q.season = r.u8();
    q.day = static_cast<int16_t>(r.u16());
    if (!r.ok) return false;
    p = q;
    return true;
}

// 17
Bytes encodeEquipmentSync(const PktEquipmentSync& p) {
    Writer w(PKT_EQUIPMENT, PKT_EQUIPMENT_BYTES);
    w.u32(p.id);
    for (const EquipmentPiece& e : p.pieces) {
        w.u8(e.visible);
        w.u8(e.r);
        w.u8(e.g);
        w.u8(e.b);
    }
    w.u8(p.back);
    return w.b;
}
bool decodeEquipmentSync(ByteSpan b, PktEquipmentSync& p) {
    Reader r(b, PKT_EQUIPMENT);
    PktEquipmentSync q;
    q.id = r.u32();
    for (EquipmentPiece& e : q.pieces) {
        e.visible = r.u8();
        e.r = r.u8();
        e.g = r.u8();
        e.b = r.u8();
    }
    q.back = r.u8();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 18
Bytes encodePlayerAction(const PktPlayerAction& p) {
    Writer w(PKT_PLAYER_ACTION, PKT_PLAYER_ACTION_BYTES);
    w.u32(p.from);
    w.u32(p.target);
    w.u8(p.action);
    return w.b;
}
bool decodePlayerAction(ByteSpan b, PktPlayerAction& p) {
    Reader r(b, PKT_PLAYER_ACTION);
    PktPlayerAction q;
    q.from = r.u32();
    q.target = r.u32();
    q.action = r.u8();
    if (!r.ok || q.action > ACTION_CAUGHT) return false;
    p = q;
    return true;
}

// 19
Bytes encodeHologram(const PktHologramSync& p) {
    Writer w(PKT_HOLOGRAM_SYNC, PKT_HOLOGRAM_SYNC_BYTES);
    w.f32(p.x);
    w.f32(p.y);
    w.f32(p.z);
    uint8_t field[HOLOGRAM_TEXT_BYTES] = {};
    std::memcpy(field, p.text.data(), std::min(p.text.size(), HOLOGRAM_TEXT_BYTES - 1));
    w.raw(field, sizeof field);
    return w.b;
}
bool decodeHologram(ByteSpan b, PktHologramSync& p) {
    Reader r(b, PKT_HOLOGRAM_SYNC);
    PktHologramSync q;
    q.x = r.f32();
    q.y = r.f32();
    q.z = r.f32();
    const Bytes field = r.bytes(HOLOGRAM_TEXT_BYTES);
    if (!r.ok) return false;
    // At most 31 bytes, whatever the sender put in the last one.
    const size_t n = std::find(field.begin(), field.end() - 1, 0) - field.begin();
    q.text.assign(reinterpret_cast<const char*>(field.data()), n);
    p = std::move(q);
    return true;
}

// 20
Bytes encodeTradeOffer(const PktTradeOffer& p) {
    Writer w(PKT_TRADE_OFFER, PKT_TRADE_OFFER_BYTES);
    w.u32(p.from);
    w.u32(p.to);
    for (const auto* side : {&p.mine, &p.theirs})
        for (const TradeSlot& s : *side) {
            w.u16(s.item);
            w.u16(s.count);
        }
    w.u8(p.state);
    return w.b;
}
bool decodeTradeOffer(ByteSpan b, PktTradeOffer& p) {
    Reader r(b, PKT_TRADE_OFFER);
    PktTradeOffer q;
    q.from = r.u32();
    q.to = r.u32();
    for (auto* side : {&q.mine, &q.theirs})
        for (TradeSlot& s : *side) {
            s.item = r.u16();
            s.count = r.u16();
        }
    q.state = r.u8();
    if (!r.ok || q.state > TRADE_STATE_LAST) return false;
    p = q;
    return true;
}

// 21
Bytes encodeTradeResponse(const PktTradeResponse& p) {
    Writer w(PKT_TRADE_RESPONSE, PKT_TRADE_RESPONSE_BYTES);
    w.u32(p.id);
    w.u8(p.accepted);
    return w.b;
}
bool decodeTradeResponse(ByteSpan b, PktTradeResponse& p) {
    Reader r(b, PKT_TRADE_RESPONSE);
    PktTradeResponse q;
    q.id = r.u32();
    q.accepted = r.u8();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 22: u32 n, then exactly the n bytes it announces (at least)
Bytes encodeCircuitStatePkt(const PktBlob& p) {
    Writer w(PKT_CIRCUIT_STATE, 5 + p.bytes.size());
    w.u32(static_cast<uint32_t>(p.bytes.size()));
    w.raw(p.bytes.data(), p.bytes.size());
    return w.b;
}
bool decodeCircuitStatePkt(ByteSpan b, PktBlob& p) {
    Reader r(b, PKT_CIRCUIT_STATE);
    const uint64_t n = r.u32();
    Bytes bytes = r.bytes(n);
    if (!r.ok) return false;
    p.bytes = std::move(bytes);
    return true;
}

// 23
Bytes encodeAchievement(const PktAchievement& p) {
    Writer w(PKT_ACHIEVEMENT, PKT_ACHIEVEMENT_BYTES);
    w.u32(p.id);
    w.u8(p.achievement);
    return w.b;
}
bool decodeAchievement(ByteSpan b, PktAchievement& p) {
    Reader r(b, PKT_ACHIEVEMENT);
    PktAchievement q;
    q.id = r.u32();
    q.achievement = r.u8();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 24
Bytes encodeFishingEventPkt(const PktFishingEvent& p) {
    Writer w(PKT_FISHING_EVENT, PKT_FISHING_EVENT_BYTES);
    w.u32(p.id);
    w.u8(p.event);
    w.f32(p.x);
    w.f32(p.y);
    w.f32(p.z);
    return w.b;
}
bool decodeFishingEventPkt(ByteSpan b, PktFishingEvent& p) {
    Reader r(b, PKT_FISHING_EVENT);
    PktFishingEvent q;
    q.id = r.u32();
    q.event = r.u8();
    q.x = r.f32();
    q.y = r.f32();
    q.z = r.f32();
    if (!r.ok || q.event > FISH_ESCAPED) return false;
    p = q;
    return true;
}

// 25
Bytes encodeEmote(const PktEmote& p) {
    Writer w(PKT_EMOTE, PKT_EMOTE_BYTES);
    w.u32(p.id);
    w.u8(p.emote);
    return w.b;
}
bool decodeEmote(ByteSpan b, PktEmote& p) {
    Reader r(b, PKT_EMOTE);
    PktEmote q;
    q.id = r.u32();
    q.emote = r.u8();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 26
Bytes encodeProjectile(const PktProjectileSpawn& p) {
    const auto a = encodeProjectileSpawn(p);
    return Bytes(a.begin(), a.end());
}
bool decodeProjectile(ByteSpan b, PktProjectileSpawn& p) {
    PktProjectileSpawn q;
    if (!readProjectileSpawn(b.data(), b.size(), q)) return false;
    for (float f : {q.x, q.y, q.z, q.vx, q.vy, q.vz, q.damage, q.param})
        if (!std::isfinite(f)) return false;
    if (q.damage < 0.0f || q.damage > PKT_MAX_DAMAGE) return false;
    p = q;
    return true;
}

// 27
Bytes encodePlayerStats(const PktPlayerStats& p) {
    Writer w(PKT_STATS, PKT_STATS_BYTES);
    w.u32(p.id);
    for (float f : {p.hp, p.maxHp, p.mana, p.maxMana}) w.f32(f);
    w.u16(p.level);
    return w.b;
}
bool decodePlayerStats(ByteSpan b, PktPlayerStats& p) {
    Reader r(b, PKT_STATS);
    PktPlayerStats q;
    q.id = r.u32();
    for (float* f : {&q.hp, &q.maxHp, &q.mana, &q.maxMana}) *f = r.f32();
    q.level = r.u16();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 28
Bytes encodeRelay(const PktRelay& p) {
    Writer w(PKT_INVENTORY, 5 + p.payload.size());
    w.u32(p.sender);
    w.raw(p.payload.data(), p.payload.size());
    return w.b;
}
bool decodeRelay(ByteSpan b, PktRelay& p) {
    Reader r(b, PKT_INVENTORY);
    PktRelay q;
    q.sender = r.u32();
    if (!r.ok) return false;
    q.payload = r.rest();
    p = std::move(q);
    return true;
}

// 29: the text is every byte after the type, 0 bytes included
Bytes encodeGameEvent(const std::string& text) {
    Writer w(PKT_GAME_EVENT, 1 + text.size());
    w.raw(text.data(), text.size());
    return w.b;
}
bool decodeGameEvent(ByteSpan b, PktText& p) {
    Reader r(b, PKT_GAME_EVENT);
    if (!r.need(1)) return false;
    const Bytes rest = r.rest();
    p.text.assign(rest.begin(), rest.end());
    return true;
}

// 30
Bytes encodeNpcSpawn(const PktNpcSpawn& p) {
    Writer w(PKT_NPC_SPAWN, PKT_NPC_SPAWN_BYTES);
    w.u32(p.id);
    w.u8(p.kind);
    for (float f : {p.x, p.y, p.z, p.r, p.g, p.b}) w.f32(f);
    w.u32(p.spare);
    w.u8(p.companion);
    return w.b;
}
bool decodeNpcSpawn(ByteSpan b, PktNpcSpawn& p) {
    Reader r(b, PKT_NPC_SPAWN);
    PktNpcSpawn q;
    q.id = r.u32();
    q.kind = r.u8();
    for (float* f : {&q.x, &q.y, &q.z, &q.r, &q.g, &q.b}) *f = r.f32();
    q.spare = r.u32();
    q.companion = r.u8();
    if (!r.ok) return false;
    p = q;
    return true;
}

// 31
Bytes encodeNpcKilled(const PktNpcKilled& p) {
    Writer w(PKT_NPC_KILLED, PKT_NPC_KILLED_BYTES);
    w.u32(p.id);
    return w.b;
}
bool decodeNpcKilled(ByteSpan b, PktNpcKilled& p) {
    Reader r(b, PKT_NPC_KILLED);
    const uint32_t id = r.u32();
    if (!r.ok) return false;
    p.id = id;
    return true;
}

// 32
Bytes encodeDayTimePkt(const PktDayTime& p) {
    Writer w(PKT_DAY_TIME, PKT_DAY_TIME_BYTES);
    w.f32(p.time);
    return w.b;
}
bool decodeDayTimePkt(ByteSpan b, PktDayTime& p) {
    Reader r(b, PKT_DAY_TIME);
    const float t = r.f32();
    if (!r.ok) return false;
    p.time = t;
    return true;
}

// 33, 34
Bytes encodeNameList(uint8_t type, const PktNameList& p) {
    std::string joined;
    for (size_t i = 0; i < p.names.size(); ++i) {
        if (i) joined += '\n';
        joined += p.names[i];
    }
    return encodeTextPkt(type, joined);
}
bool decodeNameList(uint8_t type, ByteSpan b, PktNameList& p) {
    PktText t;
    if (!decodeTextPkt(type, b, t)) return false;
    p.names = nonEmptyLines(t.text);
    return true;
}

// 35: the count byte is not trusted; the values are what the packet holds
Bytes encodeQuestSync(const PktQuestSync& p) {
    Writer w(PKT_QUEST_SYNC, 9 + p.giver.size() + 2 * p.progress.size());
    w.u32(p.id);
    w.u8(p.status);
    w.u8(p.step);
    w.u8(static_cast<uint8_t>(std::min<size_t>(p.progress.size(), 255)));
    w.text(p.giver);
    for (uint16_t v : p.progress) w.u16(v);
    return w.b;
}
bool decodeQuestSync(ByteSpan b, PktQuestSync& p) {
    Reader r(b, PKT_QUEST_SYNC);
    PktQuestSync q;
    q.id = r.u32();
    q.status = r.u8();
    q.step = r.u8();
    r.u8();
    if (!r.ok) return false;
    q.giver = r.text();
    while (r.left() >= 2) q.progress.push_back(r.u16());
    p = std::move(q);
    return true;
}

// 36
Bytes encodeLeaderboardSubmitPkt(const PktLeaderboardSubmit& p) {
    Writer w(PKT_LEADERBOARD_SUBMIT, 8 + p.player.size() + p.detail.size());
    w.u8(p.category);
    w.f32(p.value);
    w.text(p.player);
    w.text(p.detail);
    return w.b;
}
bool decodeLeaderboardSubmitPkt(ByteSpan b, PktLeaderboardSubmit& p) {
    Reader r(b, PKT_LEADERBOARD_SUBMIT);
    PktLeaderboardSubmit q;
    q.category = r.u8();
    q.value = r.f32();
    if (!r.ok || q.category > 1) return false;
    q.player = r.text();
    q.detail = r.text();
    p = std::move(q);
    return true;
}

// 37: the body after the type byte, possibly empty
Bytes encodeLeaderboardData(const PktBlob& p) {
    Writer w(PKT_LEADERBOARD_DATA, 1 + p.bytes.size());
    w.raw(p.bytes.data(), p.bytes.size());
    return w.b;
}
bool decodeLeaderboardData(ByteSpan b, PktBlob& p) {
    Reader r(b, PKT_LEADERBOARD_DATA);
    if (!r.ok) return false;
    p.bytes = r.rest();
    return true;
}

// 38
Bytes encodeChunkData(const PktChunkData& p) {
    Writer w(PKT_CHUNK_DATA, 13 + p.data.size());
    w.i32(p.cx);
    w.i32(p.cz);
    w.u32(static_cast<uint32_t>(p.data.size()));
    w.raw(p.data.data(), p.data.size());
    return w.b;
}
bool decodeChunkData(ByteSpan b, PktChunkData& p) {
    Reader r(b, PKT_CHUNK_DATA);
    PktChunkData q;
    q.cx = r.i32();
    q.cz = r.i32();
    const uint64_t n = r.u32();
    q.data = r.bytes(n);
    if (!r.ok) return false;
    p = std::move(q);
    return true;
}

// 39: three texts, each with its 0 byte
Bytes encodeProtectionCopy(const PktProtectionCopy& p) {
    Writer w(PKT_PROTECTION_COPY, 4 + p.groups.size() + p.regions.size() + p.claims.size());
    w.text(p.groups);
    w.text(p.regions);
    w.text(p.claims);
    return w.b;
}
bool decodeProtectionCopy(ByteSpan b, PktProtectionCopy& p) {
    Reader r(b, PKT_PROTECTION_COPY);
    PktProtectionCopy q;
    // All three terminators must be there: a cut copy is no copy.
    for (std::string* s : {&q.groups, &q.regions, &q.claims}) {
        if (!r.hasTerminatedText()) return false;
        *s = r.text();
    }
    p = std::move(q);
    return true;
}

// 40
Bytes encodeHostCommand(const std::string& line) {
    if (line.size() > PKT_HOST_COMMAND_MAX) return {};
    return encodeTextPkt(PKT_HOST_COMMAND, line);
}
bool decodeHostCommand(ByteSpan b, PktText& p) {
    PktText t;
    if (!decodeTextPkt(PKT_HOST_COMMAND, b, t) || t.text.size() > PKT_HOST_COMMAND_MAX) return false;
    p = std::move(t);
    return true;
}
