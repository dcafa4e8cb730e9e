"""Without a display the game says so, exits with status 255 and leaves no
file behind."""
from dmharness import Session, check, run_case


def case():
    with Session() as s:
        game = s.start_game(display=False)
        code = game.wait_exit(30)
        check(code == 255, "exit status %s" % code)
        check("Failed to init GLFW\n" in game.stderr(), "stderr: %r" % game.stderr())
        check(game.files() == [], "files written: %r" % game.files())


run_case(case)
