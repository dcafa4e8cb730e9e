"""A player sets the Desert Pyramid slider to its most common (1 in 20
chunks) and the Biome Size slider to its smallest, types a seed the
generation tool picked for a pyramid within 100 blocks of the spawn, and
closes the game once the land around has been saved. The world file holds
the pyramid's gold cap at (X, H + 15, Z), H the ground height the pyramid was
planned on, and its stepped body: every layer above the hall runs whole at
its own height through the centre, across the borders of the saved chunks
it spans; the saved chunks equal the tool's generation of them. The last
level's four loot sets, the adamantite set and the LEGENDARY WAND among them,
are chest records on Chests (in a saved chunk, or in the chunk a load
generates again), and the structures file holds the pyramid's traps once
each, its flood room, its mirror room and a plate puzzle on every level."""
import math
import re
import time

from dmharness import (Session, check, dungeon_records, gentool, parse_chunks_and_chests, puzzle_key,
                       read_structures_file, read_world_file, run_case, world_settings)

SAND_STONE, GOLD_BLOCK, ADAMANTITE_ORE, CHEST = 13, 133, 35, 185
ADAMANTITE_SWD, ADAMANTITE_HELM, ADAMANTITE_CHEST, ADAMANTITE_LEGS, ADAMANTITE_BOOTS = 5, 32, 37, 42, 47
RUNITE_INGOT, COIN, AMETHYST, DIAMOND, LEGENDARY_WAND = 68, 93, 100, 101, 124
ARROW, SPIKE, BLADE, LAVA_DRAIN, VENT = 0, 1, 2, 3, 4
PORTCULLIS, BEAM_EMITTER, BEAM_TARGET = 359, 389, 390
TRAP_BLOCK = {ARROW: 371, VENT: 372, BLADE: 375, LAVA_DRAIN: 376}   # a spike plate is a plain floor cell
ARMS = [(0, -1), (0, 1), (-1, 0), (1, 0)]   # north, south, west, east
W, R, LEVELS = 14, 9, 3                      # wing distance, core half-size, levels near the world origin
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


def floor(H, L):
    return H - 10 - 18 * L


def last_level_sets(X, H, Z):
    """{place: [(block, count, item)] of the first three slots}: the four sets
    on the last level's core hall floor."""
    y = floor(H, LEVELS - 1) + 1
    item = lambda i, n: (0, n, i)
    return {(X - 5, y, Z - 3): [item(ADAMANTITE_HELM, 1), item(ADAMANTITE_CHEST, 1), item(COIN, 150)],
            (X + 5, y, Z + 3): [item(ADAMANTITE_LEGS, 1), item(ADAMANTITE_BOOTS, 1), item(DIAMOND, 1)],
            (X + 3, y, Z - 5): [item(ADAMANTITE_SWD, 1), item(AMETHYST, 2), (ADAMANTITE_ORE, 4, 0)],
            (X - 3, y, Z + 5): [item(LEGENDARY_WAND, 1), item(RUNITE_INGOT, 2), item(COIN, 250)]}


def check_last_level_loot(path, X, H, Z):
    """Each set's chest record holds it (the other slots empty) and the block
    at its place, saved or generated again on load, is a Chest."""
    _, payload = read_world_file(path)
    _, records = parse_chunks_and_chests(payload)
    slots = {pos: s for pos, s in records}
    code, out = gentool("chests", path)
    check(code == 0, "chests: " + out)
    blocks = {(int(w[1]), int(w[2]), int(w[3])): (int(w[5]), w[8])
              for w in map(str.split, out.splitlines()) if len(w) == 9 and w[0] == "chest"}
    check(len(blocks) == len(records), "the tool lists %d chests, the file holds %d" % (len(blocks), len(records)))
    found = []
    for pos, want in last_level_sets(X, H, Z).items():
        check(pos in slots, "no chest record at %r on the last level (%d records)" % (pos, len(records)))
        got = slots[pos]
        check(got[:3] == want and all(c == 0 for _, c, _ in got[3:]), "the chest at %r holds %r" % (pos, got[:4]))
        check(blocks[pos][0] == CHEST, "the chest record at %r stands on block %r (%s)" % ((pos,) + blocks[pos]))
        found.append(blocks[pos][1])
    return found


