"""A player in a new flat world turns to creative, finds the Sheep Egg in the
palette by typing its name, takes a stack and uses one on the grass in
front: a Sheep is born (its name is traced in game.log), no egg block is
placed, and after leaving, the player file holds one egg fewer."""
import glob
import os
import time

from dmharness import Session, check, run_case, wait_until

W, H = 1280, 720
B_SHEEP_EGG = 248
HOTBAR_SLOTS, BAG_SLOTS, SKILLS, ACHIEVEMENTS = 9, 36, 15, 44


def top(y_from_bottom):
    return H - y_from_bottom


# The palette: the 620 x 490 panel centred on the window; the first entry of
# the filtered list is the top-left cell of its grid.
PAL_L, PAL_B = (W - 620) / 2.0, (H - 490) / 2.0
PALETTE_PANEL = (int(PAL_L) + 8, int(top(PAL_B + 490)) + 8, int(PAL_L + 620) - 8, int(top(PAL_B)) - 8)
FIRST_CELL = (int(PAL_L + 14 + 24), int(top(PAL_B + 120 + 52 * 6 + 24)))
PAL_LEFT_MARGIN = (int(PAL_L) + 2, int(top(PAL_B + 440)), int(PAL_L) + 11, int(top(PAL_B + 20)))
PAL_RIGHT_MARGIN = (int(PAL_L + 560), int(top(PAL_B + 440)), int(PAL_L + 614), int(top(PAL_B + 120)))
PAL_FIRST = (int(PAL_L + 82) + 4, int(top(PAL_B + 58)) + 4, int(PAL_L + 122) - 4, int(top(PAL_B + 18)) - 4)


def panel_dark(p):
    return max(p) < 100 and abs(p[0] - p[1]) < 16 and p[2] + 6 >= p[0]


def covered(im, box):
    return im.share(panel_dark, *box, step=6)


def palette_shown(im):
    x0, y0, x1, y1 = PALETTE_PANEL
    return (covered(im, PAL_LEFT_MARGIN) > 0.85 and covered(im, PAL_RIGHT_MARGIN) > 0.85
            and covered(im, (x0 - 40, y0, x0 - 20, y1)) < 0.2 and covered(im, (x1 + 20, y0, x1 + 40, y1)) < 0.2)


def palette_gone(im):
    return covered(im, PAL_LEFT_MARGIN) < 0.2 and covered(im, PAL_RIGHT_MARGIN) < 0.2


def changed(a, b, box):
    pa, pb = a.region(*box, step=2), b.region(*box, step=2)
    return sum(1 for p, q in zip(pa, pb) if max(abs(u - v) for u, v in zip(p, q)) > 24) / float(len(pa))


def hotbar_in_player_file(path):
    """The nine (block, item, count) rows of the hotbar in a ".player" file."""
    with open(path) as f:
        lines = f.read().split("\n")
    pos = 22 + SKILLS + ACHIEVEMENTS + 2 * SKILLS + 1
    check(pos < len(lines), "player file of %d lines" % len(lines))
    homes = int(lines[pos])
    check(0 <= homes <= 64, "player file lists %d homes" % homes)
    pos += 1 + 8 * homes
    return [tuple(int(v) for v in lines[pos + i].split()) for i in range(HOTBAR_SLOTS)]


def sheep_traced(game):
    log = game.path("game.log")
    if not os.path.exists(log):
        return False
    with open(log) as f:
        return "makeNpcName: speciesName=Sheep" in f.read()


def case():
    with Session() as s:
        game = s.start_game("egg")
        win = game.wait_window()
        try:
            game.flat_world(win)
            time.sleep(1.0)
            game.key(win, "Tab")
            time.sleep(0.5)
            game.key(win, "i")
            open_palette = game.wait_screen(palette_shown, timeout=20, what="the creative palette")
            game.type(win, "sheep egg")
            time.sleep(0.5)
            game.click(win, *FIRST_CELL)
            game.wait_screen(lambda im: changed(open_palette, im, PAL_FIRST) > 0.3, timeout=20,
                             what="the Sheep Egg in the palette's hotbar row")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            check(not sheep_traced(game), "a sheep before the egg was used")

            # The first motion after capture only records where the pointer is.
            for dy in ("1", "300"):
                game._xdotool("mousemove_relative", "--", "0", dy)
                time.sleep(0.5)
            game._xdotool("click", "3")
            wait_until(lambda: sheep_traced(game), 20, what="a Sheep named in game.log")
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
