"""A player's own construct is scattered through a new world: a 3 x 3 x 3
construct file lies in the construct folder, the player switches it on on
the create-world screen's STRUCTURES tab with the rarity slider at its lowest
(1 in 10 chunks, any biome), plays until the view has settled and quits. The
world file holds the construct, every non-Air cell, at each placement the
generation tool computes among the saved chunks."""
import glob
import os
import time

from dmharness import (CREATE_WORLD, TITLE_PLAY, Session, check, gentool, in_play, run_case,
                       write_construct)

STRUCTURES_TAB = (788, 69)   # window pixels, y from the top (1280 x 720)
FIRST_ROW_TOGGLE = (60, 230)
FIRST_ROW_RARITY = (125, 220)  # on the rarity bar, near its left end
STONE, GOLD, GLASS, AIR = 1, 133, 85, 0


def cube_blocks():
    """Glass walls, a Gold Block at the corner, Air in the middle."""
    blocks = []
    for z in range(3):
        for y in range(3):
            for x in range(3):
                if (x, y, z) == (1, 1, 1):
                    blocks.append(AIR)
                elif (x, y, z) == (0, 0, 0):
                    blocks.append(GOLD)
                else:
                    blocks.append(GLASS if y else STONE)
    return blocks


def case():
    # Where the construct's hosts lie follows from its file's path, which
    # holds the run's own temporary folder: within the cheap preset's four
    # chunks about one run in 27 would save fewer than two placements. The
    # medium preset's eight chunks save some 30 on average.
    with Session(graphics_preset="medium") as s:
        work, home = s.new_workdir("construct")
        path = write_construct(home, "cube.vcs", (3, 3, 3), cube_blocks())
        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.title_screen(win)
        game.click_to_next_screen(win, *TITLE_PLAY, what="the create-world screen")
        game.click(win, *STRUCTURES_TAB)
        time.sleep(0.3)
        game.click(win, *FIRST_ROW_TOGGLE)
        time.sleep(0.3)
        # Drag the rarity knob past the bar's left end: its lowest, 10.
        game._xdotool("mousemove", "--window", win, *FIRST_ROW_RARITY)
        game._xdotool("mousedown", 1)
        time.sleep(0.1)
        game._xdotool("mousemove", "--window", win, 20, FIRST_ROW_RARITY[1])
        time.sleep(0.1)
        game._xdotool("mouseup", 1)
        time.sleep(0.3)
        game.screenshot("structures_tab")
        game.click(win, *CREATE_WORLD)
        game.choose_companion(win, timeout=90, keep=False)
        game.wait_screen(in_play, timeout=90, what="the new world")
        game.wait_view_settled(timeout=120)
        game.close_and_check_exit(win, 90)

        err = game.stderr()
        want = "DEBUG: Checking construct %s (rarity=10, biome=0)" % path
        check(want in err, "no %r line on standard error:\n%s" % (want, err[-3000:]))
        check("DEBUG: SUCCESS! Placed construct " + path in err, "no construct was placed:\n" + err[-3000:])

        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        code, out = gentool("constructs", saves[0], path, 10, 0)
        check(code == 0, "the world file lacks construct cells:\n" + out[-4000:])
        lines = out.strip().splitlines()
        print(lines[-1])
        placements = [l for l in lines if l.startswith("placement ")]
        check(len(placements) >= 2, "only %d placements among the saved chunks:\n%s" % (len(placements), out))
        # Each placement lies whole in its saved host chunk: 26 non-Air cells.
        for l in placements:
            cells = int(l.split()[8])
            check(cells == 26, "a placement with %d of its 26 cells saved: %s" % (cells, l))


run_case(case)
