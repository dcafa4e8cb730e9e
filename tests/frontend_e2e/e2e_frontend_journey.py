"""A player's first visit: the title screen with its title and six buttons, a
named world created from it (CREATE WORLD clicked at its centre), the game
closed, then the world found on the load screen by its name and entered again."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dmharness import Session, check, hotbar_shown, read_world_file, run_case  # noqa: E402

H = 720
# Title buttons, 280 x 54 at x = 500, bottoms from the window's bottom edge.
TITLE_BUTTON_BOTTOMS = [465, 395, 325, 255, 185, 115]


def title_screen(im):
    for bottom in TITLE_BUTTON_BOTTOMS:
        top = H - bottom - 54
        body = im.pixel(510, top + 27)          # grey 0.35 left of the label (0.55 under the cursor)
        edge = im.pixel(500, top + 27)          # grey 0.6 border (0.9 under the cursor)
        hovered = abs(body[0] - 140) <= 3
        if not ((abs(body[0] - 89) <= 3 or hovered) and body[0] == body[1] == body[2]):
            return False
        if not abs(edge[0] - (230 if hovered else 153)) <= 3:
            return False
    # "DUNMARROW!" in white at scale 5 from (440, 540): 40 pixels high.
    return im.share(lambda p: min(p) > 240, 440, H - 580, 840, H - 540, step=2) > 0.2


def case():
    with Session() as s:
        game = s.start_game("first")
        win = game.wait_window()
        game.title_screen(win, title_screen, what="the title screen with its six buttons").save(
            s.artifacts + "/title.ppm")
        game.new_world(win, name="Journey")
        game.close_and_check_exit(win)
        read_world_file(game.path("saves/Journey.vxl"))

        again = s.start_game(workdir=game.workdir)
        win = again.wait_window()
        again.title_screen(win, title_screen)
        # The one save is listed by its name, in grey on the first row.
        again.load_first_world(win, listed=lambda im: im.share(lambda p: min(p) > 200, 410, 216, 522, 232,
                                                               step=1) > 0.05)
        # Known by its hotbar: the view depends on where the body settled
        # before the first run closed, and hills may rise into the sky.
        again.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        check("Failed to load save" not in again.stderr(), again.stderr())
        again.close_and_check_exit(win)


run_case(case)
