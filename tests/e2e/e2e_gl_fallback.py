"""On a driver that offers no OpenGL 4.3, the game opens with a 3.3 core
context instead of giving up."""
from dmharness import Session, check, not_black, run_case


def case():
    with Session() as s:
        game = s.start_game(extra_env={"MESA_GL_VERSION_OVERRIDE": "3.3"})
        win = game.wait_window()
        game.pass_workshop(win)
        game.wait_screen(lambda im: im.share(not_black) > 0.5, what="a lit screen")
        check("using an OpenGL 3.3 core context" in game.stderr(), "stderr: %r" % game.stderr())
        game.close_window(win)
        check(game.wait_exit(30) == 0, "exit status %s\n%s" % (game.returncode, game.stderr()))


run_case(case)
