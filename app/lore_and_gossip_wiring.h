#pragma once

class NPCManager;

// Fills the slots of NPC gossip (the frame's society step, only in a game not
// joined to a host), the bookshelf's right press and the book reader's
// clicks and keys, all through the game's language-model client.
void installLoreAndGossip(NPCManager& npcs);
