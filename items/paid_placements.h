#pragma once
#include <cstddef>
#include <deque>
#include <optional>

#include <glm/glm.hpp>

#include "items/item_stack.h"
#include "world/block_type.h"

struct Inventory;
class PlayerInventory;

// One block a joined player set down and paid for, waiting for its host's
// judgement: the cell and block it sent, what its copy of the cell held
// before, the hotbar slot the payment came from and what one of it was.
struct PaidPlacement {
    glm::ivec3 cell{0};
    BlockType block = B_AIR;
    BlockType before = B_AIR;
    int slot = 0;
    HotbarSlot paid;  // count 1
};

// The placements a joined player's game sent its host, so that one the host
// refuses is given back. The host judges a player's edits in the order they
// were sent and answers a refusal at once, on the same ordered channel: when
// a refusal names one placement, every placement sent before it has been
// judged already and is forgotten. Each is given back at most once, only
// for a refusal naming its cell and block, and only the last MAX are kept:
// a refusal names no placement the game did not pay for.
class PaidPlacements {
public:
    static constexpr size_t MAX = 64;
    void paid(const PaidPlacement& p);
    // The placement a refusal of (cell, block) names, taken off the list
    // with every one sent before it; none when no such placement waits.
    std::optional<PaidPlacement> refused(glm::ivec3 cell, BlockType block);
    void clear() { waiting_.clear(); }
    size_t size() const { return waiting_.size(); }

private:
    std::deque<PaidPlacement> waiting_;
};

// The joined player's placements (a new host's world sync clears them).
extern PaidPlacements g_paidPlacements;

// Gives a refused placement's payment back: into the slot it came from when
// that is empty or holds the same kind with room, else wherever the hotbar
// and then the bag (may be null) have room. False when nothing had room.
bool refundPlacement(Inventory& hotbar, PlayerInventory* bag, const PaidPlacement& p);
