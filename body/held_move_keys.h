#pragma once

// The movement keys held now: W, S, A, D, Space and Left Shift. Whatever
// the player steers (a mount, a craft, the camera drone) reads them alike.
struct MoveKeys {
    bool forward = false, back = false, left = false, right = false;
    bool up = false, down = false;  // Space, Shift
};

// Through the input seam on g_window; none held without a key slot.
MoveKeys heldMoveKeys();
