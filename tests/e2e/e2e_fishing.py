"""A new player in a generated world turns to creative, takes the FISHING ROD
from the palette's items, stands over a lake found in the saved world and
looks down at it. A right press casts; after the wait the notice
"Fish on the line! Right-click to reel in!" shows at the top of the notice
band (its box is as wide as that text). A second right press reels the fish
in. After quitting, the saved bag holds a fish, FISHING experience has
risen from nothing, and the player file counts one fish caught and "The
Fisher" unlocked."""
import glob
import os
import struct
import time

from dmharness import (WORLD_PLAYER_AT, Session, check, look_straight_down, parse_chunks_and_chests,
                       read_world_file, run_case, show_save, world_settings)
from console_screen import CON_HISTORY, console_shown, last_lines_are
from palette import (H, W, changed, covered, hotbar_in_player_file, open_creative_palette, palette_gone,
                     take_from_palette, top)

SEED = 20261212
B_AIR, B_WATER = 0, 4
FISHING = 11
RAW_FISH, LAST_FISH = 135, 148
IT_FISHING_ROD = 130
# Player file tokens: four vitals, the total level, six counters (kills, fish
# caught, ...), four lifetime stats, seven ores, then {xp, level} per skill
# and the achievements in their order ("The Fisher" is the fifth).
FISH_CAUGHT_TOKEN = 4 + 1 + 1
THE_FISHER_TOKEN = 4 + 1 + 6 + 4 + 7 + 2 * 15 + 4

# The palette's ITEMS tab, in window pixels.
PAL_L, PAL_B = (W - 620) / 2.0, (H - 536) / 2.0
ITEMS_TAB = (int(PAL_L + 312 + 40), int(top(PAL_B + 488 + 11)))
HOTBAR_LEFT = (W - 482) / 2.0
FIRST_SLOT = (int(HOTBAR_LEFT) + 6, top(62) + 6, int(HOTBAR_LEFT) + 44, top(12) - 6)

# The notices: the newest box, 26 high, stands at 0.72 of the height, 8
# pixels a character plus 20 wide and centred; a 2-pixel stripe of the
# notice's colour tops it and its dark fill lies under the stripe.
NOTICE_BOTTOM = 0.72 * H
STRIPE_ROW = int(round(top(NOTICE_BOTTOM + 25)))
FILL_ROW = int(round(top(NOTICE_BOTTOM + 20)))   # above the text
BITE_TEXT = "Fish on the line! Right-click to reel in!"
CAST_TEXT = "Bobber cast! Waiting for a bite..."


def bobber_blue(p):
    # The fishing notices' colour (0.2, 0.6, 1.0).
    return p[2] > 200 and 110 < p[1] < 190 and p[0] < 100


def box_fill(p):
    return max(p) < 80


def newest_box(im):
    """(left, width) of the dark fill run through the middle of the newest
    notice's row, or None where the middle is not dark."""
    mid = W // 2
    if not box_fill(im.pixel(mid, FILL_ROW)):
        return None
    left, right = mid, mid
    while left > 0 and box_fill(im.pixel(left - 1, FILL_ROW)):
        left -= 1
    while right < W - 1 and box_fill(im.pixel(right + 1, FILL_ROW)):
        right += 1
    return left, right - left + 1


def notice_is(text):
    """The newest notice is as wide as `text` and striped in the fishing blue."""
    want = 8 * len(text) + 20

    def test(im):
        box = newest_box(im)
        if box is None or abs(box[1] - want) > 3:
            return False
        left, width = box
        xs = range(left + 3, left + width - 3)
        return sum(1 for x in xs if bobber_blue(im.pixel(x, STRIPE_ROW))) > 0.9 * len(xs)
    return test


def any_other_notice(text):
    want = 8 * len(text) + 20

    def test(im):
        box = newest_box(im)
        return box is not None and abs(box[1] - want) > 3
    return test


