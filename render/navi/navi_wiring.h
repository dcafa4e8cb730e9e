#pragma once

class Navi;
class NaviRenderer;
class NPCManager;

// Plugs the guide into the shell: its program at start-up, and (until the
// navigator step takes the slot with its trick starts) one update a frame
// from the player's eye and look direction.
void installGuide(Navi& navi, NaviRenderer& renderer, const NPCManager& npcs);
