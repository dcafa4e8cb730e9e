/*
 * Sets up both ends of a multiplayer session. The host packs its settings and spawn into a packet
 * template and opens an ENet listener; the joiner connects, sends a hello, and later unpacks the
 * host's packet over its own settings. The two packet functions mirror each other, so a field
 * added to one has to be added to the other. A failed start or join logs its reason and returns
 * false.
 */
#include "app/host_join.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/game_globals.h"
#include "core/logger.h"
#include "body/camera.h"
#include "net/identity_key.h"
#include "net/network.h"
#include "net/wire_fields.h"
#include "world/config_ranges.h"

// Reads the leading number and ignores what follows it: "25566abc" gives 25566, "70000" gives
// 65535, "-5" gives 1, and "99999999999" falls back to the default port.
uint16_t parseJoinPort(const std::string& text) {
    if (text.empty()) return Network::PORT;
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    // Both overflow tests are needed: where long has 32 bits strtol reports overflow through
    // errno, which it never resets itself, and where it has 64 bits the value fits and only the
    // INT limits catch it.
    if (end == s || errno == ERANGE || v < INT_MIN || v > INT_MAX) return Network::PORT;
    if (v < 1) return 1;
    if (v > 65535) return 65535;
    return static_cast<uint16_t>(v);
}

void fillWorldSyncTemplate(std::array<uint8_t, Network::WORLD_SYNC_BYTES>& pkt, const WorldConfig& cfg,
                           glm::vec3 spawn) {
    // The values are matched to the packet's members by position, so their order here must follow
    // the struct. The settings head gets its full size up front because writeHead receives only a
    // bare pointer.
    PktWorldSync s{0, cfg.seed, cfg.terrainScale, cfg.heightMultiplier, cfg.waterLevel, spawn.x, spawn.y, spawn.z,
                   cfg.ridgePeaks, cfg.terracing, cfg.erosionStrength, cfg.foothills, cfg.biomeSize,
                   Bytes(WorldConfig::HEAD_BYTES)};
    cfg.writeHead(s.settingsHead.data());
    pkt = wire::fixed<Network::WORLD_SYNC_BYTES>(encodeWorldSyncPkt(s));
}

// On false neither cfg nor spawn has been touched. The packet is unpacked into a copy of the
// joiner's settings, so whatever it does not carry keeps the joiner's value.
bool readWorldSync(const uint8_t* data, size_t len, WorldConfig& cfg, glm::vec3& spawn) {
    PktWorldSync s;
    if (!data || !decodeWorldSync(ByteSpan(data, len), s)) return false;
    WorldConfig host = cfg;
    host.seed = s.seed;
    host.terrainScale = s.terrainScale;
    host.heightMultiplier = s.heightMultiplier;
    host.waterLevel = s.waterLevel;
    spawn = glm::vec3(s.spawnX, s.spawnY, s.spawnZ);
    host.ridgePeaks = s.ridgePeaks;
    host.terracing = s.terracing;
    host.erosionStrength = s.erosionStrength;
    host.foothills = s.foothills;
    host.biomeSize = s.biomeSize;
    // The size is tested first because readHead gets a pointer without a length.
    if (s.settingsHead.size() >= WorldConfig::HEAD_BYTES) {
        host.readHead(s.settingsHead.data());
        cfg.adoptHostSettings(host);
    } else {
        // A host that sends only the classic layout: take what it carries.
        cfg.seed = host.seed;
        cfg.terrainScale = host.terrainScale;
        cfg.heightMultiplier = host.heightMultiplier;
        cfg.waterLevel = host.waterLevel;
        cfg.ridgePeaks = host.ridgePeaks;
        cfg.terracing = host.terracing;
        cfg.erosionStrength = host.erosionStrength;
        cfg.foothills = host.foothills;
        cfg.biomeSize = host.biomeSize;
    }
    // Whatever a host sends, generation gets only what the create-world
    // screen could have given it.
    clampToCreateRanges(cfg);
    return true;
}

