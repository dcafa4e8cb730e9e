"""A player sets the Desert Pyramid slider to its most common (1 in 20
chunks) and the Biome Size slider to its smallest, types a seed the
generation tool picked for a pyramid within 100 blocks of the spawn, and
closes the game once the land around has been saved. The world file holds
the pyramid's gold cap at (X, H + 15, Z), H the ground height the pyramid was
planned on, and its stepped body: every layer above the hall runs whole at
its own height through the centre, across the borders of the saved chunks
it spans; the saved chunks equal the tool's generation of them."""
import time

from dmharness import Session, check, gentool, run_case, world_settings

SAND_STONE, GOLD_BLOCK = 13, 133
SETTINGS = ["--screen", "--pyramid-rarity", 20, "--biome-size", 0]


def pyramid_seed():
    code, out = gentool("seeds", "desert pyramid", 100, "--tries", 200000, *SETTINGS)
    check(code == 0, "no pyramid seed: " + out)
    words = out.split()                    # seed N: desert pyramid X H Z extent 28
    return int(words[1].rstrip(":")), int(words[4]), int(words[5]), int(words[6])


def blocks(path, places):
    code, out = gentool("blocks", path, *[v for p in places for v in p])
    check(code == 0, "blocks: " + out)
    rows = [r.split() for r in out.splitlines()]
    got = {tuple(int(v) for v in r[:3]): int(r[3]) for r in rows
           if len(r) == 4 and all(v.lstrip("-").isdigit() for v in r)}
    return [got[p] for p in places]


def body_rows(X, H, Z):
    """Each layer k of the body from 11 (above the doorway and the stair) to
    the cap, along x and along z through the centre: (place, block) pairs."""
    rows = []
    for k in range(11, 24):
        y, half = H - 8 + k, 24 - k
        want = GOLD_BLOCK if k == 23 else SAND_STONE
        for d in range(-half, half + 1):
            rows.append(((X + d, y, Z), want))
            rows.append(((X, y, Z + d), want))
    return rows


def pyramid_missing(path, X, H, Z):
    rows = body_rows(X, H, Z)
    got = blocks(path, [p for p, _ in rows])
    return [(p, g, w) for (p, w), g in zip(rows, got) if g != w]


def case():
    seed, X, H, Z = pyramid_seed()
    with Session() as s:
        game = s.start_game("pyramid")
        win = game.wait_window()
        game.new_world(win, seed=seed, terrain={"Biome Size": 0.0}, structures={"Desert Pyramid": 0.0},
                       what="the world in play")
        # The start-up burst: saves from the pause menu until the pyramid is
        # in the file, then the window closed as a player does.
        missing = ["a save"]
        deadline = time.monotonic() + 150
        while missing and time.monotonic() < deadline:
            time.sleep(3)
            missing = pyramid_missing(game.save_from_pause_menu(win), X, H, Z)
        game.close_and_check_exit(win, 120)
        path = game.the_save()
        got = world_settings(path)
        check((got["seed"], got["pyramidRarity"], got["biomeSize"]) == (seed, 20, 0.0), "settings %r" % got)

        cap = blocks(path, [(X + dx, H + 15, Z + dz) for dx in (-1, 0, 1) for dz in (-1, 0, 1)])
        check(cap == [GOLD_BLOCK] * 9, "the cap at (%d, %d, %d) holds %r" % (X, H + 15, Z, cap))
        missing = pyramid_missing(path, X, H, Z)
        check(not missing, "body cells not as built (place, saved, wanted): %r" % missing[:12])
        code, out = gentool("compare", path, 40)
        check(code == 0, "saved chunks differ from their generation:\n" + out[-4000:])
        print("seed %d, the pyramid at (%d, %d, %d); %s" % (seed, X, H, Z, out.strip().splitlines()[-1]))


if __name__ == "__main__":
    run_case(case)
