"""The pause menu in play: Escape opens it, SAVE writes the world and its
side files under the world's name, QUIT ends the game with status 0."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dmharness import Session, check, not_black, read_world_file, run_case, sky_on_top, wait_until  # noqa: E402

H = 720
PLAY = (640, 228)
NAME_FIELD = (490, 115)
CREATE_WORLD = (520, 670)
SAVE = (640, 720 - 478)
QUIT = (640, 720 - 166)


def pause_menu(im):
    # "PAUSED" in pale yellow at scale 3 from (568, 564).
    return im.share(lambda p: p[0] > 200 and p[1] > 200 and p[2] < 190, 568, H - 588, 712, H - 564, step=1) > 0.05


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        game.wait_screen(lambda im: im.share(not_black) > 0.5, what="the title screen")
        game.click_to_next_screen(win, *PLAY, what="the create-world screen")
        game.click(win, *NAME_FIELD)
        game.type(win, "Paused")
        game.click(win, *CREATE_WORLD)
        game.wait_screen(sky_on_top, timeout=60, what="the new world")

        game.key(win, "Escape")
        game.wait_screen(pause_menu, what="the pause menu")
        game.click(win, *SAVE)
        world = game.path("saves/Paused.vxl")
        wait_until(lambda: os.path.exists(world), 30, what="saves/Paused.vxl")
        read_world_file(world)
        game.wait_screen(lambda im: not pause_menu(im), what="the pause menu to close after SAVE")

        game.key(win, "Escape")
        game.wait_screen(pause_menu, what="the pause menu again")
        game.click(win, *QUIT)
        check(game.wait_exit(60) == 0, "exit status %s\n%s" % (game.returncode, game.stderr()))


run_case(case)
