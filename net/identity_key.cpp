/*
 * Keeps a player's random key in a file and derives from it a proof tied to one host address and
 * port. The key is read if the file exists and made otherwise. A caller gets either a key that is
 * stored on disk or nothing.
 */
#include "net/identity_key.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <sys/random.h>

#include "core/sha256.h"
#include "world/whole_file.h"

std::string identityKeyPath() {
    // An empty HOME counts as none: it would put the file at the file system's root.
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.config/Brackenhold/identity.key" : std::string("identity.key");
}

std::optional<IdentityKey> loadOrMakeIdentityKey(const std::string& path) {
    IdentityKey key{};
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string bytes;
        bool tooLarge = false;
        // A file of the wrong size ends in failure, not in a new key, because overwriting it would
        // destroy whatever identity it held.
        if (!readWholeFile(path, key.size(), bytes, &tooLarge) || bytes.size() != key.size()) {
            std::fprintf(stderr, "Identity: %s is not a key of %zu bytes; it is left as it is\n", path.c_str(),
                         key.size());
            return std::nullopt;
        }
        std::memcpy(key.data(), bytes.data(), key.size());
        return key;
    }
    size_t got = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so it is called
    // until the key is full.
    while (got < key.size()) {
        const ssize_t n = ::getrandom(key.data() + got, key.size() - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr, "Identity: no random bytes for a key: %s\n", std::strerror(errno));
            return std::nullopt;
        }
        got += static_cast<size_t>(n);
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error code is not checked: without the directory the write below fails and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const WholeFileResult r =
        writeWholeFile(path, {std::string_view(reinterpret_cast<const char*>(key.data()), key.size())}, 0600);
    // An unsaved key is not handed out, since the next start would make a different one.
    if (!r.ok()) {
        reportWholeFileFailure("Identity:", path, r);
        return std::nullopt;
    }
    return key;
}

std::array<uint8_t, 32> identityProof(const IdentityKey& key, uint32_t hostAddress, uint16_t port) {
    Sha256 h;
    h.update(key.data(), key.size());
    // Four address bytes, then the port, low byte first on any machine: port 258 (0x0102) gives 2,
    // 1. Changing this layout changes every proof.
    uint8_t where[6];
    std::memcpy(where, &hostAddress, 4);  // as ENet keeps it: network order in memory
    where[4] = static_cast<uint8_t>(port & 0xFF);
    where[5] = static_cast<uint8_t>(port >> 8);
    h.update(where, sizeof where);
    return h.finish();
}
