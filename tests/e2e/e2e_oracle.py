"""A new player in the flat world takes a Script Terminal and an Oracle
Terminal from the creative palette, sets the Script Terminal down on the
grass ahead, turns a little, sets the Oracle Terminal beside it and
right-clicks it: the oracle panel opens. A typed question and Enter bring a
prophecy into the answer area (there is no model server). "falling rocks"
and ARCADE GAME then say the game is ready; Escape closes the panel, and a
right click on the Script Terminal opens the script editor on the dodge
game rather than the eight-line default program."""
import time

from dmharness import Session, check, near, run_case
from palette import open_creative_palette, palette_gone, take_from_palette

W, H = 1280, 720
# The oracle panel at 1280 x 720: 520 x 320 with its lower left corner at (380, 200) from the bottom.
X0, Y0 = 380, 200
PANEL = (13, 18, 31)
QUERY_FIELD = (26, 26, 46)
ARCADE_BUTTON = (X0 + 354, H - (Y0 + 28))
ANSWER_INK = (209, 204, 255)  # the answer's colour at signal 0.4 (nothing built around)


def top(y):
    return H - y


def panel_shown(im):
    return (near(im.pixel(X0 + 300, top(Y0 + 195)), PANEL, 24) and near(im.pixel(X0 + 300, top(Y0 + 200)), PANEL, 24)
            and near(im.pixel(X0 + 250, top(Y0 + 228)), QUERY_FIELD, 20))


def panel_gone(im):
    return not panel_shown(im)


def answer_ink(im, line, x_from, x_to):
    """Answer-coloured pixels of answer line `line` between x offsets from the text's start."""
    y = top(Y0 + 162 - 16 * line)
    return sum(1 for p in im.region(X0 + 16 + x_from, y - 8, X0 + 16 + x_to, y, 1) if near(p, ANSWER_INK, 30))


def prophecy_shown(im):
    # Longer than "Ask the oracle..." and "Consulting the oracle..." (at most 24 characters).
    return panel_shown(im) and answer_ink(im, 0, 8 * 26, 8 * 40) > 20


def game_ready_shown(im):
    # "Arcade game ready! Load it at a Script Terminal.": 48 characters on one line.
    return (panel_shown(im) and answer_ink(im, 0, 8 * 38, 8 * 47) > 10 and answer_ink(im, 0, 8 * 49, 8 * 58) == 0
            and answer_ink(im, 1, 0, 8 * 58) == 0)


# The script editor at 1280 x 720 (see e2e_script_terminal.py).
SX, SY, SW = 210.0, 43.2, 860.0
SC = 0.57 * SW
SEPARATOR = (610, 72)


def script_editor_shown(im):
    return near(im.pixel(*SEPARATOR), (51, 230, 77))


def row_length(im, k):
    """The width in pixels of the text on code row k, from its first lit pixel to its last."""
    y = int(SY + 34 + 14 * k)
    x0, x1 = int(SX + 40), int(SX + SC) - 4
    lit = [i % (x1 - x0) for i, p in enumerate(im.region(x0, y + 1, x1, y + 12, 1)) if sum(p) > 330]
    return max(lit) - min(lit) + 1 if lit else 0


# The dodge game's first lines, in characters from the first to the last
# written one: "let px = 8", "let ax = 3", "let ay = 0", "let score = 0",
# "let alive = 1", "while alive == 1 do", "  ncall INPUT_LEFT 10".
DODGE_ROWS = {1: 10, 2: 10, 3: 10, 4: 13, 5: 13, 6: 19, 7: 19}


def dodge_shown(im):
    if not script_editor_shown(im):
        return False
    lengths = {k: row_length(im, k) for k in list(DODGE_ROWS) + [8, 9, 12]}
    if any(lengths[k] <= 0 for k in lengths):
        return False  # the default program has eight lines; the dodge game many more
    unit = lengths[1] / 10.0
    return all(abs(lengths[k] - unit * n) <= unit * 1.2 for k, n in DODGE_ROWS.items())


def case():
    with Session() as s:
        game = s.start_game("oracle")
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            take_from_palette(game, win, "script terminal")
            take_from_palette(game, win, "oracle terminal")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")

            # The Script Terminal on the grass ahead (set down, not used).
            game.key(win, "1")
            for dy in ("1", "150"):
                game._xdotool("mousemove_relative", "--", "0", dy)
                time.sleep(0.5)
            game._xdotool("click", "3")
            game.wait_frames(3)
            # The Oracle Terminal beside it, then used.
            game.key(win, "2")
            game._xdotool("mousemove_relative", "--", "150", "0")
            time.sleep(0.5)
            place_ahead_and_use_here(game)
            game.wait_screen(panel_shown, timeout=30, what="the oracle panel")
            game.screenshot("oracle_panel")

            game.type(win, "Will I find iron?")
            game.wait_frames(2)
            game.key(win, "Return")
            game.wait_screen(prophecy_shown, timeout=30, what="a prophecy in the answer area")
            game.screenshot("prophecy")

            game.type(win, "falling rocks")
            game.wait_frames(2)
            game.click(win, *ARCADE_BUTTON)
            game.wait_screen(game_ready_shown, timeout=30, what="the arcade game ready")
            game.screenshot("game_ready")

            game.key(win, "Escape")
            game.wait_screen(panel_gone, timeout=30, what="the oracle panel closed")
            # The pointer is captured again; its first move after that only re-anchors
            # it. Turning back a little further than before centres the Script Terminal.
            for dx in ("-1", "-269"):
                game._xdotool("mousemove_relative", "--", dx, "0")
                time.sleep(0.5)
            game.wait_frames(3)
            game._xdotool("click", "3")
            game.wait_screen(dodge_shown, timeout=30, what="the script editor on the dodge game")
            game.screenshot("dodge_program")
            game.key(win, "Escape")
            game.wait_screen(lambda im: not script_editor_shown(im), timeout=30, what="the script editor closed")
        finally:
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)


def place_ahead_and_use_here(game):
    """Sets the held block where the view points and right-clicks it to use it."""
    game._xdotool("click", "3")
    game.wait_frames(3)
    game._xdotool("click", "3")


if __name__ == "__main__":
    run_case(case)
