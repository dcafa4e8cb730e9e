"""A new player in the flat world turns to creative, takes a Billboard from
the palette, sets it down on the grass ahead and presses E on it: the
parchment panel opens, empty (the E is not typed into it). "HELLO" and Enter
save it. After a clean exit the world's ".panelblocks" file holds the
billboard with "HELLO", owned by the player. The world loaded again, E on
the same billboard shows text in its first row."""
import glob
import json
import os

from dmharness import Session, check, hotbar_shown, near, run_case, turn_view
from palette import open_creative_palette, palette_gone, take_from_palette

W, H = 1280, 720
# The panel: 440 x 320, its lower left corner at (420, 200) from the bottom.
X0, Y0 = 420, 200
PARCHMENT = (222, 204, 158)
INK = (38, 26, 13)


def top(y):
    return H - y


def panel_shown(im):
    # The parchment between the title bar and the first row, right of any text.
    return im.share(lambda p: near(p, PARCHMENT, 16), X0 + 300, top(Y0 + 292), X0 + 430, top(Y0 + 240), step=4) > 0.9


def panel_gone(im):
    return not panel_shown(im)


def first_row_ink(im):
    """Ink in the first row, where "HELLO" stands (five cells of 8 pixels)."""
    return im.share(lambda p: near(p, INK, 40), X0 + 12, top(Y0 + 286), X0 + 52, top(Y0 + 278), step=1)


def look_down_ahead(game):
    """The look the billboard is set down with: the pointer captured again
    once the palette closed (its first motion only sets the start), then 150
    pixels down, each move seen drawn before the next."""
    turn_view(game, dy=150)
    game.wait_frames(3)


def saved_billboards(path):
    rows = []
    with open(path + ".panelblocks") as f:
        for line in f:
            rec = json.loads(line)
            if rec.get("kind") == "billboard":
                rows.append(rec)
    return rows


def case():
    with Session() as s:
        game = s.start_game("billboard")
        work = game.workdir
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            take_from_palette(game, win, "billboard")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            look_down_ahead(game)
            game._xdotool("click", "3")
            game.wait_frames(3)  # the block is set before E looks for it
            game.key(win, "e")
            shot = game.wait_screen(panel_shown, timeout=30, what="the billboard panel")
            game.screenshot("billboard_open")
            check(first_row_ink(shot) == 0, "the E that opened the panel was typed into it")
            game.type(win, "HELLO")
            game.wait_screen(lambda im: panel_shown(im) and first_row_ink(im) > 0.05, timeout=30,
                             what="HELLO in the first row")
            game.key(win, "Return")
            game.wait_screen(panel_gone, timeout=30, what="the panel closed by Enter")
        finally:
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        boards = saved_billboards(saves[0])
        check([(b["text"], b["owner"]) for b in boards] == [("HELLO", "Player")],
              "the saved billboards: %r" % boards)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        game.wait_frames(3)
        # The save keeps the way the player looked: the view comes back on the
        # billboard, and only the pointer is captured (a first move turns nothing).
        game._xdotool("mousemove_relative", "--", "0", "1")
        game.wait_frames(3)
        game.key(win, "e")
        shot = game.wait_screen(panel_shown, timeout=30, what="the billboard panel after the load")
        game.screenshot("billboard_loaded")
        check(first_row_ink(shot) > 0.05, "no text in the first row after the load")
        game.key(win, "Escape")
        game.wait_screen(panel_gone, timeout=30, what="the panel closed")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
