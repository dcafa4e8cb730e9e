"""A new player creates a world from the title screen and plays: the world
appears, and closing the window ends the game cleanly."""
from dmharness import Session, check, run_case


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        # In play the hotbar is up and the world fills the view above it.
        game.new_world(win, what="the world in play").save(s.artifacts + "/in_play.ppm")
        check(game.running(), "the game stopped")
        game.close_and_check_exit(win)


run_case(case)
