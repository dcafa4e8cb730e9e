"""A player finds a Guard Tower near spawn: the generation tool picks a seed
whose tower (with the Guard Tower and Lighthouse sliders at their lowest)
stands within 100 blocks of spawn; the world is created with that seed and
those sliders, the start-up burst ends, and the game is closed. The world file
then holds the tower's stock chest record on its Chest, with its contents."""
import glob
import os
import re

from dmharness import Session, block_at, check, gentool, parse_chunks_and_chests, read_world_file, run_case
CHEST = 185
IRON_ORE, IRON_SWORD, IRON_HELMET, COIN = 31, 2, 29, 93
SETTINGS = ["--screen", "--tower-rarity", 10, "--lighthouse-rarity", 10]


def case():
    code, out = gentool("seeds", "guard tower", 100, *SETTINGS, "--tries", 20000)
    check(code == 0, "no seed found: " + out)
    m = re.match(r"seed (-?\d+): guard tower (-?\d+) (-?\d+) (-?\d+)", out)
    check(m, "unexpected answer: " + out)
    seed, X, H, Z = (int(v) for v in m.groups())

    # The game's own settings: the tower may stand up to 100 blocks away,
    # beyond the cheap start's four chunks, and only generated chunks are saved.
    with Session(graphics_preset=None) as s:
        game = s.start_game("guard_tower")
        win = game.wait_window()
        game.new_world(win, what="the world in play", seed=seed,
                       structures={"Guard Tower": 0.0, "Lighthouse": 0.0})
        game.wait_view_settled().save(os.path.join(s.artifacts, "settled.ppm"))
        game.close_and_check_exit(win, 90)

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        _, payload = read_world_file(saves[0])
        chunks, chests = parse_chunks_and_chests(payload)
        stock = (X + 1, H + 1, Z + 1)
        found = [slots for pos, slots in chests if tuple(pos) == stock]
        check(found, "no chest record at %r among %d (tower at %r)" % (stock, len(chests), (X, H, Z)))
        check(block_at(chunks, *stock) == CHEST, "the stock chest stands on %r" % block_at(chunks, *stock))
        slots = found[0]
        check(slots[0][0] == IRON_ORE and slots[0][1] == 10, "slot 0 holds %r" % (slots[0],))
        items = [(item, count) for _, count, item in slots[1:4]]
        check(items == [(IRON_SWORD, 1), (IRON_HELMET, 1), (COIN, 30)], "slots 1-3 hold %r" % items)
        check(all(c == 0 for _, c, _ in slots[4:]), "slots after the fourth are not empty")
        for pos, _ in chests:
            b = block_at(chunks, *pos)
            check(b in (None, CHEST), "chest record at %r stands on block %r" % (pos, b))
        print("seed %d, the tower at (%d, %d, %d)" % (seed, X, H, Z))


run_case(case)
