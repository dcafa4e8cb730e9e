"""A player in a new flat world sees the hotbar at the bottom centre, opens
the bag with T and closes it with T, then with Escape. With Tab the player
turns to creative, opens the palette with I and clicks Stone: Stone shows in
the palette's hotbar row and in the first hotbar slot, and after closing the
palette with Escape and leaving, the player file keeps Stone in that slot."""
import glob
import os

from dmharness import Session, check, run_case
from palette import (FIRST_CELL, HOTBAR_SLOTS, PAL_FIRST, H, W, changed, covered, hotbar_in_player_file,
                     palette_gone, palette_shown, panel_dark, top)

B_STONE = 1

# The hotbar: nine 50 x 50 slots 54 apart, centred, 12 above the bottom edge.
HOTBAR_LEFT = (W - 482) / 2.0


def hotbar_slot(i, inset=6):
    x = int(HOTBAR_LEFT + 54 * i)
    return (x + inset, top(62) + inset, x + 50 - inset, top(12) - inset)


# The bag screen: the 466 x 524 panel centred on the window.
BAG_X, BAG_Y = (W - 466) / 2.0, (H - 524) / 2.0
BAG_PANEL = (int(BAG_X) + 8, int(top(BAG_Y + 524)) + 8, int(BAG_X + 466) - 8, int(top(BAG_Y)) - 8)
STONE_CELL = FIRST_CELL  # Stone is the palette's first entry


def greenish(p):
    return p[1] > p[0] + 10 and p[1] > p[2] + 10


def hotbar_shown(im):
    """Every slot is slate where grass lies on either side of the bar."""
    slots_ok = all(im.share(panel_dark, *hotbar_slot(i), step=4) > 0.9 for i in range(1, HOTBAR_SLOTS))
    row = (top(62), top(12))
    sides = im.share(greenish, 300, row[0], 380, row[1]) > 0.8 and im.share(greenish, 900, row[0], 980, row[1]) > 0.8
    return slots_ok and sides


def bag_shown(im):
    x0, y0, x1, y1 = BAG_PANEL
    # Inside the panel slate; a band just left and right of it still the world.
    return (covered(im, BAG_PANEL) > 0.85 and covered(im, (x0 - 40, y0, x0 - 20, y1)) < 0.2
            and covered(im, (x1 + 20, y0, x1 + 40, y1)) < 0.2)


def bag_gone(im):
    return covered(im, BAG_PANEL) < 0.2


def case():
    with Session() as s:
        game = s.start_game("items")
        win = game.wait_window()
        try:
            game.flat_world(win)
            empty_bar = game.wait_screen(hotbar_shown, timeout=20, what="the hotbar at the bottom centre")

            # The bag: T opens it where its layout puts it; T and Escape close it.
            game.key(win, "t")
            game.wait_screen(bag_shown, timeout=20, what="the bag screen")
            game.key(win, "t")
            game.wait_screen(bag_gone, timeout=20, what="the bag closed by T")
            game.key(win, "t")
            game.wait_screen(bag_shown, timeout=20, what="the bag screen again")
            game.key(win, "Escape")
            game.wait_screen(lambda im: bag_gone(im) and hotbar_shown(im), timeout=20,
                             what="the bag closed by Escape")

            # Creative: Tab, then I opens the palette (keys act in the order
            # pressed, so I sees creative); Stone goes to the hotbar.
            game.key(win, "Tab", "i")
            open_palette = game.wait_screen(palette_shown, timeout=20, what="the creative palette")
            game.click(win, *STONE_CELL)
            stone = game.wait_screen(lambda im: changed(open_palette, im, PAL_FIRST) > 0.3, timeout=20,
                                     what="Stone in the palette's hotbar row")
            stone.save(os.path.join(s.artifacts, "palette_stone.ppm"))
            game.key(win, "Escape")  # I would type into the palette's search field
            closed = game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            check(changed(empty_bar, closed, hotbar_slot(0)) > 0.3, "the first hotbar slot did not change")
            check(max(changed(empty_bar, closed, hotbar_slot(i)) for i in range(1, HOTBAR_SLOTS)) < 0.05,
                  "another hotbar slot changed")
        finally:
            game._xdotool("keyup", "--window", win, "t", "i", "Tab", "Escape")
            game._xdotool("mouseup", "1")

        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        rows = hotbar_in_player_file(saves[0] + ".player")
        block, item, count = rows[0]
        check(block == B_STONE and item == 0 and count > 0, "first hotbar slot holds %r" % (rows[0],))
        check(all(r == (0, 0, 0) for r in rows[1:]), "other hotbar slots hold %r" % rows[1:])


run_case(case)
