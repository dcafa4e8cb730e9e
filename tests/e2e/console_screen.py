"""The console panel as the cases read it: the history lines have no way to
be read back, so their lengths tell the answers apart."""
from dmharness import OVERLAY_LOOK_STEP, file_stamp, wait_until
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
                                                     what="the answer to " + line, step=OVERLAY_LOOK_STEP))


def save_npcs(game, win, path):
    """With the console open: `save` entered, and a wait until the NPC file
    of the world at `path` is written anew."""
    before = file_stamp(path + ".npcs")
    game.type(win, "save")
    game.key(win, "Return")
    wait_until(lambda: file_stamp(path + ".npcs") not in (None, before), 30, what="the NPC file written by save")


def text_pixel(p):
    return min(p) > 150


# Each byte of a picture mapped to 1 where it is bright enough for text.
_BRIGHT = bytes(1 if v > 150 else 0 for v in range(256))


def _rightmost_text(im, y0, y1, x0, x1):
    """The rightmost x in [x0, x1) of rows y0..y1-1 whose pixel is text
    (text_pixel), or -1. A whole row at once: the bytes of each colour
    channel as one big number, one bit-and across the channels, so a look
    at the console costs the game's frames little on a slow machine."""
    n = x1 - x0
    lit = 0
    for y in range(y0, y1):
        i = (y * im.width + x0) * 3
        row = im.pixels[i:i + 3 * n].translate(_BRIGHT)
        lit |= (int.from_bytes(row[0::3], "little") & int.from_bytes(row[1::3], "little")
                & int.from_bytes(row[2::3], "little"))
    return x0 + (lit.bit_length() - 1) // 8 if lit else -1


def history_lengths(im):
    """How many characters each shown history line spans within the panel
    (0 for an empty row)."""
    out = []
    for k in range(14):
        y_bottom = CON_Y0 + 262 - 16 * k
        y0, y1 = top(y_bottom + 8), top(y_bottom)
        # The world beyond the panel may be light: only the panel's columns.
        right = _rightmost_text(im, y0, y1, TEXT_LEFT, CON_X0 + 596)
        out.append(0 if right < 0 else (right - TEXT_LEFT) // 8 + 1)
    while out and out[-1] == 0:
        out.pop()
    return out


# A history line longer than a row wraps onto the rows below it.
CON_ROW_CHARS = 73


def console_rows(line):
    """A history line as the console's rows, in cells as the font draws
    them (font_chars): broken at the last blank past the first byte with at
    most 73 cells before it (that blank dropped, every other kept), else cut
    after the whole characters that fill 73 cells (a character wider than a
    row alone on its row); never inside a character."""
    rest, rows = line.encode(), []
    while sum(len(c) for _, _, c in font_chars(rest)) > CON_ROW_CHARS:
        used, blank, fit = 0, None, 0
        for i, n, cells in font_chars(rest):
            if rest[i] == 0x20 and i >= 1:
                blank = i
            if used + len(cells) > CON_ROW_CHARS:
                break
            used, fit = used + len(cells), i + n
        if blank is not None:
            rows.append(rest[:blank])
            rest = rest[blank + 1:]
            continue
        take = fit or next(font_chars(rest))[1]
        rows.append(rest[:take])
        rest = rest[take:]
        if not rest:
            return rows
    rows.append(rest)
    return rows


# The characters past ASCII the game's own lines use, as the font draws
# them (its glyph for the same purpose); any other character is drawn "?".
FONT_FOLDS = {"\u2014": "-", "\u2013": "-", "\u2500": "-", "\u2026": "...", "\u2022": "*", "\u2605": "*",
              "\u00d7": "x", "\u2192": "->", "\u2665": "<3", "\u266a": "~"}


def font_chars(row):
    """The characters of a row's bytes as the font meets them: (where it
    starts, its bytes, its cells). A well-formed UTF-8 character is drawn
    as its glyphs; a byte that begins none is one empty cell (0)."""
    i = 0
    while i < len(row):
        c = row[i]
        n = 1 if c < 0x80 else 2 if 0xC2 <= c <= 0xDF else 3 if 0xE0 <= c <= 0xEF else 4 if 0xF0 <= c <= 0xF4 else 0
        try:
            ch = row[i:i + n].decode() if n > 1 and i + n <= len(row) else None
        except UnicodeDecodeError:
            ch = None
        if n == 1:
            yield i, 1, [c]
        elif ch is None:
            yield i, 1, [0]  # no glyph: an empty cell
            n = 1
        else:
            yield i, n, list(FONT_FOLDS.get(ch, "?").encode())
        i += n


def font_cells(row):
    """The cells of a row's bytes as the font draws them."""
    return [c for _, _, cells in font_chars(row) for c in cells]


def lit_cells(row):
    """How many cells a row spans as history_lengths reads it: up to its
    last lit glyph (printable ASCII other than the blank), 0 for none."""
    lit = [i for i, c in enumerate(font_cells(row)) if 32 < c < 127]
    return lit[-1] + 1 if lit else 0


def row_lengths(*texts):
    """The lengths history_lengths reads for these history lines, row by row."""
    return [lit_cells(r) for t in texts for r in console_rows(t)]


def last_lines_are(*texts):
    """The newest history lines span the lengths of these texts, row by row
    as they wrap (the font has no way to be read back; lengths tell the
    answers apart)."""
    want = row_lengths(*texts)

    def test(im):
        got = history_lengths(im)
        return got[-len(want):] == want
    return test
