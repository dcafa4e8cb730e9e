"""A new player in a new flat world turns to creative with Tab, takes the
INFERNO WAND from the palette's items (found by typing its name into the
search field), looks straight down and casts it with a right click. The fire
bolt turns the block under the feet to lava, which cools to obsidian after
10 s (a tenth of a second here, a frame or so: the timed block changes'
clock runs a hundred times as fast, DM_TIMED_CHANGE_CLOCK_SCALE). Once a save from the console holds the
obsidian the player leaves, and the world file holds Obsidian at the struck
cell under the player."""
import math
import struct

from dmharness import (WORLD_PLAYER_AT, Session, block_at, check, look_straight_down, parse_chunks_and_chests,
                       read_world_file, run_case, wait_until)
from palette import H, PAL_B, PAL_L, changed, open_creative_palette, palette_gone, take_from_palette

B_AIR, B_OBSIDIAN, B_FIRE, B_GRAVE_MARKER = 0, 44, 300, 340
ITEMS_TAB = (int(PAL_L + 312 + 40), int(H - (PAL_B + 488 + 11)))
# The first hotbar slot, inside its frame (window pixels from the top).
FIRST_SLOT = (404, 662, 446, 704)


def sky_share(im):
    return im.share(lambda p: p[2] > p[1] + 20 and p[2] > p[0] + 40, 0, 0, im.width, 120, step=16)


def struck(path):
    """Of a saved world: the cells the bolt may have struck under the eye,
    and the Obsidian cells around them."""
    _, payload = read_world_file(path)
    x, y, z = struct.unpack_from("<3f", payload, WORLD_PLAYER_AT)  # flying in creative: the eye
    chunks, _ = parse_chunks_and_chests(payload)
    # The bolt's fire still burns on the grass around the struck cell; a
    # player standing in it may have burnt to death there, leaving a grave
    # and respawning at the world spawn, which is where this case started.
    ground = next(cy for cy in range(math.floor(y), 0, -1)
                  if block_at(chunks, math.floor(x), cy, math.floor(z)) not in (B_AIR, B_FIRE, B_GRAVE_MARKER))
    obsidian = [(cx, cy, cz) for cx in range(math.floor(x) - 4, math.floor(x) + 5)
                for cy in range(ground - 2, ground + 3) for cz in range(math.floor(z) - 4, math.floor(z) + 5)
                if block_at(chunks, cx, cy, cz) == B_OBSIDIAN]
    print("eye at %.3f %.3f %.3f, ground at %d, obsidian at %r" % (x, y, z, ground, obsidian))
    # The look is straight down (the pitch stops a degree short): the
    # struck cell is the ground cell under the eye, or beside it when the
    # eye stands on a cell's edge.
    under = {(math.floor(x + dx), ground, math.floor(z + dz)) for dx in (-0.1, 0, 0.1) for dz in (-0.1, 0, 0.1)}
    return under, obsidian


def case():
    with Session() as s:
        game = s.start_game("inferno", extra_env={"DM_TIMED_CHANGE_CLOCK_SCALE": "100"})
        win = game.wait_window()
        try:
            game.flat_world(win)
            empty_bar = game.screenshot()
            open_creative_palette(game, win)
            game.click(win, *ITEMS_TAB)  # events keep their order: the search below looks at the items
            take_from_palette(game, win, "inferno wand")
            game.key(win, "Escape")
            closed = game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            check(changed(empty_bar, closed, FIRST_SLOT) > 0.05, "the wand did not reach the first hotbar slot")

            look_straight_down(game)
            game.wait_screen(lambda im: sky_share(im) < 0.05, timeout=30, what="the view turned down")
            game._xdotool("click", "3")  # the cursor is captured: a click where it stands
            game.wait_frames(3)
            # Slow frames count less game time: saves tell when the lava has cooled.
            wait_until(lambda: struck(game.save_by_console(win))[1], 120, step=0.0,
                       what="obsidian at the struck cell in a save")
            game.screenshot("cooled")
        finally:
            game._xdotool("keyup", "--window", win, "Tab", "i", "Escape")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        under, obsidian = struck(game.the_save())
        check(len(obsidian) == 1 and obsidian[0] in under,
              "obsidian at %r, not at the struck cell under the eye (%r)" % (obsidian, sorted(under)))
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
