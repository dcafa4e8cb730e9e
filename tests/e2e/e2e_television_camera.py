"""A saved flat world holds a Computer Block ahead of the player, a Copper
Wire from it to a Camera, a Television on the wire nearer the Camera than
the computer, and a lit Copper Lamp in front of the Camera. Once the
circuitry has met them (the computer's terminal opened and closed), the
television's face in the world shows the camera's live picture. A couple of
steps to the right, so that the computer no longer hides it, the television
stands above the horizon: grass there is the camera's picture (the world
behind it is sky, and the text page a dark one)."""
from dmharness import Session, make_save, run_case, terminal_gone

# Where the television's face stands on screen after the steps: above the
# horizon (y 370) and the lamp's row, below the labels over NPCs' heads,
# right of the computer's green lines. The steps end where the frames fall,
# and an NPC passing by may push the player: the face stood 30 pixels left
# of where it stands most times once, so the whole band is looked at.
FEED_BAND = (300, 200, 760, 330)
FEED_SAMPLES = 400  # of 2 x 2 pixels: about half the face's lower part


def grass(p):
    return p[1] > p[0] + 30 and p[1] > p[2] + 30


def feed_shown(im):
    x0, y0, x1, y1 = FEED_BAND
    return sum(1 for p in im.region(x0, y0, x1, y1, step=2) if grass(p)) >= FEED_SAMPLES


def case():
    with Session() as s:
        work, _ = make_save(s, "television_camera", "--camera-tv")
        game = s.start_game(workdir=work)
        win = game.wait_window()
        try:
            game.open_terminal_ahead(win)
            game.key(win, "Escape")
            game.wait_screen(terminal_gone, timeout=30, what="the terminal closed")
            # A couple of steps to the right: the computer no longer hides the television.
            game.hold_key(win, "d", 0.5)
            game.wait_screen(feed_shown, timeout=30, what="the camera's picture on the television")
            game.screenshot("television")
        finally:
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
