"""A new player's world is generated the same way every time: once the view
around the start has filled in, the player closes the game, and every chunk
saved in the world file equals the generation tool's headless generation of
it from the file's settings. The saved land carries trees of several
families, logs and leaves both; below it lie caves and ore of many kinds."""
import glob
import os

from dmharness import Session, check, gentool, run_case

# (log id, leaf id) of the tree families.
FAMILIES = {
    "oak": (6, 7), "birch": (45, 46), "cherry": (47, 48), "dark oak": (49, 50), "maple": (51, 52),
    "palm": (53, 54), "redwood": (55, 56), "willow": (57, 58), "magic": (59, 60), "dead": (61, 62),
    "spruce": (16, 17), "fir": (18, 19), "cluster": (298, 299), "dark willow": (296, 297),
    "chocobean": (369, 370),
}

# The ore rows: coal, copper, iron, gold, mithril, adamantite, runite, topaz,
# amethyst, opal, emerald, sapphire, ruby, diamond, obsidian.
ORES = [30, 32, 31, 33, 34, 35, 36, 43, 41, 42, 38, 40, 39, 37, 44]


def census(path, *extra):
    code, out = gentool("census", path, *extra)
    check(code == 0, "census failed: " + out)
    count = {}
    for line in out.splitlines():
        fields = line.split()
        if len(fields) == 2 and all(f.isdigit() for f in fields):
            count[int(fields[0])] = int(fields[1])
    return count


def case():
    with Session() as s:
        game = s.start_game("gen")
        win = game.wait_window()
        game.new_world(win, what="the world's sky")
        game.wait_view_settled().save(os.path.join(s.artifacts, "settled.ppm"))
        game.close_and_check_exit(win, 90)

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        code, out = gentool("compare", saves[0], 40, "--creatures")
        check(code == 0, "saved chunks differ from their generation:\n" + out[-4000:])
        summary = out.strip().splitlines()[-1]
        chunks = int(summary.split()[0])
        check(chunks >= 25, "only %d chunks saved: %s" % (chunks, summary))

        count = census(saves[0])
        grown = [name for name, (log, leaf) in FAMILIES.items() if count.get(log, 0) and count.get(leaf, 0)]
        check(len(grown) >= 3, "tree families with logs and leaves: %r" % grown)
        ores = [b for b in ORES if count.get(b, 0)]
        check(len(ores) >= 6, "ore rows in the saved chunks: %r" % ores)
        deep = census(saves[0], "--below", 65)
        check(deep.get(0, 0) > 0, "no cave air below y 65: %r" % sorted(deep.items())[:8])
        check(os.path.exists(saves[0] + ".structures"), "no structures file beside the world")


run_case(case)
