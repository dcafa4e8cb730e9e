#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "edit/world_edit.h"
#include "world/block_type.h"

class Network;
class World;
struct Camera;

// The true block the host answers a refused edit with (generated only near
// someone who plays here). The endpoint's place and break handlers and whom
// the host lets edit are filled by the game's wiring, which takes each edit
// through hostTakesEdit or applyRemoteEdit below and adds the homes' steps.
void installRemoteEdits(Network& net, World& world, Camera& camera);

// The host's judgement of a joined player's edit (the player `net.editSender`
// names): the edit road under the player's name, from where it last said it
// stood. A refusal is marked on the endpoint (editRefused), which answers
// the player with the cell's true block so its copy is put back.
EditVerdict hostTakesEdit(Network& net, World& world, glm::ivec3 cell, uint16_t block,
                          const std::optional<std::string>& wallet);

// A block edit the host sent a joined machine, applied as data only: the
// block and the circuitry's record, no sound, no mod event, no item (the host
// already judged it). A chunk that is not ready is generated first, so the
// edit is kept whether or not this machine had the chunk. A Shop Chest with a
// wallet pays that wallet's owner.
void applyRemoteEdit(World& world, glm::ivec3 cell, BlockType block,
                     const std::optional<std::string>& wallet = std::nullopt);
