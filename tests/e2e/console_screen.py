"""The console panel as the cases read it: the history lines have no way to
be read back, so their lengths tell the answers apart."""
from dmharness import file_stamp, wait_until
from palette import H, W, covered, top

# The console: a 600 x 300 panel in the middle; history lines from the top,
# 16 pixels apart, 8-pixel glyphs from x0 + 6.
CON_X0, CON_Y0 = (W - 600) // 2, (H - 300) // 2
CON_HISTORY = (CON_X0 + 4, top(CON_Y0 + 276), CON_X0 + 596, top(CON_Y0 + 22))
TEXT_LEFT = CON_X0 + 6


def console_shown(im):
    return covered(im, CON_HISTORY) > 0.6


def say(game, win, line, *answer):
    """One console line and the lines it answers with (as the console shows them)."""
    game.console(win, line, lambda: game.wait_screen(last_lines_are("> /" + line, *answer), timeout=60,
                                                     what="the answer to " + line))


def save_npcs(game, win, path):
    """With the console open: `save` entered, and a wait until the NPC file
    of the world at `path` is written anew."""
    before = file_stamp(path + ".npcs")
    game.type(win, "save")
    game.key(win, "Return")
    wait_until(lambda: file_stamp(path + ".npcs") not in (None, before), 30, what="the NPC file written by save")


def text_pixel(p):
    return min(p) > 150


def history_lengths(im):
    """How many characters each shown history line spans within the panel
    (0 for an empty row)."""
    out = []
    for k in range(14):
        y_bottom = CON_Y0 + 262 - 16 * k
        y0, y1 = top(y_bottom + 8), top(y_bottom)
        right = -1
        for y in range(y0, y1):
            for x in range(TEXT_LEFT, CON_X0 + 596):  # the world beyond the panel may be light
                if text_pixel(im.pixel(x, y)):
                    right = max(right, x)
        out.append(0 if right < 0 else (right - TEXT_LEFT) // 8 + 1)
    while out and out[-1] == 0:
        out.pop()
    return out


def last_lines_are(*texts):
    """The newest history lines span the lengths of these texts (the font
    has no way to be read back; lengths tell the answers apart)."""
    want = [len(t) for t in texts]

    def test(im):
        got = history_lengths(im)
        return got[-len(want):] == want
    return test
