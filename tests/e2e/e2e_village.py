"""A player's new world holds a village: the player turns towards the village
nearest the spawn, flies there and closes the game once the view around it
has filled in. The saved world holds the village's well, its Water and its lit
lamp at the centre, each cottage's chest, the fishing hall's contest
furnishings and fish tank at their cells and every house's chest record at
its chest; every chest record of the file stands on a Chest.

Villages stand where fixed hashes put them, one to a 1012-block cell with the
centre 486 to 525 blocks into the cell, whatever the seed: none lies within
100 blocks of the spawn at (0, 0), the nearest candidates about 700 to 740
blocks away. The seed only decides whether a candidate is built, so the
generation tool picks a seed whose village at (-522, -517), which has a
cottage, is built; the player reaches it in creative flight."""
import glob
import math
import os
import struct
import time

from dmharness import Session, check, gentool, read_world_file, run_case, turn_view

VILLAGE = (-522, -517)    # the cell (-1, -1) candidate: a cottage on plot 1
POSITION_AT = 168         # the player's position follows the settings head in the payload
SENSITIVITY = 0.1         # degrees of view turned per pixel of mouse motion
FLY_SPEED = 150.0         # blocks a second flying with W and Control held
WATER, CHEST, LAMP_LIT = 4, 185, 189
PLOTS = [(0, -24), (0, -46), (0, 24), (0, 46), (-24, 0), (-46, 0), (24, 0), (46, 0)]
# The fishing hall's furnishings, from its origin (the plot centre at the village level).
FISHING_HALL = [((-2, 1, -1), 392, "Leaderboard Dock"), ((2, 1, -1), 394, "Fish Contest Board"),
                ((0, 1, 2), 393, "Trophy Block"), ((0, 2, 4), 391, "Fish Tank")]
# Where each house type keeps its chest: cottage, forge, hall, watchtower.
CHEST_AT = {0: (3, 1, -1), 1: (3, 1, 3), 2: (3, 1, 4), 4: (-1, 19, -1)}


def position_hash(a, b, salt):
    m = 0xFFFFFFFF
    h = (a * 374761393 + b * 1234567891 + salt) & m
    h = ((h ^ (h >> 13)) * 1540483477) & m
    return h ^ (h >> 15)


def cottage_plots(cx, cz, cell):
    """Plot centres that hold a cottage: not the fishing hall's plot (vh & 7),
    house type (vh >> 4k) mod 5 equal to 0."""
    vh = position_hash(cell[0] & 0xFFFFFFFF, cell[1] & 0xFFFFFFFF, 55667)
    return [(cx + dx, cz + dz) for k, (dx, dz) in enumerate(PLOTS) if k != (vh & 7) and (vh >> (4 * k)) % 5 == 0]


def buildings(cx, cz, cell):
    """(what, x, z) of each plot: "fishing hall" on plot vh & 7, "barn" where
    the type is 3, else the house type."""
    vh = position_hash(cell[0] & 0xFFFFFFFF, cell[1] & 0xFFFFFFFF, 55667)
    out = []
    for k, (dx, dz) in enumerate(PLOTS):
        t = (vh >> (4 * k)) % 5
        out.append(("fishing hall" if k == (vh & 7) else ("barn" if t == 3 else t), cx + dx, cz + dz))
    return out


def village_seed():
    """The first seed, from 1 on, whose village at VILLAGE is built; its
    level (the listing's y)."""
    first = 1
    for _ in range(50):
        code, out = gentool("seeds", "village", 740, "--screen", "--from", first, "--tries", 2000)
        check(code == 0, "no village seed: " + out)
        words = out.split()           # seed N: village x y z extent e
        seed, x, y, z = int(words[1].rstrip(":")), int(words[3]), int(words[4]), int(words[5])
        if (x, z) == VILLAGE:
            return seed, y
        first = seed + 1
    check(False, "no seed builds the village at %r" % (VILLAGE,))


def saved_xz(path):
    _, payload = read_world_file(path)
    x, _, z = struct.unpack_from("<3f", payload, POSITION_AT)
    return x, z


