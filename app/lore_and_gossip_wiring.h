#pragma once

// Fills the slots of the bookshelf's right press and the book reader's
// clicks and keys, through the game's language-model client.
void installLoreAndGossip();

// One frame of the running game's NPC gossip through the language-model
// client; none in a game joined to a host (its villagers are the host's
// copies), nor before the game's creatures exist.
void villagerGossipStep(float dt);
