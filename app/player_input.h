#pragma once

// Plugs the player's side into the shell: the in-game input callbacks (with
// the body's start) installed when play begins.
void installPlayerInput();

// The body as play begins: in survival it is a walking body standing on the
// ground under where entering play put it (a new world starts high above the
// spawn column); the other modes keep flying.
void beginPlayBody();