def fly_to(game, win, tx, tz):
    """Creative flight to (tx, tz): a leg towards the target, a save from the
    pause menu to read where it ended, the view turned by how far the leg
    strayed, until the player is there. Each leg is held for game time
    counted from the frames drawn (a frame counts at most 0.1 s of flight),
    so a slow machine flies the same legs, only slower."""
    game.key(win, "Tab")   # creative: flight, the eye where it was
    game._xdotool("keydown", "--window", win, "space")
    try:
        game.wait_game_time(1.0)   # a second's climb: above the hills near the spawn
    finally:
        game._xdotool("keyup", "--window", win, "space")
    # From north (yaw -90) towards the target, the view level (pitch -20 to 0).
    x, z = 0.0, 0.0
    wanted = math.degrees(math.atan2(tz - z, tx - x))
    turn_view(game, int(round((wanted + 90.0) / SENSITIVITY)), int(round(-20.0 / SENSITIVITY)))
    speed = FLY_SPEED
    for _ in range(12):
        left = math.hypot(tx - x, tz - z)
        if left < 24:
            return
        # Three quarters of the way at the last leg's pace, so a leg seldom
        # overshoots; the keys held for that much game time, by the game's own clock.
        held = min(20.0, max(0.2, 0.75 * left / speed))
        game._xdotool("keydown", "--window", win, "Control_L", "w")
        try:
            game.wait_game_time(held)
        finally:
            game._xdotool("keyup", "--window", win, "w", "Control_L")
        nx, nz = saved_xz(game.save_from_pause_menu(win))
        moved = math.hypot(nx - x, nz - z)
        if moved > 8:   # the way the leg went, and the way still to go
            went = math.degrees(math.atan2(nz - z, nx - x))
            wanted = math.degrees(math.atan2(tz - nz, tx - nx))
            d = (wanted - went + 180.0) % 360.0 - 180.0
            turn_view(game, int(round(d / SENSITIVITY)), 0)
        print("leg: %.1f s of game time held, at (%.0f, %.0f)" % (held, nx, nz))
        # The next leg is timed by this one's pace (the flight speeds up from rest).
        speed = min(FLY_SPEED, max(10.0, moved / held))
        x, z = nx, nz
    check(math.hypot(tx - x, tz - z) < 24, "the flight ended at (%.0f, %.0f), not at (%d, %d)" % (x, z, tx, tz))


def blocks(path, *places):
    args = [v for p in places for v in p]
    code, out = gentool("blocks", path, *args)
    check(code == 0, "blocks: " + out)
    rows = [line.split() for line in out.splitlines()]
    return [int(r[3]) for r in rows if len(r) == 4 and all(v.lstrip("-").isdigit() for v in r)]


def village_saved(path, cx, vy, cz, cottages, plots):
    """What of the village the saved world lacks: [] once it holds it all."""
    lacks = []
    hall = [(x + dx, vy + dy, z + dz, kind, name) for what, x, z in plots if what == "fishing hall"
            for (dx, dy, dz), kind, name in FISHING_HALL]
    for (x, y, z, kind, name), got in zip(hall, blocks(path, *[h[:3] for h in hall])):
        if got != kind:
            lacks.append("the fishing hall's %s at (%d, %d, %d) (%d there)" % (name, x, y, z, got))
    well, lamp = blocks(path, (cx, vy + 1, cz), (cx, vy + 4, cz))
    if well != WATER:
        lacks.append("Water at the well's centre (%d there)" % well)
    if lamp != LAMP_LIT:
        lacks.append("the lit lamp above it (%d there)" % lamp)
    code, out = gentool("chests", path)
    check(code == 0, "chests: " + out)
    chests = [tuple(int(v) for v in (w[1], w[2], w[3], w[5], w[7])) for w in map(str.split, out.splitlines())
              if len(w) == 9 and w[0] == "chest"]
    off = [c for c in chests if c[3] != CHEST]
    check(not off, "chest records not on a Chest: %r" % off)
    for hx, hz in cottages:
        inside = [c for c in chests if abs(c[0] - hx) <= 8 and abs(c[2] - hz) <= 8 and c[4] > 0]
        if len(inside) != 1:
            lacks.append("the chest of the cottage at (%d, %d) (%r)" % (hx, hz, inside))
    for what, x, z in plots:
        if what in CHEST_AT:
            dx, dy, dz = CHEST_AT[what]
            at = (x + dx, vy + dy, z + dz)
            if not [c for c in chests if c[:3] == at and c[4] > 0]:
                lacks.append("the chest record of the house of type %d at %r" % (what, at))
    return lacks


def case():
    seed, vy = village_seed()
    cx, cz = VILLAGE
    cottages = cottage_plots(cx, cz, (-1, -1))
    check(cottages, "no cottage in the village")
    plots = buildings(cx, cz, (-1, -1))
    check({p[0] for p in plots} == {0, 1, 2, 4, "barn", "fishing hall"}, "not every building: %r" % plots)
    with Session() as s:
        game = s.start_game("village")
        win = game.wait_window()
        # A short render distance, as a player on a slow machine sets it:
        # the village needs 64 blocks around the player, the flight no more.
        game.title_screen(win)
        game.set_render_distance(win, 6)
        game.new_world(win, seed=seed, what="the world in play")
        fly_to(game, win, cx, cz)
        # The start-up burst around the village: saves until the file holds
        # what the village has, then the window closed as a player does.
        lacks = ["a save"]
        deadline = time.monotonic() + 150
        while lacks and time.monotonic() < deadline:
            game.wait_frames(10)  # the land goes on arriving between saves
            lacks = village_saved(game.save_from_pause_menu(win), cx, vy, cz, cottages, plots)
            print("saved; lacking %r" % lacks)
        game.screenshot("village")
        game.close_and_check_exit(win, 120)
        path = game.the_save()
        lacks = village_saved(path, cx, vy, cz, cottages, plots)
        check(not lacks, "the saved world lacks " + "; ".join(lacks))
        x, z = saved_xz(path)
        print("seed %d, the village at (%d, %d, %d), the player at (%.0f, %.0f), cottages %r"
              % (seed, cx, vy, cz, x, z, cottages))


if __name__ == "__main__":
    run_case(case)
