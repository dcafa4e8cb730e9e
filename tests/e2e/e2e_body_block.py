"""A saved player faces a Sheep in a one-cell pen of Stone Bricks three
blocks ahead, seen through a window in the front wall at the height of its
back, holds ten Gold Blocks and turns to creative. Looking level through the
window, a right click would set the block on the back wall's face, in the
cell the Sheep's back fills: nothing is placed and the hand keeps all ten.
Looking a little higher, at the back wall right above the Sheep, the block
stands there. After leaving, the saved world holds the gold above the Sheep
and nothing in its cells, the hotbar holds nine, and the Sheep is still in
its pen in the NPC file. (The rays pass above the Sheep: a press that meets
a creature ends at the creature.)"""
import glob
import os

from dmharness import (Session, block_at, check, look_straight_down, make_save, parse_chunks_and_chests,
                       read_world_file, run_case, show_save, turn_view)
from palette import hotbar_in_player_file

B_AIR, B_GOLD_BLOCK = 0, 133
SHEEP = 1
GROUND = 98                     # the flat world's first cell above the grass
SHEEP_CELLS = [(0, GROUND, -3), (0, GROUND + 1, -3)]
ABOVE_SHEEP = (0, GROUND + 2, -3)
MIDDLE = (440, 160, 840, 560)   # the window and the pen behind it


def gold(p):
    """Gold in light or in shade (its underside is dark): red and green well
    above blue, red not below green. The bricks are about grey, grass green."""
    return p[0] > p[2] + 30 and p[1] > p[2] + 25 and p[0] >= p[1]


def gold_shown(im):
    return im.share(gold, *MIDDLE, step=2)


def sheep_rows(path):
    rows = [r.split() for r in show_save(path) if r]
    return [r for r in rows if r[0] == "npc" and int(r[1]) == SHEEP]


def case():
    with Session() as s:
        work, path = make_save(s, "pen", "--pen")
        check(len(sheep_rows(path)) == 1, "the prepared NPC file: %r" % show_save(path))

        game = s.start_game(workdir=work)
        win = game.wait_window()
        try:
            game.enter_saved_world(win)
            game.key(win, "Tab")  # creative: the player hovers where the eye was
            game.wait_frames(3)
            # Straight down (the pitch stops at 89 degrees), then 89 degrees up
            # (0.1 degree a pixel): level, whatever the view was. The ray goes
            # through the window to the back wall, level with the Sheep's back
            # and above the reach of a press on the Sheep itself.
            look_straight_down(game)
            turn_view(game, dy=-890, nudge=False)
            check(gold_shown(game.screenshot()) == 0, "gold in the pen before any click")
            game._xdotool("click", "3")
            game.wait_frames(8)
            refused = game.screenshot("refused")
            check(gold_shown(refused) == 0, "a block was set inside the Sheep (gold in the pen)")

            # 7.8 degrees up: still through the window, to the back wall right
            # above the Sheep; that cell takes the block.
            turn_view(game, dy=-78, nudge=False)
            game._xdotool("click", "3")
            game.wait_screen(lambda im: gold_shown(im) > 0.005, timeout=30, what="the gold block above the Sheep")
            game.screenshot("placed")
        finally:
            game._xdotool("keyup", "--window", win, "Tab")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())
        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(saves == [path], "saves: %r" % saves)
        chunks, _ = parse_chunks_and_chests(read_world_file(path)[1])
        for cell in SHEEP_CELLS:
            check(block_at(chunks, *cell) == B_AIR, "the Sheep's cell %r holds block %r" % (cell, block_at(chunks, *cell)))
        check(block_at(chunks, *ABOVE_SHEEP) == B_GOLD_BLOCK,
              "the cell above the Sheep holds block %r" % (block_at(chunks, *ABOVE_SHEEP),))
        block, item, count = hotbar_in_player_file(path + ".player")[0]
        check((block, item, count) == (B_GOLD_BLOCK, 0, 9), "the first hotbar slot holds %r" % ((block, item, count),))
        sheep = sheep_rows(path)
        check(len(sheep) == 1, "the Sheep in the NPC file: %r" % sheep)
        x, z = float(sheep[0][5]), float(sheep[0][6])
        check(0.0 < x < 1.0 and -3.0 < z < -2.0, "the Sheep left its pen: %r" % sheep[0])


run_case(case)
