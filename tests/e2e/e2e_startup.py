"""A new player starts the game: a 1280 x 720 window titled "Dunmarrow!"
shows the title screen; closing the window ends the game cleanly without
writing a save."""
from dmharness import Session, check, not_black, run_case

QUIT = (640, 578)  # the title screen's last button


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        check(game.window_name(win) == "Dunmarrow!", "title %r" % game.window_name(win))
        x, y, w, h = game.geometry(win)
        check((w, h) == (1280, 720), "window size %dx%d" % (w, h))

        game.pass_workshop(win)
        shot = game.wait_screen(lambda im: im.share(not_black) > 0.5, what="a lit screen")
        # The title screen's six buttons are light grey bars down the middle.
        button = shot.pixel(x + 520, y + 228)
        check(min(button) > 60, "no PLAY button at its place: %r" % (button,))

        game.close_window(win)
        check(game.wait_exit(30) == 0, "exit status %s\n%s" % (game.returncode, game.stderr()))
        leftovers = [f for f in game.files() if f.endswith(".vxl") or "reputation" in f or "block_perms" in f]
        check(not leftovers, "leaving from the title screen wrote %r" % leftovers)

        # The QUIT button ends the game the same way.
        game = s.start_game("quit")
        win = game.wait_window()
        game.pass_workshop(win)
        game.wait_screen(lambda im: im.share(not_black) > 0.5, what="a lit screen")
        game.click(win, *QUIT)
        check(game.wait_exit(30) == 0, "exit status %s after QUIT\n%s" % (game.returncode, game.stderr()))


run_case(case)
