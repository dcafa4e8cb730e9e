"""The story narrator beside a model server on port 11434: a saved player
strikes down the Goblin before them; the first kill's achievement reaches the
narrator, whose first prompt goes at once, and the server's beat becomes the
one line of the narrator's log beside the world file. The world then loads
again, and nothing but files stands at the save path. A port 11434 held by
some other program is reported as a skip (status 77)."""
import os

from fake_model import PORT, port_free, skip, start_fake, stop_fake
from npc_menu import face_npc, strike
from dmharness import Session, check, make_save, run_case, wait_until

BEAT = "The wind carries old songs."  # the fake server's answer


def back_in_play(im):
    """The hotbar again, its first slot selected and its last empty: the kill
    may have left something in the other slots, so unlike hotbar_shown this
    does not ask them to be empty."""
    left = (im.width - 482) // 2
    first = im.pixel(left + 25, im.height - 63)
    last = im.pixel(left + 54 * 8 + 25, im.height - 63)
    return min(first) > 120 and first[2] >= first[0] and max(last) < 100


def log_lines(path):
    if not os.path.isfile(path):
        return []
    with open(path) as f:
        return f.read().splitlines()


def case():
    if not port_free():
        skip("127.0.0.1:%d is taken by another program" % PORT)
    with Session() as s:
        work, path = make_save(s, "goblin", "--goblin")
        log = path + ".narrator_log.txt"
        fake = start_fake()
        try:
            game = s.start_game(workdir=work)
            win = game.wait_window()
            # As the melee case: aim down at the Goblin's chest and strike
            # until it falls (the first kill unlocks First Blood).
            face_npc(game, win)
            # Kept with a failure's files: whether the Goblin still stood.
            strike(game, until=lambda: log_lines(log)).save(s.artifacts + "/after_strikes.ppm")
            wait_until(lambda: log_lines(log), 60, what="the narrator's first beat in " + log)
            game.screenshot("narrator_beat")
            game.close_and_check_exit(win, 90)
            check(not game.stderr_troubles(), "standard error:\n" + game.stderr())
        finally:
            stop_fake(fake)
        check(log_lines(log) == [BEAT], "the narrator's log: %r" % log_lines(log))
        check(os.path.isfile(path), "the world file is not a file: " + path)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(back_in_play, timeout=60, what="the world loaded again")
        game.close_and_check_exit(win, 90)
        rel = os.path.relpath(path, os.path.dirname(work))
        inside = [f for f in game.files() if f.startswith(rel + "/")]
        check(not inside, "a directory at the save path: %r" % inside)
        check(os.path.isfile(path), "the world file is not a file: " + path)


run_case(case)
