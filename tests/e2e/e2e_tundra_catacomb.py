"""A player finds a Tundra Catacomb near spawn: the generation tool picks a
seed whose catacomb (with the Tundra Catacomb slider at its lowest) has its
origin within 100 blocks of spawn; the world is created with that seed and
slider, the start-up burst ends, and the game is closed. The world file then
holds the boss chest's record on the crypt altar's Chest, with its contents."""
import glob
import os
import re

from dmharness import Session, block_at, check, gentool, parse_chunks_and_chests, read_world_file, run_case
CHEST = 185

RUNITE_HELMET, RUNITE_CHEST, LEGENDARY_WAND, COMET_GEM, COIN = 33, 38, 124, 102, 93


def case():
    code, out = gentool("seeds", "tundra catacomb", 100, "--screen", "--catacomb-rarity", 10,
                        "--tries", 20000)
    check(code == 0, "no seed found: " + out)
    seed = int(re.match(r"seed (-?\d+):", out).group(1))
    code, out = gentool("structures", 0, 0, 600, "--screen", "--catacomb-rarity", 10, "--seed", seed)
    check(code == 0, "listing failed: " + out)
    sites = [tuple(int(v) for v in line.split()[2:5]) for line in out.splitlines()
             if line.startswith("tundra catacomb ")]
    check(sites, "the listing names no catacomb: " + out)

    # The game's own settings: the catacomb lies beyond the cheap start's
    # four chunks, and only chunks generated around the player are saved.
    with Session(graphics_preset=None) as s:
        game = s.start_game("catacomb")
        win = game.wait_window()
        game.new_world(win, what="the world in play", seed=seed, structures={"Tundra Catacomb": 0.0})
        game.wait_view_settled().save(os.path.join(s.artifacts, "settled.ppm"))
        game.close_and_check_exit(win, 90)

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        _, payload = read_world_file(saves[0])
        chunks, chests = parse_chunks_and_chests(payload)
        bosses = [(pos, slots) for pos, slots in chests if slots[2][2] == LEGENDARY_WAND]
        check(bosses, "no boss chest among %d chest records (catacombs %r)" % (len(chests), sites))
        for pos, slots in bosses:
            check(block_at(chunks, *pos) == CHEST, "boss chest record at %r stands on %r" % (pos, block_at(chunks, *pos)))
            # Two levels this near spawn: the deepest floor lies 48 below the ground.
            owner = [c for c in sites if abs(pos[0] - c[0]) <= 40 and abs(pos[2] - c[2]) <= 40 and pos[1] == c[1] - 45]
            check(owner, "boss chest at %r is on no catacomb's altar (%r)" % (pos, sites))
            items = [(item, count) for _, count, item in slots[:5]]
            want = [(RUNITE_HELMET, 1), (RUNITE_CHEST, 1), (LEGENDARY_WAND, 1), (COMET_GEM, 1), (COIN, 350)]
            check(items == want, "boss chest holds %r" % items)
            check(all(c == 0 for _, c, _ in slots[5:]), "slots after the fifth are not empty")
        # The catacomb the seed was picked for has its boss chest in the file.
        near = [c for c in sites if (c[0] ** 2 + c[2] ** 2) ** 0.5 <= 100]
        check(any(abs(pos[0] - c[0]) <= 40 and abs(pos[2] - c[2]) <= 40 for c in near for pos, _ in bosses),
              "no boss chest of the catacombs near spawn %r among %r" % (near, [p for p, _ in bosses]))
        for pos, _ in chests:
            b = block_at(chunks, *pos)
            check(b in (None, CHEST), "chest record at %r stands on block %r" % (pos, b))


run_case(case)
