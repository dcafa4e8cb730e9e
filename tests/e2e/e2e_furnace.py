"""A new player in the flat world turns to creative, takes a Furnace, Stone
and Coal Ore from the palette and sets the furnace down on the grass ahead.
A right click on it shows the furnace panel beside the bag; Stone goes into
INPUT and Coal Ore into FUEL. Once the Smooth Stone shows in OUTPUT (the
furnaces' clock sped up six times, DM_FURNACE_CLOCK_SCALE) it is taken
out; E on the furnace opens it again, and the player leaves: the player file holds the Smooth Stone, and the
world file holds the furnace with the fuel it has left."""
import glob
import os
import struct

from dmharness import Session, check, read_world_file, run_case
from palette import (H, HOTBAR_SLOTS, changed, open_creative_palette, palette_gone, place_ahead_and_use,
                     slot_rows_in_player_file, take_from_palette, top)

B_STONE, B_COAL_ORE, B_SMOOTH_STONE, B_FURNACE = 1, 30, 68, 198
HEAD_AND_POSITION = 168 + 12

# The bag screen with the furnace panel beside it (1280 x 720): the bag's
# corner and the station panel's left edge, origin bottom-left.
BX, BY = (1280 - (476 + 186)) / 2.0, (H - 524) / 2.0
SX = BX + 476


def centre(x, y):
    """Window pixels (y from the top) of the centre of a 46 x 46 slot at (x, y) from the bottom-left."""
    return int(x + 23), int(top(y + 23))


HOTBAR_IN_BAG = [centre(BX + 10 + 50 * j, BY + 440) for j in range(HOTBAR_SLOTS)]
INPUT, FUEL, OUTPUT = centre(SX + 25, BY + 336.6), centre(SX + 25, BY + 14), centre(SX + 115, BY + 336.6)
# The panel's title bar and its "FURNACE" text, centred in the top 28 rows.
TITLE_BAR = (int(SX) + 4, int(top(BY + 524)) + 2, int(SX) + 40, int(top(BY + 524 - 26)))
TITLE_TEXT = (int(SX + 93 - 42), int(top(BY + 524 - 10)), int(SX + 93 + 42), int(top(BY + 524 - 22)))


def furnace_shown(im):
    brown = im.share(lambda p: p[0] > p[1] + 15 and p[1] >= p[2] and p[0] < 140, *TITLE_BAR, step=2)
    orange = im.share(lambda p: p[0] > 190 and 90 < p[1] < 200 and p[2] < 100, *TITLE_TEXT, step=1)
    return brown > 0.6 and orange > 0.05


def furnaces(path):
    """[(x, y, z, input, fuel, output, progress, fuel left)] of a saved world; slots are (block, count)."""
    version, payload = read_world_file(path)
    check(version == 6, "world file version %d" % version)
    (count,) = struct.unpack_from("<I", payload, HEAD_AND_POSITION)
    pos = HEAD_AND_POSITION + 4
    for _ in range(count):
        _, _, length = struct.unpack_from("<iiI", payload, pos)
        pos += 12 + length
    (chests,) = struct.unpack_from("<I", payload, pos)
    pos += 4 + chests * (12 + 27 * 8)
    (n,) = struct.unpack_from("<I", payload, pos)
    pos += 4
    out = []
    for _ in range(n):
        x, y, z = struct.unpack_from("<iii", payload, pos)
        slots = [struct.unpack_from("<Hi", payload, pos + 12 + 6 * k) for k in range(3)]
        progress, fuel_left = struct.unpack_from("<ff", payload, pos + 30)
        out.append((x, y, z, slots[0], slots[1], slots[2], progress, fuel_left))
        pos += 38
    return out


def case():
    with Session() as s:
        # Six times the furnace clock: the ten seconds of a smelt pass in
        # under two, and the coal's 80 s of fuel (under 12 s left after the
        # smelt) still outlast the rest of the case, a few seconds even where
        # frames come fast: the saved furnace must still burn its first Coal Ore.
        game = s.start_game("furnace", extra_env={"DM_FURNACE_CLOCK_SCALE": "6"})
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            for name in ("furnace", "stone", "coal ore"):  # hotbar slots 1, 2 and 3
                take_from_palette(game, win, name)
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")

            # Down at the grass a few blocks ahead; the furnace goes on it.
            place_ahead_and_use(game)
            shown = game.wait_screen(furnace_shown, timeout=20, what="the furnace panel")
            shown.save(os.path.join(s.artifacts, "furnace_panel.ppm"))

            # Stone into INPUT, Coal Ore into FUEL, by way of the pointer's
            # stack. The game reads the pointer when its frame handles the
            # click, so each click gets frames drawn before the pointer moves on.
            # OUTPUT is empty until the smelt is done, however soon that is.
            filled = game.screenshot()
            for slot, target in ((1, INPUT), (2, FUEL)):
                game.click(win, *HOTBAR_IN_BAG[slot])
                game.wait_frames(3)
                game.click(win, *target)
                game.wait_frames(3)
            # The smelt's ten seconds (more by the clock when frames are slow):
            # the Smooth Stone shows in OUTPUT.
            box = (OUTPUT[0] - 18, OUTPUT[1] - 18, OUTPUT[0] + 18, OUTPUT[1] + 18)
            done = game.wait_screen(lambda im: changed(filled, im, box) > 0.3, timeout=120,
                                    what="the Smooth Stone in OUTPUT")
            done.save(os.path.join(s.artifacts, "smelted.ppm"))
            game.click(win, *OUTPUT)
            game.wait_frames(3)
            game.key(win, "Escape")  # the pointer's Smooth Stone goes into the bag
            game.wait_screen(lambda im: not furnace_shown(im), timeout=20, what="the bag closed")
            # E on the furnace in view opens it as well.
            game.key(win, "e")
            game.wait_screen(furnace_shown, timeout=20, what="the furnace panel opened by E")
            game.key(win, "Escape")
            game.wait_screen(lambda im: not furnace_shown(im), timeout=20, what="the furnace panel closed")
        finally:
            game._xdotool("keyup", "--window", win, "i", "e", "Tab", "Escape")
            game._xdotool("mouseup", "1")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        hotbar, bag = slot_rows_in_player_file(saves[0] + ".player")
        smooth = sum(c for b, i, c in hotbar + bag if b == B_SMOOTH_STONE and i == 0)
        check(smooth >= 1, "no Smooth Stone in the player file: hotbar %r bag %r" % (hotbar, bag))
        check(hotbar[0][0] == B_FURNACE and hotbar[0][2] == 63, "first hotbar slot %r" % (hotbar[0],))
        found = furnaces(saves[0])
        check(len(found) == 1, "furnaces in the world file: %r" % found)
        x, y, z, inp, fuel, out, progress, fuel_left = found[0]
        check(inp[0] == B_STONE and inp[1] >= 1, "furnace input %r" % (inp,))
        check(fuel_left > 0.0 and fuel_left < 80.0, "fuel left %r" % fuel_left)
        check(fuel[0] in (B_COAL_ORE, 0) and (fuel[0] == 0 or fuel[1] == 63), "furnace fuel slot %r" % (fuel,))


run_case(case)
