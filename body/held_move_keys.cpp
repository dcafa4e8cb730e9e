/*
 * Reads six GLFW keys through the seam's keyDown slot on each call and stores nothing, so
 * replacing that slot also replaces these answers.
 */
#include "body/held_move_keys.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "body/input_seam.h"

MoveKeys heldMoveKeys() {
    MoveKeys k;
    const InputSeam& seam = inputSeam();
    auto down = [&seam](int key) { return seam.keyDown(g_window, key); };
    k.forward = down(GLFW_KEY_W);
    k.back = down(GLFW_KEY_S);
    k.left = down(GLFW_KEY_A);
    k.right = down(GLFW_KEY_D);
    k.up = down(GLFW_KEY_SPACE);
    k.down = down(GLFW_KEY_LEFT_SHIFT);
    return k;
}
