"""A new player in a new world opens the console: "market" prints the price
table's header and its three lines, "colony" says that no guild exists yet.
After "give stone 5", with the console open (the pointer free), the pointer
over the first hotbar slot shows the tooltip "Stone  [1 coins ea]"."""
import os
import struct

from dmharness import Session, check, run_case
from console_screen import console_shown, history_lengths, last_lines_are, row_lengths, text_pixel
from palette import W, changed, top

HOTBAR_LEFT = (W - 482) / 2.0

# The market rows the console prints, in its order, with their base price
# and starting supply: (label, base, supply).
MARKET_LINES = (
    (("Carrot", 2, 500), ("Mushroom", 3, 200), ("Meat", 4, 300)),
    (("IronSword", 25, 60), ("IronPickaxe", 15, 80), ("Bow", 20, 50), ("Arrow", 1, 500)),
    (("Ruby", 50, 30), ("Sapphire", 50, 30), ("Diamond", 120, 10), ("Comet", 200, 5)),
)
HEADER = "─── Market Prices ─────────────────────────────"
# The tooltip's font: the 8-pixel glyphs at 0.9.
TIP_ADVANCE = 7.2


def hotbar_slot(i, inset=6):
    x = int(HOTBAR_LEFT + 54 * i)
    return (x + inset, top(62) + inset, x + 50 - inset, top(12) - inset)


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def prices_after(steps, base, supply):
    """The market's price of a row after that many 30-s steps without
    purchases, in the game's single-precision arithmetic."""
    b, s, d, p = f32(base), f32(supply), f32(supply), f32(base)
    for _ in range(steps):
        s = min(f32(200.0 * b), f32(s + f32(2.0 * b)))
        d = f32(d + f32(f32(0.1) * f32(f32(1.5 * b) - d)))
        p = f32(f32(b * d) / max(s, 1.0))
        p = min(max(p, f32(f32(0.1) * b)), f32(10.0 * b))
    return p


def market_answers(steps):
    lines = [HEADER]
    for row in MARKET_LINES:
        lines.append("  " + "  ".join("%s: %.1fg" % (label, prices_after(steps, base, supply))
                                      for label, base, supply in row))
    return lines


# The market steps every 30 s of play; the case cannot know how many steps
# ran before the line was typed, so any count of steps is right.
# The header's rule is drawn as the font's "-", a cell a line: the header
# fits one row, though it is wider than a row in bytes.
MARKET_CANDIDATES = {tuple(row_lengths(*market_answers(n))) for n in range(0, 60)}


def market_shown(im):
    got = history_lengths(im)
    return any(tuple(got[-len(c):]) == c for c in MARKET_CANDIDATES)


def tooltip_cells(im, mouse_x, mouse_y):
    """How many glyph cells the tooltip's text spans, measured from where the
    tooltip starts (14 pixels right of the pointer, its text row 15..22
    pixels below it), as the console's lines are measured; 0 for none."""
    x0 = mouse_x + 14
    lit = [x for x in range(x0 - 2, x0 + 148)
           if any(text_pixel(im.pixel(x, y)) for y in range(mouse_y + 14, mouse_y + 23))]
    if not lit or min(lit) > x0 + 3:
        return 0
    return int((max(lit) - x0) / TIP_ADVANCE) + 1


def case():
    with Session() as s:
        game = s.start_game("economy")
        win = game.wait_window()
        empty = game.new_world(win, name="Economy")

        game.key(win, "slash")
        game.wait_screen(console_shown, timeout=20, what="the console")
        game.type(win, "market")
        game.key(win, "Return")
        prices = game.wait_screen(market_shown, timeout=30, what="the market's three price lines")
        prices.save(os.path.join(s.artifacts, "market.ppm"))

        game.type(win, "colony")
        game.key(win, "Return")
        game.wait_screen(last_lines_are("> colony", "No guilds exist yet."), timeout=20,
                         what="the console's answer to colony")

        game.type(win, "give stone 5")
        game.key(win, "Return")
        game.wait_screen(lambda im: changed(empty, im, hotbar_slot(0)) > 0.3, timeout=20,
                         what="Stone in the first hotbar slot")
        game.wait_screen(last_lines_are("> give stone 5", "Given 5 x Stone"), timeout=20,
                         what="the console's answer to give")

        x0, y0, x1, y1 = hotbar_slot(0, inset=0)
        mx, my = (x0 + x1) // 2, (y0 + y1) // 2
        game._xdotool("mousemove", "--window", win, mx, my)
        want = len("Stone  [1 coins ea]")
        tip = game.wait_screen(lambda im: tooltip_cells(im, mx, my) == want, timeout=30,
                               what="the tooltip 'Stone  [1 coins ea]'")
        tip.save(os.path.join(s.artifacts, "tooltip.ppm"))
        check(history_lengths(tip)[-1] == len("Given 5 x Stone"), "the console lost its last line")

        game.key(win, "Escape")
        game.close_and_check_exit(win, 90)


run_case(case)
