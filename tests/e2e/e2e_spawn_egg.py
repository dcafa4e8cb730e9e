"""A player in a new flat world turns to creative, finds the Sheep Egg in the
palette by typing its name, takes a stack and uses one on the grass in
front: the egg is used up (a Sheep was let in: the console's save right
after holds 63 eggs), no egg block is placed, and after leaving, the player
file holds one egg fewer."""
import glob
import os
import time

from dmharness import Session, check, run_case
from palette import FIRST_CELL, PAL_FIRST, changed, hotbar_in_player_file, open_creative_palette, palette_gone

B_SHEEP_EGG = 248


def case():
    with Session() as s:
        game = s.start_game("egg")
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_palette = open_creative_palette(game, win)
            game.type(win, "sheep egg")
            time.sleep(0.5)
            game.click(win, *FIRST_CELL)
            game.wait_screen(lambda im: changed(open_palette, im, PAL_FIRST) > 0.3, timeout=20,
                             what="the Sheep Egg in the palette's hotbar row")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            # The first motion after capture only records where the pointer is.
            for dy in ("1", "300"):
                game._xdotool("mousemove_relative", "--", "0", dy)
                time.sleep(0.5)
            game._xdotool("click", "3")
            # The click comes before the console's keys: the save holds its egg.
            save = game.save_by_console(win)
            rows = hotbar_in_player_file(save + ".player")
            check(tuple(rows[0]) == (B_SHEEP_EGG, 0, 63), "after the click the first hotbar slot holds %r" % (rows[0],))
        finally:
            game._xdotool("keyup", "--window", win, "i", "Tab", "Escape")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        rows = hotbar_in_player_file(saves[0] + ".player")
        block, item, count = rows[0]
        check(block == B_SHEEP_EGG and item == 0, "first hotbar slot holds %r" % (rows[0],))
        check(count == 63, "the stack holds %d eggs, not one fewer than 64" % count)


run_case(case)
