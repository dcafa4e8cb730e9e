#pragma once

class NaviRenderer;

// Plugs the guide's program into the shell at start-up. Its frame step (the
// update from the player's eye, its tricks and the coin price) is the guild
// villages' navigator step.
void installGuide(NaviRenderer& renderer);
