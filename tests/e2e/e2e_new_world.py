"""A new player creates a world from the title screen and plays: the world
appears, and closing the window ends the game cleanly."""
from dmharness import Session, check, not_black, run_case, sky_on_top

PLAY = (640, 228)            # title screen, window pixels from the top
CREATE_WORLD = (520, 670)    # create-world screen


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        game.wait_screen(lambda im: im.share(not_black) > 0.5, what="the title screen")
        game.click_to_next_screen(win, *PLAY, what="the create-world screen")
        game.click(win, *CREATE_WORLD)

        # In play the sky fills the top rows.
        shot = game.wait_screen(sky_on_top, timeout=60, what="the world's sky")
        shot.save(s.artifacts + "/in_play.ppm")
        check(game.running(), "the game stopped")

        game.close_window(win)
        check(game.wait_exit(60) == 0, "exit status %s\n%s" % (game.returncode, game.stderr()))


run_case(case)
