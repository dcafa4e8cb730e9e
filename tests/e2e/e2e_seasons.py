"""A new player plays a new world until a save from the console finds the
calendar a few seconds on, and quits: the calendar ran during play (its
side-car holds the time of day reached, no less than that save's), the world loads again,
only files lie at the save path and standard error tells of nothing wrong. The same
world brought to the last moments of the year turns into the new year in
play: the next save holds day 0 and a tree bias one higher, so chunks made
from then on grow taller trees."""
import os
import struct

from dmharness import Session, check, hotbar_shown, pause_menu_shown, read_world_file, run_case, wait_until

H = 720
SAVE = (640, H - 478)      # the pause menu's SAVE, window pixels from the top
TREE_BIAS_AT = 128         # in the settings head that opens the payload
DAY_SECONDS = 800.0
PLAYED = 0.5               # seconds of the day a new player plays at least
YEAR_LEFT = 0.5            # seconds of the year left when the world is loaded again


def calendar(path):
    with open(path, "rb") as f:
        data = f.read()
    check(data[:4] == b"DMCL" and len(data) >= 30, "not a calendar file: %r" % data[:8])
    day, day_time = struct.unpack_from("<if", data, 5)
    return day, day_time


def set_calendar(path, day, day_time):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    struct.pack_into("<if", data, 5, day, day_time)
    with open(path + ".edit", "wb") as f:
        f.write(data)
    os.replace(path + ".edit", path)


def tree_bias(path):
    _, payload = read_world_file(path)
    return struct.unpack_from("<i", payload, TREE_BIAS_AT)[0]


def no_folder_at(game, path):
    check(os.path.isfile(path), "no world file at " + path)
    # Only the working directory holds saves (HOME keeps an empty construct folder).
    folders = [f for f in game.files() if f.endswith("/") and f.startswith("work/")]
    check(not folders, "folders left behind: %r" % folders)
    for side in (".calendar", ".npcs"):
        check(not os.path.isdir(path + side), "a folder at " + path + side)


def save_from_pause_menu(game, win, calendar_path):
    """Pause, SAVE; returns the calendar as that save wrote it."""
    before = os.stat(calendar_path).st_mtime_ns
    game.key(win, "Escape")
    game.wait_screen(pause_menu_shown, what="the pause menu")
    game.click(win, *SAVE)
    wait_until(lambda: os.stat(calendar_path).st_mtime_ns != before, 30, what="the calendar saved again")
    game.wait_screen(lambda im: not pause_menu_shown(im), what="the pause menu to close after SAVE")
    return calendar(calendar_path)


def case():
    with Session() as s:
        game = s.start_game("first")
        work = game.workdir
        win = game.wait_window()
        game.new_world(win, name="Seasons")
        path = game.path("saves/Seasons.vxl")
        cal = path + ".calendar"
        # Slow frames count less game time: saves tell how far the day has run.
        played = [None]

        def day_running():
            game.wait_game_time(PLAYED / 2)  # play between saves, by the frames drawn
            game.save_by_console(win, sidecars=(".player", ".calendar"))
            played[0] = calendar(cal)
            return played[0][1] >= PLAYED
        wait_until(day_running, 120, step=0.0, what="%.1f s of the day in a save" % PLAYED)
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())

        day, day_time = calendar(cal)
        print("saved during play: day %d, %.1f s into it; on quitting: day %d, %.1f s" % (played[0] + (day, day_time)))
        check(day == 0 and played[0][1] <= day_time < 40.0,
              "the calendar did not run in play: day %d at %.2f s, %.2f s when saved before" % (day, day_time, played[0][1]))
        no_folder_at(game, path)
        bias = tree_bias(path)

        # The last half second of the year: it turns while the player plays.
        set_calendar(cal, 359, DAY_SECONDS - YEAR_LEFT)
        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        seen = []

        def new_year():
            game.wait_game_time(YEAR_LEFT / 2)  # play between saves: the pause menu stops the clock
            seen.append(save_from_pause_menu(game, win, cal))
            return seen[-1][0] != 359

        wait_until(new_year, 120, step=0.0, what="the new year in a save")
        print("saved calendars: %r" % seen)
        check(seen[-1][0] == 0, "after day 359 came day %d" % seen[-1][0])
        check(tree_bias(path) == bias + 1, "tree bias %d after the new year, %d before" % (tree_bias(path), bias))
        game.close_and_check_exit(win, 90)
        check(tree_bias(path) == bias + 1, "the exit's save changed the tree bias to %d" % tree_bias(path))
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())
        no_folder_at(game, path)


run_case(case)
