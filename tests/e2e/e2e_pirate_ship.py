"""A player sets the Pirate Ship slider to its most common (1 in 140 grids),
types a seed the generation tool picked for a pirate ship within 100 blocks
of the spawn at the create screen's water level (100, where the tool's bare
default is 96), and closes the game once the sea around has been saved. The
world file holds the captain's chest record, with its five stacks, on its
Chest in the stern castle, and every chunk the ship reaches is saved equal
to the tool's generation of it."""
import time

from dmharness import Session, check, gentool, run_case, world_settings

CHEST = 185
REACH = 33   # columns from the centre the hull, masts and rails may reach


def ship_seed():
    code, out = gentool("seeds", "pirate ship", 100, "--screen", "--pirate-rarity", 140, "--tries", 20000)
    check(code == 0, "no pirate ship seed: " + out)
    words = out.split()                    # seed N: pirate ship X WL Z extent 33
    return int(words[1].rstrip(":")), int(words[4]), int(words[5]), int(words[6])


def chests(path):
    code, out = gentool("chests", path)
    check(code == 0, "chests: " + out)
    return [(int(w[1]), int(w[2]), int(w[3]), int(w[5]), int(w[7]), w[8])
            for w in map(str.split, out.splitlines()) if len(w) == 9 and w[0] == "chest"]


def unsaved_chunks(path, sx, sz):
    """The chunks the ship reaches that the file does not hold."""
    cells = [(cx * 16, 0, cz * 16) for cx in range((sx - REACH) // 16, (sx + REACH) // 16 + 1)
             for cz in range((sz - REACH) // 16, (sz + REACH) // 16 + 1)]
    code, out = gentool("blocks", path, *[v for c in cells for v in c])
    check(code == 0, "blocks: " + out)
    rows = [r.split() for r in out.splitlines()]
    return [(int(r[0]) // 16, int(r[2]) // 16) for r in rows
            if len(r) == 4 and all(v.lstrip("-").isdigit() for v in r) and r[3] == "-1"]


def captains_chest(found, sx, wl, sz):
    """The chest record at the captain's place, 17 along the keel and 5
    across (the keel along x or along z)."""
    places = {(sx + 17, wl + 11, sz - 5), (sx - 5, wl + 11, sz + 17)}
    return [c for c in found if c[:3] in places]


def case():
    seed, sx, wl, sz = ship_seed()
    # The game's own settings: the ship's chunks lie beyond the cheap start's
    # four chunks, and only chunks generated around the player are saved.
    with Session(graphics_preset=None) as s:
        game = s.start_game("ship")
        win = game.wait_window()
        game.new_world(win, seed=seed, structures={"Pirate Ship": 0.0}, what="the world in play")
        # The start-up burst: saves from the pause menu until the file holds
        # every chunk of the ship, then the window closed as a player does.
        deadline = time.monotonic() + 150
        while time.monotonic() < deadline:
            game.wait_frames(10)  # the land goes on arriving between saves
            if not unsaved_chunks(game.save_from_pause_menu(win), sx, sz):
                break
        game.close_and_check_exit(win, 120)
        path = game.the_save()
        got = world_settings(path)
        check((got["seed"], got["pirateShipRarity"], got["waterLevel"]) == (seed, 140, wl), "settings %r" % got)

        missing = unsaved_chunks(path, sx, sz)
        check(not missing, "chunks of the ship not saved: %r" % missing)
        captain = captains_chest(chests(path), sx, wl, sz)
        check(len(captain) == 1 and captain[0][3:] == (CHEST, 5, "saved"),
              "the captain's chest record at the ship (%d, %d): %r" % (sx, sz, captain))
        code, out = gentool("compare", path, 40, "--creatures")
        check(code == 0, "saved chunks differ from their generation:\n" + out[-4000:])
        print("seed %d, the ship at (%d, %d, %d), its captain's chest %r; %s"
              % (seed, sx, wl, sz, captain[0][:3], out.strip().splitlines()[-1]))


if __name__ == "__main__":
    run_case(case)
