"""The pause menu in play: Escape opens it, SAVE writes the world and its
side files under the world's name, QUIT ends the game with status 0."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dmharness import Session, check, pause_menu_shown, read_world_file, run_case, wait_until  # noqa: E402

H = 720
SAVE = (640, H - 478)
QUIT = (640, H - 166)


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        game.new_world(win, name="Paused")

        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, what="the pause menu")
        game.click(win, *SAVE)
        world = game.path("saves/Paused.vxl")
        wait_until(lambda: os.path.exists(world), 30, what="saves/Paused.vxl")
        read_world_file(world)
        game.wait_screen(lambda im: not pause_menu_shown(im), what="the pause menu to close after SAVE")

        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, what="the pause menu again")
        game.click(win, *QUIT)
        check(game.wait_exit(60) == 0, "exit status %s\n%s" % (game.returncode, game.stderr()))


run_case(case)
