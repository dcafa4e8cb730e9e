"""A new player in the flat world turns to creative, takes a Computer Block
and a Television from the palette, sets the computer on the grass ahead and
the television on the grass beside it. A right click on the computer opens its
terminal; Escape closes it. The television's face then shows the terminal's
picture: its red close box and its green tab marker, small, in the middle of
the screen where the television stands."""
import os

from dmharness import Session, near, run_case, terminal_gone, terminal_shown
from palette import open_creative_palette, palette_gone, take_from_palette

CLOSE_RED = (140, 20, 20)
TAB_GREEN = (0, 255, 128)
# Where the television stands on screen: above the cross-hair, well away
# from the hotbar and the hearts.
TV_BOX = (380, 80, 900, 420)


def terminal_on_television(im):
    x0, y0, x1, y1 = TV_BOX
    px = im.region(x0, y0, x1, y1, step=1)
    red = sum(1 for p in px if near(p, CLOSE_RED, 45))
    green = sum(1 for p in px if near(p, TAB_GREEN, 70))
    return red >= 2 and green >= 1


def case():
    with Session() as s:
        game = s.start_game("television_terminal")
        win = game.wait_window()
        game.flat_world(win)
        open_creative_palette(game, win)
        take_from_palette(game, win, "computer")
        take_from_palette(game, win, "television")
        game.key(win, "Escape")
        game.wait_screen(palette_gone, timeout=20, what="the palette closed")
        try:
            game._xdotool("mousemove_relative", "--", "0", "1")
            game._xdotool("mousemove_relative", "--", "0", "150")
            game.wait_frames(3)
            game.key(win, "1")
            game._xdotool("click", "3")  # the computer, on the grass ahead
            game.wait_frames(3)
            # A right click on the computer opens it: the television goes on
            # the grass to its right, a little turn away.
            game._xdotool("mousemove_relative", "--", "90", "0")
            game.wait_frames(3)
            game.key(win, "2")
            game._xdotool("click", "3")
            game.wait_frames(3)
            game.screenshot("placed")
            # Back onto the computer's face, empty-handed so that a click
            # beside it sets nothing down.
            game._xdotool("mousemove_relative", "--", "-110", "0")
            game.key(win, "3")
            game.wait_frames(3)
            game._xdotool("click", "3")
            game.wait_screen(terminal_shown, timeout=30, what="the terminal window")
            game.key(win, "Escape")
            game.wait_screen(terminal_gone, timeout=30, what="the terminal closed")
            im = game.wait_screen(terminal_on_television, timeout=30, what="the terminal on the television")
            game.screenshot("television")
        finally:
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
