"""A player breaks blocks in a new flat world and quits; the player file the
game wrote counts them. Loading the world and quitting again writes the
player file anew: the broken-block counter still holds at least the first
session's count, and the hotbar came back with what was broken."""
import glob
import os
import time

from dmharness import Session, check, hotbar_shown, run_case

FIRST_SLOT = (404, 662, 446, 704)  # inside the hotbar's first slot, window pixels from the top
HOTBAR = (399, 660, 881, 716)      # the nine slots
# Player file tokens: four vitals, the total level, six counters, then steps
# taken, blocks placed, blocks broken.
BLOCKS_BROKEN_TOKEN = 4 + 1 + 6 + 2


def changed_share(a, b, box, step=2):
    pa, pb = a.region(*box, step=step), b.region(*box, step=step)
    return sum(1 for p, q in zip(pa, pb) if max(abs(u - v) for u, v in zip(p, q)) > 24) / float(len(pa))


def blocks_broken(path):
    with open(path) as f:
        tokens = f.read().split()
    check(len(tokens) > BLOCKS_BROKEN_TOKEN, "player file %s is too short" % path)
    return int(tokens[BLOCKS_BROKEN_TOKEN])


def look_down(game):
    # The first motion after capture only records where the pointer is.
    for dy in ("1", "300"):  # then down at the grass a step ahead
        game._xdotool("mousemove_relative", "--", "0", dy)
        time.sleep(0.5)


def break_one(game, box, share, what):
    """A left click where the captured cursor stands; returns once the
    hotbar shows the broken block (a new icon, or a count that grew)."""
    before = game.screenshot()
    game._xdotool("click", "1")
    return game.wait_screen(lambda im: changed_share(before, im, box) > share, timeout=20, what=what)


def quit_and_find(game, win):
    game.close_and_check_exit(win, 90)
    saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
    check(len(saves) == 1, "saves: %r" % saves)
    player = saves[0] + ".player"
    check(os.path.isfile(player), "no player file beside " + saves[0])
    return player


def case():
    with Session() as s:
        game = s.start_game("counters")
        work = game.workdir
        win = game.wait_window()
        game.flat_world(win)
        look_down(game)
        break_one(game, FIRST_SLOT, 0.3, "the first broken block in the hotbar")
        broken = break_one(game, HOTBAR, 0.005, "the second broken block in the hotbar")
        player = quit_and_find(game, win)
        first = blocks_broken(player)
        check(first >= 2, "two blocks broken, the player file counts %d" % first)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(lambda im: hotbar_shown(im) and changed_share(broken, im, FIRST_SLOT) < 0.1, timeout=60,
                         what="the loaded world with the broken grass in the hotbar")
        check(quit_and_find(game, win) == player, "the load run saved elsewhere")
        check("Failed to load" not in game.stderr(), game.stderr())
        again = blocks_broken(player)
        check(again >= first, "broken blocks after the reload: %d, before it: %d" % (again, first))


run_case(case)
