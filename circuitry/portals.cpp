// Portal and warp-portal pairs: a block pairs with the latest waiting block
// of the other letter of its kind, and a traveller that went through rests
// 2 s before any portal takes it again, and is not taken back by the portal
// it came out of until it has stepped off.
#include "circuitry/circuitry.h"
#include "world/portal_key.h"

namespace {
constexpr float TELEPORT_REST = 2.0f;
// A hold untouched this long, over at least two ticks, is let go: one slow
// frame between two look-ups does not end it.
constexpr float HOLD_LAPSE = 0.25f;
constexpr int HOLD_LAPSE_TICKS = 2;

// A traveller at the block of one pair of tables: true with the arrival
// above the partner; keeps the velocity only through a warp portal.
bool teleportThrough(Circuitry& c, Circuitry::PortalTable& a, Circuitry::PortalTable& b, glm::ivec3 pos,
                     const std::string& traveller, glm::vec3 velocity, bool keepVelocity, glm::vec3& outPos,
                     glm::vec3& outVel) {
    const std::string key = Circuitry::portalKey(pos);
    // Still standing on the portal they came out of: it waits for them to
    // step off, however long the rest has been over.
    if (auto hold = c.portalHolds.find(traveller); hold != c.portalHolds.end() && hold->second.key == key) {
        hold->second.idle = 0.0f;
        hold->second.idleTicks = 0;
        return false;
    }
    if (c.teleportCooldowns.count(traveller)) return false;
    const PortalEntry* entry = nullptr;
    Circuitry::PortalTable* partners = nullptr;
    if (auto it = a.find(key); it != a.end()) {
        entry = &it->second;
        partners = &b;
    } else if (auto jt = b.find(key); jt != b.end()) {
        entry = &jt->second;
        partners = &a;
    } else {
        return false;
    }
    if (entry->partnerKey.empty()) return false;
    auto partner = partners->find(entry->partnerKey);
    if (partner == partners->end()) return false;
    const glm::ivec3 q = partner->second.pos;
    outPos = glm::vec3(q) + glm::vec3(0.5f, 1.5f, 0.5f);
    outVel = keepVelocity ? velocity : glm::vec3(0.0f);
    c.teleportCooldowns[traveller] = TELEPORT_REST;
    c.portalHolds[traveller] = Circuitry::PortalHold{partner->first};
    return true;
}
}  // namespace

std::string Circuitry::portalKey(glm::ivec3 p) { return ::portalKey(p); }

void Circuitry::placePortal(glm::ivec3 pos, BlockType type) {
    const bool warp = type == B_WARP_PORTAL_A || type == B_WARP_PORTAL_B;
    const bool letterA = type == B_PORTAL_A || type == B_WARP_PORTAL_A;
    if (!warp && !letterA && type != B_PORTAL_B) return;
    PortalTable& own = warp ? (letterA ? warpPortalsA : warpPortalsB) : (letterA ? portalsA : portalsB);
    PortalTable& opposite = warp ? (letterA ? warpPortalsB : warpPortalsA) : (letterA ? portalsB : portalsA);
    portalCounter += 1;
    PortalEntry& entry = own[portalKey(pos)];
    entry = PortalEntry{pos, warp, "", static_cast<uint32_t>(portalCounter)};
    tryPairPortal(entry, opposite);
}

void Circuitry::removePortals(glm::ivec3 pos) {
    const std::string key = portalKey(pos);
    breakPortalSide(key, warpPortalsA, warpPortalsB);
    breakPortalSide(key, warpPortalsB, warpPortalsA);
    breakPortalSide(key, portalsA, portalsB);
    breakPortalSide(key, portalsB, portalsA);
}

void Circuitry::tryPairPortal(PortalEntry& entry, PortalTable& opposite) {
    PortalEntry* picked = nullptr;
    for (auto& [key, other] : opposite) {
        if (!other.partnerKey.empty()) continue;
        if (!picked || other.placeOrder > picked->placeOrder) picked = &other;
    }
    if (!picked) return;
    entry.partnerKey = portalKey(picked->pos);
    picked->partnerKey = portalKey(entry.pos);
}

void Circuitry::breakPortalSide(const std::string& key, PortalTable& own, PortalTable& opposite) {
    auto it = own.find(key);
    if (it == own.end()) return;
    if (!it->second.partnerKey.empty()) {
        auto partner = opposite.find(it->second.partnerKey);
        if (partner != opposite.end()) partner->second.partnerKey.clear();
    }
    own.erase(it);
}

bool Circuitry::tryPortal(glm::ivec3 pos, const std::string& traveller, glm::vec3 velocity, glm::vec3& outPos,
                          glm::vec3& outVel) {
    return teleportThrough(*this, portalsA, portalsB, pos, traveller, velocity, false, outPos, outVel);
}

bool Circuitry::tryWarpPortal(glm::ivec3 pos, const std::string& traveller, glm::vec3 velocity, glm::vec3& outPos,
                              glm::vec3& outVel) {
    return teleportThrough(*this, warpPortalsA, warpPortalsB, pos, traveller, velocity, true, outPos, outVel);
}

bool Circuitry::checkPortalAt(glm::ivec3 pos, const std::string& traveller, glm::vec3 velocity, glm::vec3& outPos,
                              glm::vec3& outVel, bool warp) {
    return warp ? tryWarpPortal(pos, traveller, velocity, outPos, outVel)
                : tryPortal(pos, traveller, velocity, outPos, outVel);
}

void Circuitry::stepTeleportCooldowns(float dt) {
    for (auto it = teleportCooldowns.begin(); it != teleportCooldowns.end();) {
        it->second -= dt;
        if (it->second <= 0.0f)
            it = teleportCooldowns.erase(it);
        else
            ++it;
    }
    for (auto it = portalHolds.begin(); it != portalHolds.end();) {
        PortalHold& h = it->second;
        h.idle += dt;
        h.idleTicks += 1;
        if (h.idle >= HOLD_LAPSE && h.idleTicks >= HOLD_LAPSE_TICKS)
            it = portalHolds.erase(it);
        else
            ++it;
    }
}