// The template and the mod list are filled before the port opens, so they are ready for the first
// player to connect. They stay filled when the server fails to start.
bool startHosting(Network& net, const std::string& localName, const WorldConfig& cfg, glm::vec3 spawn,
                  const std::vector<std::string>& modNames, uint16_t port) {
    net.localName = localName;
    fillWorldSyncTemplate(net.worldSyncTemplate, cfg, spawn);
    net.requiredMods = modNames;
    ENetAddress addr{};
    addr.host = ENET_HOST_ANY;
    addr.port = port;
    // Room for 32 peers on 2 channels, with no bandwidth limit either way.
    net.serverHost = enet_host_create(&addr, 32, 2, 0, 0);
    if (!net.serverHost) {
        Logger::getInstance().error("Network: failed to start server on port " + std::to_string(port));
        return false;
    }
    Logger::getInstance().log("Network: server listening on port " + std::to_string(port));
    return true;
}

// Blocks the caller for up to waitMs. The client host is kept after a failure and reused by the
// next attempt; serverPeer is set only once the connection stands.
bool joinServer(Network& net, const std::string& localName, const std::string& hostText, uint16_t port,
                uint32_t waitMs) {
    net.localName = localName;
    if (!net.clientHost) net.clientHost = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!net.clientHost) {
        Logger::getInstance().error("Network: failed to create ENet client host");
        return false;
    }
    ENetAddress addr{};
    if (enet_address_set_host(&addr, hostText.c_str()) != 0) {
        // An unresolvable name cannot answer; it fails like a silent host.
        Logger::getInstance().error("Network: connection failed");
        return false;
    }
    addr.port = port;
    ENetPeer* peer = enet_host_connect(net.clientHost, &addr, 2, 0);
    if (!peer) {
        Logger::getInstance().error("Network: no available peers");
        return false;
    }
    Network::keepThroughStalls(peer);
    ENetEvent ev;
    // Only the first event counts: a timeout, an error or anything but a connect is a failure. The
    // reset frees the host's single peer slot, without which the next attempt would find no
    // available peer.
    if (enet_host_service(net.clientHost, &ev, waitMs) <= 0 || ev.type != ENET_EVENT_TYPE_CONNECT) {
        enet_peer_reset(peer);
        Logger::getInstance().error("Network: connection failed");
        return false;
    }
    net.serverPeer = peer;
    Logger::getInstance().log("Network: connected to " + hostText + ":" + std::to_string(port));
    if (!localName.empty()) {
        // The proof is made for this server's address: no other server can
        // use it to take the name.
        PktHello h{localName, {}};
        // Without a key the hello still goes out, with an empty proof.
        if (const std::optional<IdentityKey> key = loadOrMakeIdentityKey(identityKeyPath()))
            h.proof = identityProof(*key, peer->address.host, peer->address.port);
        const Bytes hello = encodeHello(h);
        net.sendPacket(peer, hello.data(), hello.size(), true);
    }
    return true;
}

// The spawn height is 6 above the water level, so a level of 62 gives y = 68. The spawn point and
// firstMouse are set for a loaded save too; only the camera move is skipped.
void setSpawnPoint(Camera& camera, const WorldConfig& cfg, bool placedBySave) {
    g_spawnPoint = glm::vec3(0.0f, static_cast<float>(cfg.waterLevel + 6), 0.0f);
    camera.firstMouse = true;
    if (placedBySave) return;
    if (camera.position.x == 0.0f && camera.position.z == 0.0f) camera.position = g_spawnPoint;
}

void ensureSavesFolder() {
    // The error code overload keeps a failure from throwing; the result is ignored, so the game
    // goes on without the folder.
    std::error_code ec;
    std::filesystem::create_directories("saves", ec);
}

std::string hostFailedReason(uint16_t port) {
    return "Could not start a server on port " + std::to_string(port) + " (is it in use?)";
}

std::string joinFailedReason(const std::string& hostText, uint16_t port) {
    return "Could not connect to " + hostText + ":" + std::to_string(port);
}
