#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

// The one road of every block change that is not generation or the world's
// own simulation: the player's clicks, a joined player's edits on the host,
// the weather and the calendar, spells, blasts, tools, NPC work, orders, boss
// attacks and guild villages. Each call names its actor (a player's name, or
// none) and a list of cells.

// An axis-aligned body box (world blocks).
struct BodyBox {
    glm::vec3 lo{0.0f}, hi{0.0f};
};

// Slots of subsystems that plug in later; an empty slot says "nothing here".
struct BlockEditHooks {
    // True when a block claim refuses the cell to the actor ("" = no actor:
    // any claimed cell is refused).
    std::function<bool(glm::ivec3 cell, const std::string& actor)> claimRefuses =
        [](auto&&...) { return false; };
    // Bodies other than the local player's: the NPCs' (their services), then
    // the other players' (the network wiring).
    std::function<void(std::vector<BodyBox>& out)> npcBodies = [](std::vector<BodyBox>&) {};
    std::function<void(std::vector<BodyBox>& out)> playerBodies = [](std::vector<BodyBox>&) {};
    // Smart-block records and the kinds that carry one (circuitry).
    std::function<bool(glm::ivec3 cell)> smartRecordAt = [](glm::ivec3) { return false; };
    std::function<bool(BlockType kind)> smartKind = [](BlockType) { return false; };
};
extern BlockEditHooks g_blockEditHooks;

// The protection test: may `actor` ("" for none) change the cell? With an
// actor the build groups decide; with none every cell inside a region is
// refused. A block claim refuses in both cases. The host's check of remote
// edits runs the same function.
bool editPermitted(const std::string& actor, glm::ivec3 cell);

// Kinds whose block never stands without a record of its own (chests,
// furnaces, cauldrons, billboards, action, guild and diorama blocks,
// obelisks, deeds, portals, smart blocks).
bool kindCarriesRecord(BlockType kind);
// Whether the world (or the circuitry) keeps a record for the cell.
bool cellHoldsRecord(World& world, glm::ivec3 cell);
// Whether the world keeps goods in the cell: a chest's, a furnace's or a
// cauldron's record.
bool cellHoldsGoods(World& world, glm::ivec3 cell);
// Drops every record the world keeps for the cell (chest, furnace, cauldron,
// billboard, action, guild, obelisk and diorama records).
void removeCellRecords(World& world, glm::ivec3 cell);

struct CellEdit {
    glm::ivec3 cell{0};
    BlockType block = B_AIR;
    uint8_t meta = 255;  // 255: no meta byte
};

// A joined player's hand, judged by the host: the player's edit arrived as a
// block packet. Its own machine already tested its own body, tools and
// records; the host holds it to the rules it can see.
struct RemoteHand {
    glm::vec3 eye{0.0f};  // as it last reported it: a cell farther than Network::EDIT_REACH is refused
    // The wallet a Shop Chest it sets down pays (none: the shop is registered
    // as any smart block).
    std::optional<std::string> wallet;
};

struct EditRequest {
    std::string actor;              // a player's name; empty: no actor
    bool playerActs = false;        // a player's hand: circuitry and mods are told
    bool ownClick = false;          // the local player's click (goes ahead on a joined client)
    bool handlesRecords = false;    // the caller creates or removes the record itself
    bool refuseFluidSource = false; // no new water or lava source
    bool checkProtection = true;
    bool checkBodies = true;
    // Set for a joined player's edit on the host. Besides the rules above
    // (protection under its name, every body but its own): a cell farther than
    // reach is refused, and so are a cell where the host keeps goods (a
    // chest's, a furnace's or a cauldron's: the player's machine never had
    // them, so they would be lost) and a lava or swamp-water source (no
    // player's tool pours one). Any other record goes with its block, as
    // under the local player's hand. The road tells no other player: the host's
    // endpoint passes the player's own packet on once the road accepted it.
    std::optional<RemoteHand> remote;
};

// Unknown: a block value past the registered blocks (it would index every
// table out of range); Reach: a remote hand's cell beyond its reach.
enum class EditVerdict { Accepted, Outside, Protected, Record, Body, FluidSource, Joined, Reach, Unknown };
// A verdict in a few words, for a log line ("a body in the way").
const char* editVerdictWhy(EditVerdict v);

// Tests every cell, writes the accepted ones in one batched write, tells the
// circuitry and the mods where a player acts and sends every accepted cell
// to the other players as a block packet. One verdict per edit, in order.
// A cell above or below the world, or in a chunk that is not loaded, is
// Outside: nothing is written there. Every accepted edit marks the world
// unsaved (the save clock writes it within a minute). A block that carried a record and is
// replaced takes its record with it, so nothing is left for the next block
// in the cell to inherit.
std::vector<EditVerdict> applyEdits(World& world, const EditRequest& req, const std::vector<CellEdit>& edits);

// The body box of the local player, when there is one.
bool localPlayerBody(BodyBox& out);
