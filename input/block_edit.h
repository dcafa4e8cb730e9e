#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

// The one road by which the local player's hands change the world: every
// click that breaks, places, pours, tills, plants or picks up a block goes
// through here, so protection is tested the same way and every change is
// told to the smart blocks, the mods and the other players alike.

// The refusals shown for a protected cell.
extern const char* const PROTECTED_BREAK_TEXT;  // "This area is protected."
extern const char* const PROTECTED_PLACE_TEXT;  // "... Ask the owner to /home invite you."

// True when the build groups let the local player change the cell.
bool localPlayerMayBuild(glm::ivec3 cell);

// Shows the refusal for a protected cell: breaking or placing.
void notifyProtected(bool placing);

// Outside: the cell lies above or below the world, or in a chunk that is not
// loaded; Body: a solid block would close in on a body (the player's, a
// creature's or a villager's). Nothing happens in either case, and the caller
// keeps what it would have used.
enum class EditResult { Done, Protected, Outside, Body };

struct EditOptions {
    uint8_t meta = 255;        // 255: no meta byte
    bool checkProtection = true;
    // A block set by hand into open space: refused when it would close in on
    // a body (the player's own, a creature's or a villager's).
    bool checkBodies = false;
};

// Writes `block` (Air for a break) at the cell for the local player: tests
// protection and, when asked, the bodies (refusing with no change), sets the block, tells the smart-block
// registry and the mods, and sends the edit to the other players. A cell
// outside the world or the loaded chunks is refused before anything else.
EditResult playerEdit(World& world, glm::ivec3 cell, BlockType block, const EditOptions& opt = {});

// Pours a water source at the cell: the same road, a Water block.
EditResult playerPourWater(World& world, glm::ivec3 cell);
