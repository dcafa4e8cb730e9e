"""A player in a new flat world looks down at the grass in front, breaks it
with a left click and puts it back with a right click. The grass shows in
the hotbar after the break and leaves it again when placed; a world left after the break differs from a fresh flat world at
exactly one cell (grass became air), and one left after putting the grass
back does not differ at all."""
import glob
import os

from dmharness import Session, cell_differences, check, parse_chunks_and_chests, read_world_file, run_case

B_AIR, B_GRASS = 0, 3


FIRST_SLOT = (404, 662, 446, 704)  # inside the hotbar's first slot, window pixels from the top


def slot_changed(a, b):
    pa, pb = a.region(*FIRST_SLOT, step=2), b.region(*FIRST_SLOT, step=2)
    return sum(1 for p, q in zip(pa, pb) if max(abs(u - v) for u, v in zip(p, q)) > 24) / float(len(pa))


def chunks(path):
    """{(cx, cz): [block of each cell]} of a saved world."""
    version, payload = read_world_file(path)
    check(version == 6, "world file version %d" % version)
    return parse_chunks_and_chests(payload)[0]


def enter_flat_world(s, name):
    game = s.start_game(name)
    win = game.wait_window()
    game.flat_world(win)
    return game, win


def quit_game(game, win):
    game.close_and_check_exit(win, 90)
    saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
    check(len(saves) == 1, "saves: %r" % saves)
    return saves[0]


def press(game, button):
    # The cursor is captured for mouse look: a click where it stands, no move.
    game._xdotool("click", str(button))


def sky_share(im):
    return im.share(lambda p: p[2] > p[1] + 20 and p[2] > p[0] + 40, 0, 0, im.width, 120, step=16)


def look_down(game):
    """Looks down at the grass a step ahead; returns the first shot that shows it."""
    # The first motion after capture only records where the pointer is.
    game._xdotool("mousemove_relative", "--", "0", "1")
    game._xdotool("mousemove_relative", "--", "0", "300")
    return game.wait_screen(lambda im: sky_share(im) < 0.05, timeout=30, what="the view turned down at the grass")


def case():
    with Session() as s:
        fresh, win = enter_flat_world(s, "fresh")
        baseline = chunks(quit_game(fresh, win))

        # Break and leave: the world file keeps the hole.
        game, win = enter_flat_world(s, "break")
        before = look_down(game)
        press(game, 1)
        game.wait_screen(lambda im: slot_changed(before, im) > 0.3, timeout=30,
                         what="the broken grass in the hotbar").save(os.path.join(s.artifacts, "broken.ppm"))
        diffs = cell_differences(baseline, chunks(quit_game(game, win)))
        check(len(diffs) == 1, "the break changed %d cells: %r" % (len(diffs), diffs[:5]))
        (key, idx, was, now), = diffs
        check(was == B_GRASS and now == B_AIR, "cell %r %d went from %d to %d" % (key, idx, was, now))

        # Break, put the grass back from the hotbar, and leave: nothing changed.
        game, win = enter_flat_world(s, "place")
        before = look_down(game)
        press(game, 1)
        broken = game.wait_screen(lambda im: slot_changed(before, im) > 0.3, timeout=30,
                                  what="the broken grass in the hotbar again")
        press(game, 3)
        # Placing takes the grass from the hotbar, which is empty again.
        game.wait_screen(lambda im: slot_changed(broken, im) > 0.3 and slot_changed(before, im) < 0.05, timeout=30,
                         what="the hotbar empty again after placing").save(os.path.join(s.artifacts, "placed.ppm"))
        diffs = cell_differences(baseline, chunks(quit_game(game, win)))
        check(diffs == [], "the placed grass did not fill the hole: %r" % diffs[:5])


run_case(case)
