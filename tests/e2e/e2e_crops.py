"""A new player in the flat world turns to creative and takes a hoe and
wheat seeds from the palette's ITEMS tab, looks down at the grass ahead,
tills it with the hoe and sows the seeds on the tilled dirt. With the crop
clock sped up (DM_CROP_CLOCK_SCALE), the player saves from the console
until a save holds the wheat grown; the player leaves, and the world file
holds the wheat one or more stages on from the seedling, on farm land."""
import glob
import os
import time

from dmharness import Session, block_at, check, parse_chunks_and_chests, read_world_file, run_case, wait_until
from palette import PAL_B, PAL_L, changed, open_creative_palette, palette_gone, take_from_palette, top

B_FARM_LAND, B_WHEAT_S0, B_WHEAT_S3 = 328, 329, 332
ITEMS_TAB = (int(PAL_L + 352), int(top(PAL_B + 499)))
HOTBAR_LEFT = (1280 - 482) / 2.0


def hotbar_slot(i, inset=6):
    x = int(HOTBAR_LEFT + 54 * i)
    return (x + inset, top(62) + inset, x + 50 - inset, top(12) - inset)


def sky_share(im):
    return im.share(lambda p: p[2] > p[1] + 20 and p[2] > p[0] + 40, 0, 0, im.width, 120, step=16)


def wheat_cells(path):
    _, payload = read_world_file(path)
    chunks, _ = parse_chunks_and_chests(payload)
    found = []
    wheat = set(range(B_WHEAT_S0, B_WHEAT_S3 + 1))
    for (cx, cz), cells in chunks.items():
        if wheat.isdisjoint(cells):
            continue  # most chunks: one look at C speed, not 65536 in Python
        for i, b in enumerate(cells):
            if B_WHEAT_S0 <= b <= B_WHEAT_S3:
                x, rest = divmod(i, 256 * 16)
                y, z = divmod(rest, 16)
                found.append(((cx * 16 + x, y, cz * 16 + z), b))
    return chunks, found


def case():
    with Session() as s:
        # Every second of play is 400 s of the crop clock: a growth step every
        # frame, so a few frames take the seedling a stage on in any season.
        game = s.start_game("crops", extra_env={"DM_CROP_CLOCK_SCALE": "400"})
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            game.click(win, *ITEMS_TAB)
            time.sleep(0.5)
            empty = game.screenshot()
            for name in ("hoe", "wheat seeds"):  # hotbar slots 1 and 2
                take_from_palette(game, win, name)
            game.key(win, "Escape")
            shot = game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            check(changed(empty, shot, hotbar_slot(1)) > 0.1, "no seeds in the second hotbar slot")

            # Down at the grass a step ahead: till it, then sow on it.
            game._xdotool("mousemove_relative", "--", "0", "1")
            game._xdotool("mousemove_relative", "--", "0", "300")
            game.wait_screen(lambda im: sky_share(im) < 0.05, timeout=30, what="the view turned down at the grass")
            game.key(win, "1")
            time.sleep(0.5)
            game._xdotool("click", "1")
            game.wait_frames(3)  # tilled before the seeds are taken up
            game.key(win, "2")
            time.sleep(0.5)
            before = game.screenshot()
            game._xdotool("click", "3")
            # The one seed leaves the hotbar when it is sown.
            game.wait_screen(lambda im: changed(before, im, hotbar_slot(1)) > 0.1, timeout=30,
                             what="the seeds sown from the second slot")
            # Slow frames count less game time: saves tell when the wheat has grown.
            grown = []

            def wheat_grown():
                check(game.running(), "the game exited:\n" + game.stderr())
                _, found = wheat_cells(game.save_by_console(win))
                grown[:] = found
                return any(b > B_WHEAT_S0 for _, b in found)
            wait_until(wheat_grown, 120, step=0.0, what="the wheat grown in a save")
            print("wheat in a save during play: %r" % grown)
        finally:
            game._xdotool("keyup", "--window", win, "i", "Tab", "Escape", "1", "2")
            game._xdotool("mouseup", "1")
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        chunks, wheat = wheat_cells(saves[0])
        print("wheat in the world file: %r" % wheat)
        check(len(wheat) == 1, "wheat cells in the world file: %r" % wheat)
        (x, y, z), stage = wheat[0]
        check(block_at(chunks, x, y - 1, z) == B_FARM_LAND, "no farm land under the wheat at %r" % ((x, y, z),))
        check(stage > B_WHEAT_S0, "the wheat at %r is still a seedling" % ((x, y, z),))


run_case(case)
