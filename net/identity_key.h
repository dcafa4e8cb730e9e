#pragma once
// The secret that makes a player's name theirs on every server they join: 32
// random bytes kept in the per-user folder. A server never sees the key, only
// a proof made for that server's address, so no server learns a proof that
// another server would accept.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

using IdentityKey = std::array<uint8_t, 32>;

// HOME + "/.config/Brackenhold/identity.key" ("identity.key" without a HOME).
std::string identityKeyPath();

// The key kept at `path`; on the first use it is made from the system's random
// generator and written whole with mode 0600. Nothing when the file is there
// but is no key (it is left alone: it may be the only copy of a name's key) or
// when no key can be made or written; the reason goes to standard error.
std::optional<IdentityKey> loadOrMakeIdentityKey(const std::string& path);

// The proof a hello carries: SHA-256 of the key, then the server's resolved
// IPv4 address (4 bytes as ENet keeps it, network order) and its port (2 bytes,
// little-endian).
std::array<uint8_t, 32> identityProof(const IdentityKey& key, uint32_t hostAddress, uint16_t port);
