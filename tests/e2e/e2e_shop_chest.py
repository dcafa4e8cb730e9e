"""A new player in the flat world turns to creative, takes a Shop Chest from
the palette and sets it down on the grass ahead. A right click on it shows
the shop screen beside the bag; nobody owns this chest, so it is a customer's
view of an empty shop, and a click on its first row answers "Out of stock.".
Escape closes the screen."""
import os

from dmharness import Session, check, run_case
from palette import (H, changed, open_creative_palette, palette_gone, place_ahead_and_use, take_from_palette,
                     top)

# The bag screen with the 420-wide shop panel beside it (1280 x 720), origin
# bottom-left: the bag's corner and the shop panel's left edge.
BX, BY = (1280 - (476 + 420)) / 2.0, (H - 524) / 2.0
SX = BX + 476
# The panel's title bar, left of its centred title, and the title itself.
TITLE_BAR = (int(SX) + 4, int(top(BY + 524)) + 4, int(SX) + 120, int(top(BY + 524 - 24)))
TITLE_TEXT = (int(SX + 210 - 24), int(top(BY + 524 - 6)), int(SX + 210 + 24), int(top(BY + 524 - 22)))
# The first stock row (the top one of the list, y 488 down to about 439).
FIRST_ROW = (int(SX + 200), int(top(BY + 465)))
# The message line: centred on the panel at y 472 ... 488.
MESSAGE = (int(SX + 210 - 50), int(top(BY + 486)), int(SX + 210 + 50), int(top(BY + 474)))


def gold(p):
    return p[0] > 190 and p[1] > 150 and p[2] < 110


def shop_shown(im):
    brown = im.share(lambda p: p[0] > p[2] + 12 and p[0] >= p[1] and max(p) < 150, *TITLE_BAR, step=2)
    title = im.share(gold, *TITLE_TEXT, step=1)
    return brown > 0.6 and title > 0.05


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
            shown = game.wait_screen(shop_shown, timeout=20, what="the shop screen")
            shown.save(os.path.join(s.artifacts, "shop_screen.ppm"))
            check(shown.share(gold, *MESSAGE, step=1) < 0.02, "a message before any click")

            game.click(win, *FIRST_ROW)
            answered = game.wait_screen(lambda im: im.share(gold, *MESSAGE, step=1) > 0.05 and
                                        changed(shown, im, MESSAGE) > 0.1, timeout=20,
                                        what='"Out of stock." on the shop screen')
            answered.save(os.path.join(s.artifacts, "out_of_stock.ppm"))

            game.key(win, "Escape")
            game.wait_screen(lambda im: not shop_shown(im), timeout=20, what="the shop screen closed")
        finally:
            game._xdotool("keyup", "--window", win, "Escape")
            game._xdotool("mouseup", "1")
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