def console(game, win, line, answer):
    """Opens the console, enters the line and waits for the answer."""
    game.key(win, "slash")
    game.wait_screen(console_shown, timeout=20, what="the console")
    command(game, win, line, answer, shown="/" + line)  # the opening slash stays on the first line


def command(game, win, line, answer, shown=None):
    game.type(win, line)
    game.key(win, "Return")
    return game.wait_screen(last_lines_are("> " + (shown or line), answer), timeout=30,
                            what="the answer to " + line)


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


def case():
    # The game's own settings: the open water it fishes in may lie beyond the
    # cheap start's four chunks, and only chunks generated around the player are saved.
    with Session(graphics_preset=None) as s:
        # Three times the line's clock: the bite comes 1 to 2.7 s of game
        # time after the cast, and the fish stays on for 2.7 s, tens of
        # frames for a right click where frames are slow.
        game = s.start_game("fishing", extra_env={"DM_FISHING_CLOCK_SCALE": "3"})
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
            take_from_palette(game, win, "fishing")
            game.key(win, "Escape")
            held = game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            check(changed(before, held, FIRST_SLOT) > 0.2, "the first hotbar slot did not change")

            # Where the lake is: the saved world's chunks around the player.
            # Creative flies, so the player hovers over it.
            console(game, win, "save", "Saved to saves/Fishing.vxl")
            x, y, z = find_lake(os.path.join(saves, "Fishing.vxl"))
            to = (x + 0.5, y + 3, z + 0.5)
            command(game, win, "tp %.1f %d %.1f" % to, "Teleported to %.1f / %.1f / %.1f" % to)
            close_console(game, win)
            # Onto the water under the player. A new player looks 20 degrees
            # down, and the picker, the palette and the console hold the view
            # while they are open: it is below level still.
            look_straight_down(game, from_pitch=0)
            game.wait_frames(3).save(os.path.join(s.artifacts, "aimed.ppm"))  # turned before the cast

            game._xdotool("click", "3")
            cast = game.wait_screen(notice_is(CAST_TEXT), timeout=30, what="the cast notice")
            cast.save(os.path.join(s.artifacts, "cast.ppm"))
            # The bite comes 3 to 8 seconds of the line's clock after the cast.
            bite = game.wait_screen(notice_is(BITE_TEXT), timeout=90, what="the bite notice")
            bite.save(os.path.join(s.artifacts, "bite.ppm"))
            game._xdotool("click", "3")
            caught = game.wait_screen(any_other_notice(BITE_TEXT), timeout=30, what="the catch notice")
            caught.save(os.path.join(s.artifacts, "caught.ppm"))
        finally:
            game._xdotool("keyup", "--window", win, "slash", "Return", "Escape", "Tab", "i")
            game._xdotool("mouseup", "1")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        paths = glob.glob(os.path.join(saves, "*.vxl"))
        check(len(paths) == 1, "saves: %r" % paths)
        hotbar = hotbar_in_player_file(paths[0] + ".player")
        check(hotbar[0][1] == IT_FISHING_ROD, "the first hotbar slot holds %r, not the rod" % (hotbar[0],))
        rows = [r.split() for r in show_save(paths[0]) if r]
        fish = [r for r in rows if r[0] == "bag" and RAW_FISH <= int(r[2]) <= LAST_FISH]
        check(len(fish) == 1 and fish[0][3] == "1", "fish in the saved bag: %r" % rows)
        xp = {int(r[1]): float(r[2]) for r in rows if r[0] == "xp"}
        check(xp.get(FISHING, 0.0) > 0.0, "FISHING experience after the catch: %r" % xp)
        with open(paths[0] + ".player") as f:
            tokens = f.read().split()
        check(tokens[FISH_CAUGHT_TOKEN] == "1", "fish caught in the player file: %s" % tokens[FISH_CAUGHT_TOKEN])
        check(tokens[THE_FISHER_TOKEN] == "1", "\"The Fisher\" in the player file: %s" % tokens[THE_FISHER_TOKEN])


run_case(case)
