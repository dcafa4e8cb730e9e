#pragma once

// Plugs the player's side into the shell: the console's commands.
void installPlayerInput();

// When play begins: the in-game input callbacks, then the body's start.
void startGameInput();

// The body as play begins: in survival it is a walking body standing on the
// ground under where entering play put it (a new world starts high above the
// spawn column); the other modes keep flying.
void beginPlayBody();

// True when play begins with a walking body (survival, not the navigator).
bool playStartsWalking();
