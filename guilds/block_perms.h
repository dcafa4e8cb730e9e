#pragma once
// Claims on single blocks: a billboard, diorama, action block or guild block
// belongs to the player who first gave it its data. Only the owner and the
// names on its whitelist may break a claimed block, never a blacklisted name.
// Claims belong to the world they were made in, as regions do; claims of
// other worlds are kept and written back but protect nothing here. Main
// thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

// One claim. The mode bytes are stored and written back unchanged; nothing
// reads them yet.
struct BlockACL {
    std::string owner;
    uint8_t mode1 = 1;
    uint8_t mode2 = 2;
    std::vector<std::string> whitelist;
    std::vector<std::string> blacklist;
};

// The claims' own position hash (the golden-ratio step applied from the first
// coordinate on).
struct IVec3HashBP {
    size_t operator()(const glm::ivec3& p) const noexcept {
        uint64_t h = static_cast<uint64_t>(static_cast<int64_t>(p.x)) + 0x9e3779b9ULL;
        h ^= static_cast<uint64_t>(static_cast<int64_t>(p.y)) + 0x9e3779b9ULL + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(static_cast<int64_t>(p.z)) + 0x9e3779b9ULL + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

// A claim where it stands: its block and its world's name (empty: a claim
// from before claims knew their world, which counts in every world).
struct PlacedClaim {
    glm::ivec3 pos{0};
    std::string world;
    BlockACL acl;
};

class BlockPermManager {
public:
    static BlockPermManager& get();

    // Claims the block for `owner` in the world being played, with modes 1
    // and 2 and empty lists, replacing the owner's own claim there. Empty
    // when done, else why not: a block another player holds is never taken
    // over (it changes hands only once it is gone), and names the file could
    // not carry are refused.
    std::string claim(glm::ivec3 pos, const std::string& owner);
    // Erases the claims on the block that count here; nothing when none does.
    // True when a claim went.
    bool removeACL(glm::ivec3 pos);
    // The claim that counts at the block in the world being played, if any.
    const BlockACL* find(glm::ivec3 pos) const;
    // True when a claim refuses the block to `actor` ("": no player, so every
    // claimed block is refused): all but the owner and the whitelist, and
    // every blacklisted name.
    bool refuses(glm::ivec3 pos, const std::string& actor) const;

    // The world being played, by its world file's name; new claims are made
    // for it. Empty: none known, claims count in every world.
    std::string playedWorld;
    // Every world's claims, in the file's order.
    const std::vector<PlacedClaim>& all() const { return claims_; }
    void clear();
    // SAVE AS: the world being played goes on under a new name, and its
    // claims with it; the old name keeps its own.
    void continueWorldAs(const std::string& newWorld);

    // folder + "/block_perms.dat", written whole through writeServerFile, so
    // only in a process that holds the server files. False when not written.
    bool save(const std::string& folder) const;
    // Adds what folder + "/block_perms.dat" holds; a missing file adds nothing.
    void load(const std::string& folder);

    // The file's text, one claim a line:
    //   x,y,z|owner|mode1|mode2|wl:a,b|bl:c|w:World.vxl
    // (the world field only on claims that have a world).
    std::string text() const;
    // The claims that count in the world being played, without their world
    // field: the read-only copy a host sends its joined players.
    std::string textHere() const;
    // Adds the claims of a text, a later line for a block replacing an earlier
    // one; returns the number of lines skipped as unreadable.
    size_t read(std::string_view text);

private:
    struct Key {
        glm::ivec3 pos;
        std::string world;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return IVec3HashBP{}(k.pos) ^ (std::hash<std::string>{}(k.world) << 1);
        }
    };
    std::vector<PlacedClaim> claims_;
    std::unordered_map<Key, size_t, KeyHash> index_;

    bool counts(const PlacedClaim& c) const { return c.world.empty() || c.world == playedWorld; }
    void put(PlacedClaim c);
    void reindex();
};
