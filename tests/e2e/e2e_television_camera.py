"""A saved flat world holds a Computer Block ahead of the player, a Copper
Wire from it to a Camera, a Television on the wire nearer the Camera than
the computer, and a lit Copper Lamp in front of the Camera. Once the
circuitry has met them (the computer's terminal opened and closed), the
television's face in the world shows the camera's live picture. A couple of
steps to the right, so that the computer no longer hides it, the television
stands above the horizon: grass there is the camera's picture (the world
behind it is sky, and the text page a dark one)."""
from dmharness import Session, make_save, run_case, terminal_gone

# The lower half of the television's face on screen after the steps, above
# the horizon (y 370) and the lamp's row.
FEED_GRASS = (455, 275, 535, 315)


def grass(p):
    return p[1] > p[0] + 30 and p[1] > p[2] + 30


def feed_shown(im):
    return im.share(grass, *FEED_GRASS, step=2) > 0.4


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
