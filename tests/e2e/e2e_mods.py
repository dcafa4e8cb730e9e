"""A recording mod in the per-user mods folder ($HOME/.config/Brackenhold/mods):
the game announces it on standard error, the creative palette lists its
"Test Block", which the player takes and places in a new flat world; after
quitting, the mod's onShutdown is the last line of its log and the mod data
file holds the values the mod saved."""
import glob
import os
import shutil
import time

from dmharness import Session, check, run_case, wait_until
from palette import FIRST_CELL, PAL_FIRST, changed, hotbar_in_player_file, open_creative_palette, palette_gone

MOD_BLOCK = 397  # the first mod block


def case():
    lib = os.environ.get("DM_E2E_RECORDING_MOD")
    check(lib and os.path.exists(lib), "DM_E2E_RECORDING_MOD names no library: %r" % lib)
    with Session() as s:
        work, home = s.new_workdir("mods")
        mods = os.path.join(home, ".config", "Brackenhold", "mods")
        os.makedirs(mods)
        shutil.copy(lib, os.path.join(mods, "testmod.so"))
        game = s.start_game(workdir=work)
        win = game.wait_window()
        wait_until(lambda: "[ModLoader] Loaded: testmod v1.0\n" in game.stderr(), 30,
                   what="the mod's Loaded line on standard error")
        try:
            game.flat_world(win)
            open_palette = open_creative_palette(game, win)
            game.type(win, "test block")
            time.sleep(0.5)
            game.click(win, *FIRST_CELL)
            game.wait_screen(lambda im: changed(open_palette, im, PAL_FIRST) > 0.3, timeout=20,
                             what="the Test Block in the palette's hotbar row")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            # The first motion after capture only records where the pointer is.
            for dy in ("1", "300"):
                game._xdotool("mousemove_relative", "--", "0", dy)
                time.sleep(0.5)
            before = game.screenshot()
            game._xdotool("click", "3")
            game.wait_screen(lambda im: changed(before, im, (440, 260, 840, 700)) > 0.02, timeout=20,
                             what="the Test Block placed in front")
        finally:
            game._xdotool("keyup", "--window", win, "i", "Tab", "Escape")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        block, item, count = hotbar_in_player_file(saves[0] + ".player")[0]
        check((block, item) == (MOD_BLOCK, 0), "first hotbar slot holds %r" % ((block, item, count),))
        check(count == 63, "the stack holds %d Test Blocks, not one fewer than 64" % count)

        with open(os.path.join(home, "testmod.log")) as f:
            lines = f.read().splitlines()
        check(lines and lines[-1] == "onShutdown", "the mod's log ends %r" % lines[-3:])
        with open(os.path.join(home, ".config", "Brackenhold", "moddata", "moddata.txt"), "rb") as f:
            data = set(f.read().split(b"\n"))
        for line in (b"testmod\x1ffrom_init\x1fyes", b"testmod\x1fname\x1ftestmod"):
            check(line in data, "moddata.txt lacks %r: %r" % (line, data))


run_case(case)
