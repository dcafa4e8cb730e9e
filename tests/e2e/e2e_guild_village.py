"""A guild of three grows into a village: a saved flat world holds three
human NPCs, Alder, Birch and Cedar, near the player, and saves/guilds.json a
guild of the three. Hosting that world and playing on, saving from the
console every 15 s, the world file soon holds the village's plaza of Stone
Bricks with the well at its centre (water under a ring of Cobblestone), and
the NPC file the village's six people with a trade. A slow software renderer
runs few frames a second, so the case waits on the saved files, not on the
clock."""
import json
import os
import subprocess
import time

from console_screen import console_shown, save_npcs
from dmharness import (Session, block_at, check, hotbar_shown, make_save, parse_chunks_and_chests, read_world_file,
                       run_case, wait_until)

B_WATER, B_COBBLESTONE, B_STONE_BRICKS = 4, 64, 66
ROLE_PEOPLE = ["Barkeep", "Bard", "Watchman", "Market Vendor", "Stableman", "Town Bard"]
GUILD = {"id": "Alderwick", "name": "Alderwick", "leader": "Alder", "level": 1, "xp": 0,
         "members": [{"name": "Alder", "rank": 3, "npc": True}, {"name": "Birch", "rank": 0, "npc": True},
                     {"name": "Cedar", "rank": 0, "npc": True}]}


def npc_titles(path):
    exe = os.environ.get("DM_E2E_NPCS_EXE")
    check(exe and os.access(exe, os.X_OK), "no NPC reader (DM_E2E_NPCS_EXE)")
    out = subprocess.run([exe, path], capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        return []
    # The title is the rest of the line after the 37 fields before it.
    return [" ".join(line.split(" ")[37:]) for line in out.stdout.splitlines()]


def well_centre(path):
    """The column of a well in the world file: Water with Cobblestone on its
    eight sides one higher, in the middle of an 11 x 11 plaza of Stone Bricks;
    None when there is none."""
    _, payload = read_world_file(path)
    chunks, _ = parse_chunks_and_chests(payload)
    # The NPCs stand a few blocks from the spawn: the village is near it.
    for (cx, cz), cells in chunks.items():
        if abs(cx) > 4 or abs(cz) > 4:
            continue
        for i, b in enumerate(cells):
            if b != B_WATER:
                continue
            lx, rest = divmod(i, 256 * 16)
            y, lz = divmod(rest, 16)
            x, z = cx * 16 + lx, cz * 16 + lz
            ring = all(block_at(chunks, x + dx, y + 1, z + dz) == B_COBBLESTONE
                       for dx in (-1, 0, 1) for dz in (-1, 0, 1) if dx or dz)
            plaza = all(block_at(chunks, x + dx, y, z + dz) == B_STONE_BRICKS
                        for dx in (-5, -3, 3, 5) for dz in (-5, -3, 3, 5))
            if ring and plaza:
                return (x, y, z)
    return None


def case():
    with Session() as s:
        work, path = make_save(s, "guildvillage", "--guild-village")
        with open(os.path.join(work, "saves", "guilds.json"), "w") as f:
            f.write("[\n  " + json.dumps(GUILD, separators=(",", ":")) + "\n]\n")

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.host_world(win, 0)
        game.wait_screen(hotbar_shown, timeout=60, what="the hosted world")
        check("failed to start server" not in game.stdout(), "the world was not hosted: " + game.stdout()[-500:])
        game.key(win, "slash")
        game.wait_screen(console_shown, timeout=20, what="the console")

        found = {"well": None, "people": []}

        def village_saved():
            save_npcs(game, win, path)
            titles = npc_titles(path)
            found["people"] = [t for t in titles if t in ROLE_PEOPLE]
            if sorted(found["people"]) != sorted(ROLE_PEOPLE):
                return False
            found["well"] = well_centre(path)
            return found["well"] is not None

        deadline = time.time() + 240
        done = False
        while not done and time.time() < deadline:
            started = time.time()
            done = village_saved()
            if not done:
                # Saves 15 s apart; the frames between them go on meanwhile.
                wait_until(lambda: time.time() - started >= 15, 30, what="the next save")
        game.screenshot("guild_village")
        check(done, "after 240 s: role people %r, well %r" % (found["people"], found["well"]))
        game._xdotool("keyup", "--window", win, "slash", "Return")
        game.key(win, "Escape")
        game.close_and_check_exit(win, 90)


run_case(case)
