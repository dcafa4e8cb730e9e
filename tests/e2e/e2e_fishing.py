"""A new player in a generated world turns to creative, takes the FISHING ROD
from the palette's items, stands over a lake found in the saved world and
looks straight down at it. A right press casts; after the wait the notice
"Fish on the line! Right-click to reel in!" shows at the top of the notice
band (its box is as wide as that text). A second right press reels the fish
in. After quitting, the saved bag holds a fish and FISHING experience has
risen from nothing."""
import glob
import os
import struct
import time

from dmharness import (WORLD_PLAYER_AT, Session, check, parse_chunks_and_chests, read_world_file, run_case,
                       show_save, world_settings)
from palette import FIRST_CELL, H, W, changed, covered, open_creative_palette, palette_gone, top

SEED = 20261212
B_AIR, B_WATER = 0, 4
FISHING = 11
RAW_FISH, LAST_FISH = 135, 148
IT_FISHING_ROD = 130

# The palette's ITEMS tab, in window pixels.
PAL_L, PAL_B = (W - 620) / 2.0, (H - 536) / 2.0
ITEMS_TAB = (int(PAL_L + 312 + 40), int(top(PAL_B + 488 + 11)))
HOTBAR_LEFT = (W - 482) / 2.0
FIRST_SLOT = (int(HOTBAR_LEFT) + 6, top(62) + 6, int(HOTBAR_LEFT) + 44, top(12) - 6)

# The notices: the newest box's 2-pixel colour stripe lies 24 above its
# bottom at 0.72 of the height, and the box is 8 pixels a character plus 20.
STRIPE_ROW = int(round(top(0.72 * H + 25)))
BITE_TEXT = "Fish on the line! Right-click to reel in!"
CAST_TEXT = "Bobber cast! Waiting for a bite..."

CON_X0, CON_Y0 = (W - 600) // 2, (H - 300) // 2
CON_HISTORY = (CON_X0 + 4, top(CON_Y0 + 276), CON_X0 + 596, top(CON_Y0 + 22))


def bobber_blue(p):
    # The fishing notices' colour (0.2, 0.6, 1.0).
    return p[2] > 200 and 110 < p[1] < 190 and p[0] < 100


def stripe_width(im):
    """Width of the bobber-blue stripe on the newest notice's row (0: none)."""
    best = 0
    for y in (STRIPE_ROW - 1, STRIPE_ROW, STRIPE_ROW + 1):
        xs = [x for x in range(0, W) if bobber_blue(im.pixel(x, y))]
        if xs:
            best = max(best, xs[-1] - xs[0] + 1)
    return best


def notice_is(text):
    want = 8 * len(text) + 20
    return lambda im: abs(stripe_width(im) - want) <= 3


def console(game, win, line):
    game.key(win, "slash")
    game.wait_screen(lambda im: covered(im, CON_HISTORY) > 0.6, timeout=20, what="the console")
    game.type(win, line)
    game.key(win, "Return")


def close_console(game, win):
    game.key(win, "Escape")
    game.wait_screen(lambda im: covered(im, CON_HISTORY) < 0.3, timeout=20, what="the console closed")


def find_lake(path):
    """The water column nearest the saved player whose surface and the 5 x 5
    around it are open water at the water level, at least 3 deep: (x, y, z)
    of its surface cell."""
    _, payload = read_world_file(path)
    px, _, pz = struct.unpack_from("<3f", payload, WORLD_PLAYER_AT)
    level = world_settings(path)["waterLevel"]
    chunks, _ = parse_chunks_and_chests(payload)

    def cell(x, y, z):
        cells = chunks.get((x // 16, z // 16))
        return None if cells is None else cells[((x % 16) * 256 + y) * 16 + (z % 16)]

    best = None
    for (cx, cz) in chunks:
        for lx in range(16):
            for lz in range(16):
                x, z = cx * 16 + lx, cz * 16 + lz
                d2 = (x + 0.5 - px) ** 2 + (z + 0.5 - pz) ** 2
                if best is not None and d2 >= best[0]:
                    continue
                if cell(x, level, z) != B_WATER or cell(x, level + 1, z) != B_AIR:
                    continue
                if any(cell(x + i, level, z + j) != B_WATER or cell(x + i, level + 1, z + j) != B_AIR
                       for i in range(-2, 3) for j in range(-2, 3)):
                    continue
                if cell(x, level - 2, z) != B_WATER:
                    continue
                best = (d2, (x, level, z))
    check(best is not None, "no open water in the saved chunks around (%.0f, %.0f)" % (px, pz))
    return best[1]


def look_straight_down(game):
    # The first motion after capture only records where the pointer is; the
    # pitch stops short of straight down however far the mouse goes.
    for dy in ("1", "800", "800", "800"):
        game._xdotool("mousemove_relative", "--", "0", dy)
        time.sleep(0.3)


def case():
    with Session() as s:
        game = s.start_game("fishing")
        win = game.wait_window()
        saves = game.path("saves")
        try:
            game.new_world(win, name="Fishing", seed=SEED, what="the world in play")
            game.wait_view_settled(timeout=120)

            # The rod from the creative palette's items, into the first slot.
            before = game.screenshot()
            open_creative_palette(game, win)
            game.click(win, *ITEMS_TAB)
            time.sleep(0.5)
            game.type(win, "fishing")
            time.sleep(0.5)
            game.click(win, *FIRST_CELL)
            time.sleep(0.5)
            game.key(win, "Escape")
            held = game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            check(changed(before, held, FIRST_SLOT) > 0.2, "the first hotbar slot did not change")

            # Where the lake is: the saved world's chunks around the player.
            console(game, win, "save")
            game.wait_screen(lambda im: len(glob.glob(os.path.join(saves, "*.vxl"))) == 1, timeout=60,
                             what="the world file")
            time.sleep(1.0)
            x, y, z = find_lake(glob.glob(os.path.join(saves, "*.vxl"))[0])
            game.type(win, "tp %.1f %d %.1f" % (x + 0.5, y + 3, z + 0.5))
            game.key(win, "Return")
            close_console(game, win)
            look_straight_down(game)
            time.sleep(2.0)

            game._xdotool("click", "3")
            cast = game.wait_screen(notice_is(CAST_TEXT), timeout=30, what="the cast notice")
            cast.save(os.path.join(s.artifacts, "cast.ppm"))
            # The bite comes 3 to 8 seconds after the cast.
            bite = game.wait_screen(notice_is(BITE_TEXT), timeout=90, what="the bite notice")
            bite.save(os.path.join(s.artifacts, "bite.ppm"))
            game._xdotool("click", "3")
            caught = game.wait_screen(lambda im: not notice_is(BITE_TEXT)(im) and stripe_width(im) > 0,
                                      timeout=30, what="the catch notice")
            caught.save(os.path.join(s.artifacts, "caught.ppm"))
        finally:
            game._xdotool("keyup", "--window", win, "slash", "Return", "Escape", "Tab", "i")
            game._xdotool("mouseup", "1")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        paths = glob.glob(os.path.join(saves, "*.vxl"))
        check(len(paths) == 1, "saves: %r" % paths)
        rows = [r.split() for r in show_save(paths[0]) if r]
        fish = [r for r in rows if r[0] == "bag" and RAW_FISH <= int(r[2]) <= LAST_FISH]
        check(len(fish) == 1 and fish[0][3] == "1", "fish in the saved bag: %r" % rows)
        xp = {int(r[1]): float(r[2]) for r in rows if r[0] == "xp"}
        check(xp.get(FISHING, 0.0) > 0.0, "FISHING experience after the catch: %r" % xp)


run_case(case)
