"""A new player: the weather starts once before the title screen; a new
world saved from the pause menu leaves its ".calendar" file beside the
world file, and the world loads again cleanly."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from dmharness import (Session, check, hotbar_shown, pause_menu_shown, read_world_file,  # noqa: E402
                       run_case, wait_until)

H = 720
SAVE = (640, H - 478)
INIT_LINE = "[WeatherSystem] Initialized."


def printed(game):
    return (game.stdout() + game.stderr()).count(INIT_LINE)


def case():
    with Session() as s:
        game = s.start_game("first")
        work = game.workdir
        win = game.wait_window()
        game.title_screen(win)
        wait_until(lambda: printed(game) >= 1, 10, what="the weather's start-up line")
        check(printed(game) == 1, "start-up line printed %d times" % printed(game))

        game.new_world(win, name="Weather")
        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, what="the pause menu")
        game.click(win, *SAVE)
        calendar = game.path("saves/Weather.vxl.calendar")
        wait_until(lambda: os.path.exists(calendar), 30, what="saves/Weather.vxl.calendar")
        read_world_file(game.path("saves/Weather.vxl"))
        check("work/saves/Weather.vxl.calendar" in game.files(), "files: %r" % game.files())
        with open(calendar, "rb") as f:
            data = f.read()
        check(data[:4] == b"DMCL", "the calendar file starts with %r" % data[:4])
        day = struct.unpack_from("<i", data, 5)[0]
        check(day == 0, "a new world's calendar is on day %d" % day)
        game.wait_screen(lambda im: not pause_menu_shown(im), what="the pause menu to close after SAVE")
        game.close_and_check_exit(win, 90)
        check(printed(game) == 1, "start-up line printed %d times in the run" % printed(game))

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        game.close_and_check_exit(win, 90)
        check("Failed to load" not in game.stderr(), game.stderr())
        check(os.path.exists(calendar), "the calendar is still there after the second run")


run_case(case)
