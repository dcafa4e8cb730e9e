// The handycam in the player's hands: picked up with E, dropped, thrown with
// a quick second E or the left press, and flown by the circuitry tick until
// it comes down. However it ends, it ends as exactly one Handycam, set down
// in the world as the player's own block or back in the bag, and its record
// (name, settings, recording) goes with it.
#include <cmath>

#include "circuitry/circuitry.h"
#include "input/block_edit.h"
#include "edit/interact_hooks.h"
#include "items/player_inventory.h"
#include "net/block_packets.h"
#include "world/world.h"

namespace {
glm::ivec3 cellOf(glm::vec3 p) {
    return glm::ivec3(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                      static_cast<int>(std::floor(p.z)));
}

// What stops a flying handycam: anything but air and water.
bool stopsFlight(World& w, glm::ivec3 c) {
    if (!inWorldHeight(c.y)) return false;
    const BlockType b = w.getBlock(c.x, c.y, c.z);
    return b != B_AIR && b != B_WATER && b != B_SWAMP_WATER;
}

// Flight samples no farther apart than this, so a fast throw cannot pass
// through a one-block wall between two ticks.
constexpr float kFlightStep = 0.2f;
}  // namespace

bool Circuitry::eKeyHandycam(glm::ivec3 pos, BlockType type, glm::vec3 eye, glm::vec3 dir, float now) {
    if (!world) return false;
    if (handycamCarried) {
        const float d = now - handycamLastKeyTime;
        handycamLastKeyTime = now;
        if (d <= 0.35f) {
            handycamThrown = true;
            handycamThrowTime = 0.0f;
            handycamThrowPos = eye + 0.8f * dir;
            handycamThrowVel = glm::vec3(12.0f * dir.x, 12.0f * dir.y + 4.0f, 12.0f * dir.z);
            return true;
        }
        // Dropped one block below the eye; where that cell is taken or
        // refused it stays in hand, and the press still ends here.
        const glm::ivec3 cell = cellOf(glm::vec3(eye.x, eye.y - 1.0f, eye.z));
        if (setDownHandycam(cell)) handycamCarried = handycamThrown = false;
        return true;
    }
    if (type != B_HANDYCAM) return false;
    const glm::vec3 toBlock = glm::vec3(pos) + glm::vec3(0.5f) - eye;
    if (glm::dot(toBlock, toBlock) > 36.0f) return false;
    auto hc = handycams.find(pos);
    if (hc == handycams.end()) return false;
    // Another player's handycam stays where it is: the key goes on to the
    // block's panel.
    if (!localPlayerMayBuild(pos)) return false;
    world->setBlock(pos.x, pos.y, pos.z, B_AIR, 255);
    // On the other players' machines it is taken away as a broken block; the
    // record travels with the player and comes back with the setting down.
    const auto taken = encodeBlockBreak(pos);
    interactSend(taken.data(), taken.size());
    // The cell holds no block now: it leaves the registry and its network,
    // while the record waits here until the handycam is set down again.
    if (blockTypes.erase(pos)) rebuildNetworks();
    handycamCarried = true;
    handycamCarriedFrom = pos;
    handycamCarriedName = hc->second.name;
    handycamThrown = false;
    handycamLastKeyTime = now;
    return true;
}

bool Circuitry::throwHandycam(glm::vec3 eye, glm::vec3 front) {
    if (!handycamCarried) return false;
    handycamThrown = true;
    handycamThrowTime = 0.0f;
    handycamThrowPos = eye + 0.8f * front;
    handycamThrowVel = 16.0f * front + glm::vec3(0.0f, 3.0f, 0.0f);
    return true;
}

bool Circuitry::setDownHandycam(glm::ivec3 cell) {
    if (!world || !inWorldHeight(cell.y) || !world->isColumnLoaded(cell.x, cell.z)) return false;
    if (world->getBlock(cell.x, cell.y, cell.z) != B_AIR) return false;
    const std::string waiting = handycamMoveName;
    // The Handycam placement rule moves the carried record to the new block.
    handycamMoveName = handycamCarriedName;
    if (playerEdit(*world, cell, B_HANDYCAM) != EditResult::Done) {
        handycamMoveName = waiting;
        return false;
    }
    // The edit told the game's circuitry; an object of its own (a second
    // instance) registers the block here.
    auto kind = blockTypes.find(cell);
    if (kind == blockTypes.end() || kind->second != B_HANDYCAM) notifyBlockPlaced(cell, B_HANDYCAM);
    return true;
}

bool Circuitry::returnHandycamToBag(PlayerInventory* bag) {
    if (!bag || bag->addBlock(B_HANDYCAM, 1) != 0) return false;
    // The record waits for the next Handycam the player sets down.
    handycamMoveName = handycamCarriedName;
    return true;
}

void Circuitry::stepThrownHandycam(float dt, PlayerInventory* bag) {
    if (!handycamCarried || !handycamThrown) return;
    const glm::vec3 from = handycamThrowPos;
    handycamThrowVel.y -= 18.0f * dt;
    handycamThrowPos += handycamThrowVel * dt;
    handycamThrowTime += dt;

    bool hit = false;
    glm::ivec3 landing = cellOf(from);
    if (world) {
        if (stopsFlight(*world, landing)) {
            hit = true;  // thrown from inside a block: it comes down at once
        } else {
            const glm::vec3 path = handycamThrowPos - from;
            const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(path) / kFlightStep)));
            for (int i = 1; i <= steps && !hit; ++i) {
                const glm::ivec3 c = cellOf(from + path * (static_cast<float>(i) / static_cast<float>(steps)));
                if (c == landing) continue;
                if (stopsFlight(*world, c)) hit = true;  // it rests in the last open cell
                else landing = c;
            }
        }
    }
    if (!hit) {
        if (handycamThrowTime <= 3.0f && handycamThrowPos.y >= -50.0f) return;
        landing = cellOf(handycamThrowPos);
    }
    handycamThrown = false;
    if (setDownHandycam(landing) || returnHandycamToBag(bag)) handycamCarried = false;
    // Otherwise the bag is full: it falls back into the player's hands.
}

bool Circuitry::settleCarriedHandycam(PlayerInventory* bag) {
    if (!handycamCarried) return true;
    handycamThrown = false;
    // The bag first: the player finds it where a picked-up thing is kept.
    bool settled = returnHandycamToBag(bag);
    for (int up = 0; up < 8 && !settled; ++up) settled = setDownHandycam(handycamCarriedFrom + glm::ivec3(0, up, 0));
    if (settled) handycamCarried = false;
    return settled;
}
