"""A pillar built under the feet by jumping and placing, as the survival and
multiplayer cases build it. Saves tell where the feet are: the swaying grass
never lets the picture hold still."""
import struct
import time

from dmharness import WORLD_PLAYER_AT, check, look_straight_down, read_world_file, wait_until
from palette import FIRST_CELL, PAL_LEFT_MARGIN, PAL_RIGHT_MARGIN, PALETTE_PANEL, changed, covered


def saved_feet(path):
    """The player's feet (x, y, z) in a world file."""
    _, payload = read_world_file(path)
    return struct.unpack_from("<3f", payload, WORLD_PLAYER_AT)


def at_rest(game, win, timeout=60):
    """The feet's height once two saves in a row find them at the same height
    (the body has landed). The body stands still while the pause menu is
    open, even in mid-jump, so each save comes after a few tenths of a second
    of the game's own clock with the menu closed: two saves close together on
    a slow machine once found a body hanging at the top of its jump "at rest"
    over a block never placed, which then fell."""
    last = [None]

    def still():
        game.wait_game_time(0.3)
        y = saved_feet(game.save_from_pause_menu(win))[1]
        same = last[0] is not None and abs(y - last[0]) < 1e-3
        last[0] = y
        return y if same else None
    return wait_until(still, timeout, step=0.2, what="the body at rest")


def jump_and_place(game, win, clicks, rest_timeout=60):
    """One round of building: straight down, the jump key held while `clicks`
    right clicks place blocks under the feet (the cursor is captured: a click
    where it stands); the feet's height once at rest again. The pause
    menu's pointer moves the view, so it is turned down after every save."""
    look_straight_down(game)
    game._xdotool("keydown", "--window", win, "space")
    try:
        for _ in range(clicks):
            game._xdotool("click", "3")
            time.sleep(0.05)
    finally:
        game._xdotool("keyup", "--window", win, "space")
    return at_rest(game, win, rest_timeout)


def walk_briefly(game, win, key, seconds):
    """The key held for `seconds` of game time, pressed and let go while the
    game is held still: neither the time an xdotool takes to start on a busy
    machine nor a picture taken meanwhile lets the body walk on. (A loaded
    run once walked eight blocks for a hold of 0.3 s, and the pillar it then
    built stood beyond a joining player's reach.) At most the frame that
    spans each stop is added: a tenth of a second."""
    with game.held_still():
        game._xdotool("keydown", "--window", win, key)
    try:
        game._wait_clock(seconds, 120, game.game_clock())
    finally:
        if game.running():
            with game.held_still():
                game._xdotool("keyup", "--window", win, key)


def palette_up(im):
    """The palette's own margins covered (the spawn's dark floor tiles stand
    beside the panel, so its surroundings tell nothing)."""
    return covered(im, PAL_LEFT_MARGIN) > 0.85 and covered(im, PAL_RIGHT_MARGIN) > 0.85


def stone_then_survival(game, win):
    """At the spawn: Stone from the creative palette into the hotbar, the
    palette closed, and Tab twice (navigator, then survival) to walk again."""
    game.key(win, "Tab", "i")
    shown = game.wait_screen(palette_up, timeout=30, what="the creative palette")
    game.click(win, *FIRST_CELL)
    game.key(win, "Escape")
    game.wait_screen(lambda im: not palette_up(im) and changed(shown, im, PALETTE_PANEL) > 0.3,
                     timeout=30, what="the palette closed")
    game.key(win, "Tab")
    game.key(win, "Tab")


def pillar_ahead(game, win, height, rest_timeout=90, walk=0.5):
    """A few blocks ahead of where the body rests (`walk` seconds of game
    time: 0.3 once moved a body from rest 1 to 1.5 blocks), then a pillar at
    least `height` blocks high under the feet; the feet's heights (ground,
    top)."""
    at_rest(game, win, rest_timeout)
    walk_briefly(game, win, "w", walk)
    ground = at_rest(game, win, rest_timeout)
    top = ground
    for _ in range(20):
        top = jump_and_place(game, win, 20, rest_timeout=rest_timeout)
        if top - ground >= height - 0.01:
            break
    check(top - ground >= height - 0.01, "the pillar reached only %.2f blocks" % (top - ground))
    return ground, top
