#pragma once
#include <glm/glm.hpp>

struct Projectile;
struct EditRequest;

// What a projectile does to the world when it enters a solid block at `cell`:
// fire and cooling lava, frost, transmutation, quenching, a thrown block laid
// against the struck face, the carving blasts and the tornado bolt. Every
// block it changes goes through the shared edit routine with the local player
// as actor, so claims, record-carrying blocks and joined clients are respected.
void projectileBlockEffect(Projectile& p, glm::ivec3 cell);

// The edit request of a spell cast by the local player: its claims decide,
// record-carrying blocks stay, peers are told, a joined client changes nothing.
EditRequest spellEditRequest();