def expected_traps(X, H, Z):
    """(kind, place, direction) of every trap of the pyramid, levels 0..2."""
    traps = []
    for ux, uz in ARMS:
        ax, az = abs(uz), abs(ux)
        px, pz = X + W * ux, Z + W * uz
        f0, f1, f2 = floor(H, 0), floor(H, 1), floor(H, 2)
        traps.append((ARROW, (px + 4 * ax, f0 + 2, pz + 4 * az), (-W * ux, 0, -W * uz)))
        traps.append((VENT, (px - 4 * ax, f1 + 1, pz - 4 * az), (0, 0, 0)))
        traps.append((VENT, (px + 4 * ax, f1 + 1, pz + 4 * az), (0, 0, 0)))
        traps.append((SPIKE, (px, f2 + 1, pz), (0, 0, 0)))
        traps.append((BLADE, (px + W // 7 * ux, f2 + 3, pz + W // 7 * uz), (W * uz, 0, W * ux)))
        if (ux, uz) == (0, -1):
            traps.append((LAVA_DRAIN, (X, f2 + 1, Z), (0, 0, 0)))
    return traps


def only_drain_lava(path, out):
    """Whether every cell the compare lists is a running lava drain's pour:
    Lava at level 1 right above a lava-drain trap of the file, Air when
    generated (the drains cycle from the first frame)."""
    drains = {(t["pos"][0], t["pos"][1] + 1, t["pos"][2])
              for t in dungeon_records(read_structures_file(path + ".structures"))["traps"]
              if t["kind"] == LAVA_DRAIN}
    cells = re.findall(r"cell (-?\d+) (-?\d+) (-?\d+): file (\d+)/(\d+)/(\d+) generated (\d+)/(\d+)/(\d+)", out)
    differing = re.search(r"(\d+) differ \((\d+) cells?\)", out)
    if not cells or not differing or int(differing.group(2)) != len(cells):
        return False
    return all((int(x), int(y), int(z)) in drains and (f, wl, ll, g) == ("75", "0", "1", "0")
               for x, y, z, f, wl, ll, g, _, _ in cells)


def check_dungeon_records(path, X, H, Z):
    d = dungeon_records(read_structures_file(path + ".structures"))
    # The traps: each once, armed, in the pyramid's lever group; no trap of
    # the file twice (blades sharing a cell swing on different axes).
    seen = {}
    for t in d["traps"]:
        seen.setdefault((t["kind"], t["pos"], t["dir"]), []).append(t)
    twice = [k for k, v in seen.items() if len(v) > 1]
    check(not twice, "traps recorded more than once: %r" % twice[:8])
    for kind, pos, direction in expected_traps(X, H, Z):
        got = seen.get((kind, pos, direction))
        check(got, "no trap of kind %d at %r swinging %r among %d trap records"
              % (kind, pos, direction, len(d["traps"])))
        check((got[0]["disabled"], got[0]["group"]) == (0, Z & 0xFFFF), "the trap at %r: %r" % (pos, got[0]))
    # Level 1's north room floods.
    f1 = floor(H, 1)
    flood = d["floods"].get(puzzle_key(X, f1, Z - W))
    check(flood, "no flood room record for (%d, %d, %d) among %r" % (X, f1, Z - W, list(d["floods"])))
    want = {"trigger": (X, f1, Z - W), "roomMin": (X - 5, f1 + 1, Z - W - 5), "roomMax": (X + 5, f1 + 6, Z - W + 5),
            "exit": (X, f1 + 1, Z - W + 5), "chest": (X, f1 + 2, Z - W - 4), "armed": 0, "solved": 0, "tier": 1}
    check({k: flood[k] for k in want} == want, "the flood room record %r" % flood)
    # The south room of the last level is the mirror room.
    f2 = floor(H, 2)
    mirror = d["mirrors"].get(puzzle_key(X, f2 + 2, Z + W + 5))
    check(mirror, "no mirror room record at (%d, %d, %d) among %r" % (X, f2 + 2, Z + W + 5, list(d["mirrors"])))
    want = {"emitter": (X, f2 + 2, Z + W + 5), "dir": (0.0, 0.0, -1.0), "target": (X - 3, f2 + 2, Z + W - 3),
            "door": (X, f2 + 1, Z + W - 6), "chest": (X, f2 + 1, Z + W - 5), "solved": 0, "tier": 2}
    check({k: mirror[k] for k in want} == want, "the mirror room record %r" % mirror)
    # A plate chamber east of every core hall, its order a shuffle of the nine.
    for L in range(LEVELS):
        f = floor(H, L)
        plates = d["plates"].get(puzzle_key(X + R + 5, f + 1, Z))
        check(plates, "no plate puzzle of level %d at (%d, %d, %d)" % (L, X + R + 5, f + 1, Z))
        want = {"plates": [(X + R + 7 + a, f, Z - 1 + b) for a in range(3) for b in range(3)], "count": 4,
                "progress": 0, "solved": 0, "gate": (X + R + 5, f + 1, Z), "chest": (X + R + 9, f + 1, Z + 2),
                "tier": L}
        check({k: plates[k] for k in want} == want, "the plate puzzle of level %d: %r" % (L, plates))
        check(sorted(plates["order"]) == list(range(9)), "level %d's plate order %r" % (L, plates["order"]))
    # The records stand on the blocks they run: the trap blocks, the beam's
    # emitter and target, each chamber's gate.
    want = [(pos, TRAP_BLOCK[kind]) for kind, pos, _ in expected_traps(X, H, Z) if kind in TRAP_BLOCK]
    want += [(mirror["emitter"], BEAM_EMITTER), (mirror["target"], BEAM_TARGET)]
    want += [((X + R + 5, floor(H, L) + 1, Z), PORTCULLIS) for L in range(LEVELS)]
    got = blocks(path, [p for p, _ in want])
    wrong = [(p, g, w) for (p, w), g in zip(want, got) if g != w]
    check(not wrong, "record places not on their blocks (place, saved, wanted; -1 not saved): %r" % wrong)
    return len(d["traps"]), len(d["floods"]), len(d["mirrors"]), len(d["plates"])


def case():
    seed, X, H, Z = pyramid_seed()
    # Sizes and level count grow with the distance from the world origin;
    # close to it the pyramid has three levels, the deepest floor above y 10.
    q = (math.hypot(X, Z) * 0.0005) ** 1.9 * 3
    check(q < 0.3 and floor(H, LEVELS - 1) >= 10, "the pyramid at (%d, %d, %d) is not of the near kind" % (X, H, Z))
    # The game's own settings: the pyramid stands beyond the cheap start's
    # four chunks, and its chunks are saved only once generated around the player.
    with Session(graphics_preset=None) as s:
        game = s.start_game("pyramid")
        win = game.wait_window()
        game.new_world(win, seed=seed, terrain={"Biome Size": 0.0}, structures={"Desert Pyramid": 0.0},
                       what="the world in play")
        # The start-up burst: saves from the pause menu until the pyramid is
        # in the file, then the window closed as a player does.
        missing = ["a save"]
        deadline = time.monotonic() + 150
        while missing and time.monotonic() < deadline:
            game.wait_frames(10)  # the land goes on arriving between saves
            missing = pyramid_missing(game.save_from_pause_menu(win), X, H, Z)
        game.close_and_check_exit(win, 120)
        path = game.the_save()
        got = world_settings(path)
        check((got["seed"], got["pyramidRarity"], got["biomeSize"]) == (seed, 20, 0.0), "settings %r" % got)

        cap = blocks(path, [(X + dx, H + 15, Z + dz) for dx in (-1, 0, 1) for dz in (-1, 0, 1)])
        check(cap == [GOLD_BLOCK] * 9, "the cap at (%d, %d, %d) holds %r" % (X, H + 15, Z, cap))
        missing = pyramid_missing(path, X, H, Z)
        check(not missing, "body cells not as built (place, saved, wanted): %r" % missing[:12])
        code, out = gentool("compare", path, 40, "--creatures")
        check(code == 0 or only_drain_lava(path, out), "saved chunks differ from their generation:\n" + out[-4000:])
        loot = check_last_level_loot(path, X, H, Z)
        counts = check_dungeon_records(path, X, H, Z)
        print("seed %d, the pyramid at (%d, %d, %d); last level's chests %r; %d traps, %d flood rooms, "
              "%d mirror rooms, %d plate puzzles in the file; %s"
              % ((seed, X, H, Z, loot) + counts + (out.strip().splitlines()[-1],)))


if __name__ == "__main__":
    run_case(case)
