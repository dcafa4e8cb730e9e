"""A new player lands at the spawn rotunda: after a new world with the default
settings is closed, its world file holds the rotunda's floor at y wl + 5 in
chunk (0, 0) and the Chest at (2, wl + 6, 0) whose record holds the nine
stacks of starting materials; every chest record in the file stands on a
Chest. (The create-world screen's default water level wl is 100.)"""
import glob
import os
import struct

from dmharness import Session, block_at, check, parse_chunks_and_chests, read_world_file, run_case

WATER_LEVEL_AT = 12  # in the settings head
CHEST = 185
MARBLE_BLACK, ALABASTER = 153, 25
STARTING_STACKS = [(37, 3), (31, 16), (6, 32), (33, 8), (34, 4), (36, 2), (24, 20), (25, 12), (38, 3)]


def case():
    with Session() as s:
        game = s.start_game("rotunda")
        win = game.wait_window()
        game.new_world(win, what="the world at the rotunda")
        game.close_and_check_exit(win, 90)

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        version, payload = read_world_file(saves[0])
        check(version == 6, "world file version %d" % version)
        chunks, chests = parse_chunks_and_chests(payload)
        (wl,) = struct.unpack_from("<i", payload, WATER_LEVEL_AT)
        check(wl == 100, "the default water level is %d" % wl)
        floor, chest = wl + 5, (2, wl + 6, 0)
        check((0, 0) in chunks, "chunk (0, 0) is not in the world file: %r" % sorted(chunks)[:20])

        for x in range(16):
            for z in range(16):
                want = ALABASTER if (x ^ z) % 2 == 0 else MARBLE_BLACK
                got = block_at(chunks, x, floor, z)
                check(got == want, "floor at (%d, %d, %d) is %d, not %d" % (x, floor, z, got, want))
        check(block_at(chunks, *chest) == CHEST, "no Chest at %r" % (chest,))

        records = {pos: slots for pos, slots in chests}
        check(chest in records, "no chest record at %r: %r" % (chest, list(records)))
        slots = records[chest]
        stacks = [(b, c) for b, c, _ in slots[:9]]
        check(stacks == STARTING_STACKS, "the chest holds %r" % stacks)
        check(all(c == 0 for _, c, _ in slots[9:]), "slots after the ninth are not empty")

        for pos, _ in chests:
            b = block_at(chunks, *pos)
            check(b in (None, CHEST), "chest record at %r stands on block %r" % (pos, b))


run_case(case)
