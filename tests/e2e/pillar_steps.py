"""A pillar built under the feet by jumping and placing, as the survival and
multiplayer cases build it. Saves tell where the feet are: the swaying grass
never lets the picture hold still."""
import struct
import time

from dmharness import WORLD_PLAYER_AT, read_world_file, wait_until


def saved_feet(path):
    """The player's feet (x, y, z) in a world file."""
    _, payload = read_world_file(path)
    return struct.unpack_from("<3f", payload, WORLD_PLAYER_AT)


def at_rest(game, win, timeout=60):
    """The feet's height once two saves in a row find them at the same height
    (the body has landed)."""
    last = [None]

    def still():
        y = saved_feet(game.save_from_pause_menu(win))[1]
        same = last[0] is not None and abs(y - last[0]) < 1e-3
        last[0] = y
        return y if same else None
    return wait_until(still, timeout, step=0.2, what="the body at rest")


def look_down(game):
    """Straight down at the block under the feet (the pitch stops there);
    the pause menu's pointer moves the view, so after every save again."""
    game._xdotool("mousemove_relative", "--", "0", "1")
    game._xdotool("mousemove_relative", "--", "0", "900")


def jump_and_place(game, win, clicks, rest_timeout=60):
    """One round of building: straight down, the jump key held while `clicks`
    right clicks place blocks under the feet (the cursor is captured: a click
    where it stands); the feet's height once at rest again."""
    look_down(game)
    game._xdotool("keydown", "--window", win, "space")
    try:
        for _ in range(clicks):
            game._xdotool("click", "3")
            time.sleep(0.05)
    finally:
        game._xdotool("keyup", "--window", win, "space")
    return at_rest(game, win, rest_timeout)
