#pragma once
#include "net/network.h"
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "world/world_config.h"

class Network;
struct Camera;

// The join port from the menu's text: empty, not a number or outside the
// 32-bit range gives 25565; a number is clamped to 1..65535.
uint16_t parseJoinPort(const std::string& text);

// Packet 10 as every joining player receives it: the host's settings and
// spawn position (the receiver's id, bytes 1..4, is written per copy).
void fillWorldSyncTemplate(std::array<uint8_t, Network::WORLD_SYNC_BYTES>& pkt, const WorldConfig& cfg,
                           glm::vec3 spawn);
// Reads a world-sync packet into the joining player's settings: the host's
// generation settings replace the joiner's (all of them when the packet
// carries the settings head, the classic nine otherwise). False when the
// packet is shorter than the classic layout.
bool readWorldSync(const uint8_t* data, size_t len, WorldConfig& cfg, glm::vec3& spawn);

// Starts the listen server on `port` (always 25565 in the game). On failure
// the game goes on alone; returns whether it listens.
bool startHosting(Network& net, const std::string& localName, const WorldConfig& cfg, glm::vec3 spawn,
                  const std::vector<std::string>& modNames, uint16_t port);

// Connects to the host, waiting at most waitMs for the answer (5000 in the
// game), and greets it with the player's name. On failure the game goes on
// alone; returns whether it is connected.
bool joinServer(Network& net, const std::string& localName, const std::string& hostText, uint16_t port,
                uint32_t waitMs);

// The last stretch before the first frame: the spawn point, the saves folder.
// Moves the camera to the spawn point when it stands at x = 0, z = 0 (where a
// joined or construct game starts it), unless a loaded save put it there:
// the player comes back where he was, at the origin too.
void setSpawnPoint(Camera& camera, const WorldConfig& cfg, bool placedBySave);
void ensureSavesFolder();

// What the title screens show when hosting could not start, or a join could
// not reach its host.
std::string hostFailedReason(uint16_t port);
std::string joinFailedReason(const std::string& hostText, uint16_t port);
