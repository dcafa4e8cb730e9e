"""The creative palette and the hotbar rows of the player file, as the
cases that use the palette see them (1280 x 720 window)."""
import time

from dmharness import changed, check  # noqa: F401 (the cases take `changed` from here too)

W, H = 1280, 720
HOTBAR_SLOTS, BAG_SLOTS, SKILLS, ACHIEVEMENTS = 9, 36, 15, 44


def top(y_from_bottom):
    """A window row counted from the top, for a row the game counts from the bottom."""
    return H - y_from_bottom


# The palette: the 620 x 536 panel centred on the window; the first entry
# of the list shown is the top-left cell of its 10 x 7 grid.
PAL_L, PAL_B = (W - 620) / 2.0, (H - 536) / 2.0
PALETTE_PANEL = (int(PAL_L) + 8, int(top(PAL_B + 536)) + 8, int(PAL_L + 620) - 8, int(top(PAL_B)) - 8)
FIRST_CELL = (int(PAL_L + 14 + 24), int(top(PAL_B + 120 + 52 * 6 + 24)))
# The palette's own row of the hotbar, first frame's icon.
PAL_FIRST = (int(PAL_L + 82) + 4, int(top(PAL_B + 58)) + 4, int(PAL_L + 122) - 4, int(top(PAL_B + 18)) - 4)


# The palette's plain margins: left of the grid and right of its scroll bar.
PAL_LEFT_MARGIN = (int(PAL_L) + 2, int(top(PAL_B + 440)), int(PAL_L) + 11, int(top(PAL_B + 20)))
PAL_RIGHT_MARGIN = (int(PAL_L + 560), int(top(PAL_B + 440)), int(PAL_L + 614), int(top(PAL_B + 120)))


def panel_dark(p):
    """The panels' slate fill: dark and about grey, never grass or sky."""
    return max(p) < 100 and abs(p[0] - p[1]) < 16 and p[2] + 6 >= p[0]


def covered(im, box):
    return im.share(panel_dark, *box, step=6)


def palette_shown(im):
    x0, y0, x1, y1 = PALETTE_PANEL
    return (covered(im, PAL_LEFT_MARGIN) > 0.85 and covered(im, PAL_RIGHT_MARGIN) > 0.85
            and covered(im, (x0 - 40, y0, x0 - 20, y1)) < 0.2 and covered(im, (x1 + 20, y0, x1 + 40, y1)) < 0.2)


def palette_gone(im):
    return covered(im, PAL_LEFT_MARGIN) < 0.2 and covered(im, PAL_RIGHT_MARGIN) < 0.2


def hotbar_in_player_file(path):
    """The nine (block, item, count) rows of the hotbar in a ".player" file."""
    return slot_rows_in_player_file(path)[0]


def homes_in_player_file(path):
    """{owner: (deed, min, max, return place, guest group, locked)} from the
    home rows of a ".player" file."""
    with open(path) as f:
        lines = f.read().split("\n")
    pos = 22 + SKILLS + ACHIEVEMENTS + 2 * SKILLS + 1
    count = int(lines[pos])
    out = {}
    for k in range(count):
        row = lines[pos + 1 + 8 * k: pos + 9 + 8 * k]
        cells = [tuple(int(v) for v in r.split()) for r in row[1:4]]
        back = tuple(float(v) for v in row[4].split())
        out[row[0]] = (cells[0], cells[1], cells[2], back, row[5], int(row[7]))
    return out


def slot_rows_in_player_file(path):
    """The hotbar's nine and the bag's 36 (block, item, count) rows of a ".player" file."""
    with open(path) as f:
        lines = f.read().split("\n")
    pos = 22 + SKILLS + ACHIEVEMENTS + 2 * SKILLS + 1  # vitals and counters .. vault coins
    check(pos < len(lines), "player file of %d lines" % len(lines))
    homes = int(lines[pos])
    check(0 <= homes <= 64, "player file lists %d homes" % homes)
    pos += 1 + 8 * homes
    rows = [tuple(int(v) for v in lines[pos + i].split()) for i in range(HOTBAR_SLOTS)]
    check(all(len(r) == 3 for r in rows), "hotbar rows %r" % rows)
    check(lines[pos + HOTBAR_SLOTS].strip() == str(BAG_SLOTS), "no bag after the hotbar: %r"
          % lines[pos + HOTBAR_SLOTS])
    pos += HOTBAR_SLOTS + 1
    check(pos + BAG_SLOTS <= len(lines), "player file ends inside the bag")
    bag = [tuple(int(v) for v in lines[pos + i].split()) for i in range(BAG_SLOTS)]
    check(all(len(r) == 3 for r in bag), "bag rows %r" % bag)
    return rows, bag


def open_creative_palette(game, win):
    """In the flat world: Tab to creative, then I; returns the shot of the open palette."""
    game.wait_frames(2)  # whatever was sent before is read first
    game.key(win, "Tab")
    game.wait_frames(2)  # the game is creative before I asks for the palette
    game.key(win, "i")
    return game.wait_screen(palette_shown, timeout=20, what="the creative palette")


def take_from_palette(game, win, name):
    """Into the next hotbar slot: the first entry the typed name finds; the filter is cleared again."""
    game.type(win, name)
    game.wait_frames(2)  # the list is filtered before the click picks its first cell
    game.click(win, *FIRST_CELL)
    game.wait_frames(2)  # the entry is taken before the filter goes
    game.key_repeated(win, "BackSpace", len(name))


def place_ahead_and_use(game):
    """Looks down at the grass a few blocks ahead, sets the held block on it
    with a right click, and right-clicks it again to use it."""
    for dy in ("1", "150"):
        game._xdotool("mousemove_relative", "--", "0", dy)
        time.sleep(0.5)
    game._xdotool("click", "3")
    game.wait_frames(3)  # the block is set before the second click looks for it
    game._xdotool("click", "3")
