"""A new player in the flat world turns to creative, takes a Shop Chest from
the palette and sets it down on the grass ahead. A right click on it shows
the shop screen beside the bag; the player who set the chest down owns it,
so the screen is the owner's: every empty row reads "- empty slot -".
Escape closes the screen. Saved from the pause menu, the world's ".shops"
file lists the one shop, named after its cell, with the player's wallet
address as its owner, open."""
import os
import re

from dmharness import Session, check, run_case
from palette import (H, open_creative_palette, palette_gone, place_ahead_and_use, take_from_palette,
                     top)

# The bag screen with the 420-wide shop panel beside it (1280 x 720), origin
# bottom-left: the bag's corner and the shop panel's left edge.
BX, BY = (1280 - (476 + 420)) / 2.0, (H - 524) / 2.0
SX = BX + 476
# The panel's title bar, left of its centred title, and the title itself.
TITLE_BAR = (int(SX) + 4, int(top(BY + 524)) + 4, int(SX) + 120, int(top(BY + 524 - 24)))
TITLE_TEXT = (int(SX + 210 - 24), int(top(BY + 524 - 6)), int(SX + 210 + 24), int(top(BY + 524 - 22)))
# The owner's "- empty slot -" in the first row (grey text from x 150, over
# the hint on listing goods).
EMPTY_SLOT_TEXT = (int(SX + 150), int(top(BY + 472)), int(SX + 260), int(top(BY + 462)))


def gold(p):
    return p[0] > 190 and p[1] > 150 and p[2] < 110


def shop_shown(im):
    brown = im.share(lambda p: p[0] > p[2] + 12 and p[0] >= p[1] and max(p) < 150, *TITLE_BAR, step=2)
    title = im.share(gold, *TITLE_TEXT, step=1)
    return brown > 0.6 and title > 0.05


def grey_text(p):
    return 95 < p[0] < 165 and abs(p[0] - p[1]) < 10 and abs(p[1] - p[2]) < 10


def owner_view(im):
    return shop_shown(im) and im.share(grey_text, *EMPTY_SLOT_TEXT, step=1) > 0.03


def shops_file(path):
    """The (x, y, z, name, owner, open) rows of a ".shops" file."""
    with open(path) as f:
        lines = f.read().split("\n")
    m = re.fullmatch(r"SHOPS:(\d+)", lines[0])
    check(m is not None, "shops file header %r" % lines[0])
    rows = []
    for i in range(int(m.group(1))):
        pos, name, owner, is_open = lines[1 + 2 * i].split("|")
        x, y, z = (int(v) for v in pos.split(","))
        check(len(lines[2 + 2 * i].split(" ")) == 27, "a slots line of 27 entries")
        rows.append((x, y, z, name, owner, is_open))
    return rows


def case():
    with Session() as s:
        game = s.start_game("shopchest")
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            take_from_palette(game, win, "shop chest")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")

            # Down at the grass a few blocks ahead; the shop chest goes on it,
            # and a second right click opens it.
            place_ahead_and_use(game)
            shown = game.wait_screen(owner_view, timeout=20, what="the owner's shop screen")
            shown.save(os.path.join(s.artifacts, "shop_screen.ppm"))

            game.key(win, "Escape")
            game.wait_screen(lambda im: not shop_shown(im), timeout=20, what="the shop screen closed")
            path = game.save_from_pause_menu(win)
        finally:
            game._xdotool("keyup", "--window", win, "Escape")
            game._xdotool("mouseup", "1")
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)
        shops = shops_file(path + ".shops")
        check(len(shops) == 1, "shops saved: %r" % shops)
        x, y, z, name, owner, is_open = shops[0]
        check(name == "Shop-%d_%d" % (x, z), "the shop's name %r at %r" % (name, (x, y, z)))
        check(re.fullmatch(r"1[0-9a-f]{31}", owner) is not None, "the owner is the player's address: %r" % owner)
        check(is_open == "1", "the shop is open")


if __name__ == "__main__":
    run_case(case)
