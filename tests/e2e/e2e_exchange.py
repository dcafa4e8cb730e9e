"""A new player in the flat world turns to creative, takes a Grand Exchange
and Stone from the palette, sets the exchange down on the grass ahead and
right-clicks it: the exchange panel shows beside the bag. The Stone stack goes
into the bag, a right click on it drafts it; the price field's default
"0.010" is deleted with Backspace and "0.07" typed, and POST offers the stack
at that price. The player leaves: the ".ge" file beside the world holds the offer.
Loaded again, the exchange lists the offer (selected, with CANCEL); CANCEL
gives the Stone back, and after leaving the saved bag holds the stack again."""
import glob
import os
import time

from dmharness import check, run_case, Session
from palette import (H, HOTBAR_SLOTS, open_creative_palette, palette_gone, place_ahead_and_use,
                     slot_rows_in_player_file, take_from_palette, top)

B_STONE, B_GRAND_EXCHANGE = 1, 269
STONE_INDEX = 177 + B_STONE  # an offer's index for a block

# The bag screen with the exchange panel beside it (1280 x 720), origin bottom-left.
BX, BY = (1280 - (476 + 560)) / 2.0, (H - 524) / 2.0
SX = BX + 476


def at(x, y):
    """Window pixels (y from the top) of a point of the panel, (x, y) from its lower-left corner."""
    return int(SX + x), int(top(BY + y))


def slot_centre(x, y):
    return int(x + 23), int(top(y + 23))


HOTBAR_IN_BAG = [slot_centre(BX + 10 + 50 * j, BY + 440) for j in range(HOTBAR_SLOTS)]
BAG_FIRST = slot_centre(BX + 10, BY + 200)
POST = at(495, 67)
PRICE_FIELD = at(271, 67)
DETAILS_BUTTON = at(460, 165)
TITLE_BAR = (int(SX) + 4, int(top(BY + 524)) + 2, int(SX) + 40, int(top(BY + 524 - 26)))
TITLE_TEXT = (int(SX + 280 - 84), int(top(BY + 524 - 10)), int(SX + 280 + 84), int(top(BY + 524 - 22)))
# Inside the details button, left of its label.
BUTTON_FACE = (int(SX + 390), int(top(BY + 176)), int(SX + 420), int(top(BY + 154)))


def exchange_shown(im):
    brown = im.share(lambda p: p[0] > p[1] + 8 and p[1] > p[2] + 15 and p[0] < 120, *TITLE_BAR, step=2)
    gold = im.share(lambda p: p[0] > 200 and 170 < p[1] < 235 and p[2] < 110, *TITLE_TEXT, step=1)
    return brown > 0.6 and gold > 0.05


def cancel_shown(im):
    """The details button of a selected open offer: red."""
    return exchange_shown(im) and im.share(lambda p: p[0] > 120 and p[1] < 70 and p[2] < 70, *BUTTON_FACE) > 0.8


def ge_offers(path):
    """The offer lines of a ".ge" file, split into their ten fields."""
    with open(path) as f:
        lines = f.read().split("\n")
    check(lines[0].startswith("GE_OFFERS:"), "the .ge file starts %r" % lines[0])
    n = int(lines[0][len("GE_OFFERS:"):])
    check(any(l.startswith("GE_NEXT_ID:") for l in lines[1 + n:]), "no next id in %r" % lines)
    return [l.split("|") for l in lines[1:1 + n]]


def look_down_and_open(game):
    """In a loaded world: the save kept the look down at the exchange set a
    few blocks ahead; the pointer is captured (a first move turns nothing)
    and the exchange right-clicked."""
    game._xdotool("mousemove_relative", "--", "0", "1")
    game.wait_frames(3)
    game._xdotool("click", "3")


def release(game, win):
    game._xdotool("keyup", "--window", win, "i", "e", "Tab", "Escape")
    game._xdotool("mouseup", "1")
    game._xdotool("mouseup", "3")


def case():
    with Session() as s:
        game = s.start_game("post")
        work = game.workdir
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            for name in ("grand exchange", "stone"):  # hotbar slots 1 and 2
                take_from_palette(game, win, name)
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            place_ahead_and_use(game)
            shown = game.wait_screen(exchange_shown, timeout=20, what="the exchange panel")
            shown.save(os.path.join(s.artifacts, "exchange_panel.ppm"))

            # The Stone from the hotbar into the bag's first slot, then drafted
            # by a right click, priced at 0.07 and posted. The game reads
            # the pointer when its frame handles a click, so each click gets
            # frames drawn before the pointer moves on.
            game.click(win, *HOTBAR_IN_BAG[1])
            game.wait_frames(3)
            game.click(win, *BAG_FIRST)
            game.wait_frames(3)
            game.click(win, *BAG_FIRST, button=3)
            game.wait_frames(3).save(os.path.join(s.artifacts, "drafted.ppm"))
            game.click(win, *PRICE_FIELD)
            game.wait_frames(3)
            game.key(win, *["BackSpace"] * len("0.010"))
            game.type(win, "0.07")
            game.wait_frames(3).save(os.path.join(s.artifacts, "priced.ppm"))
            game.click(win, *POST)
            game.wait_frames(3).save(os.path.join(s.artifacts, "posted.ppm"))
        finally:
            release(game, win)
        game.close_and_check_exit(win, 90)

        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        world = saves[0]
        hotbar, bag = slot_rows_in_player_file(world + ".player")
        check(hotbar[0][0] == B_GRAND_EXCHANGE, "first hotbar slot %r" % (hotbar[0],))
        check(hotbar[1][2] == 0 and bag[0][2] == 0, "the Stone stayed: hotbar %r bag %r" % (hotbar[1], bag[0]))
        offers = ge_offers(world + ".ge")
        check(len(offers) == 1, "offers in the .ge file: %r" % offers)
        o = offers[0]
        check(len(o) == 10, "offer fields %r" % o)
        check(o[1] == "LocalPlayer" and int(o[2]) == STONE_INDEX, "offer %r" % o)
        stack = int(o[3])
        check(stack >= 1 and int(o[4]) == 0 and abs(float(o[5]) - 0.07) < 1e-9 and o[6] == "0" and o[9] == "0",
              "offer %r" % o)

        # Loaded again: the exchange lists the offer, selected, with CANCEL.
        game = s.start_game(workdir=work)
        win = game.wait_window()
        try:
            game.load_first_world(win)
            game.wait_ground_still()
            look_down_and_open(game)
            listed = game.wait_screen(cancel_shown, timeout=20, what="the offer listed with CANCEL")
            listed.save(os.path.join(s.artifacts, "listed.ppm"))
            game.click(win, *DETAILS_BUTTON)
            game.wait_screen(lambda im: exchange_shown(im) and not cancel_shown(im), timeout=20,
                             what="the offer cancelled")
            game.screenshot().save(os.path.join(s.artifacts, "cancelled.ppm"))
        finally:
            release(game, win)
        game.close_and_check_exit(win, 90)

        check("Failed to load" not in game.stderr(), game.stderr())
        hotbar, bag = slot_rows_in_player_file(world + ".player")
        stone = sum(c for b, i, c in bag if b == B_STONE and i == 0)
        check(stone == stack, "the bag holds %d Stone after CANCEL, %d were offered: %r" % (stone, stack, bag))
        check(ge_offers(world + ".ge") == [], "offers left after CANCEL: %r" % ge_offers(world + ".ge"))


run_case(case)
