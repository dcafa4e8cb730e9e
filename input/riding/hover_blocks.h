#pragma once

class World;

// Loose hover blocks: a held one follows the view, free ones bounce, settle
// and drift away from the player.
void stepHoverBlocks(float dt, World& world);
// Carried water and lava blobs float in front of the eye.
void stepCarriedBlobs(float dt);
