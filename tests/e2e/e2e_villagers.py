"""A new player's world fills with villagers: once a save from the console
finds house inhabitants in a new world's NPC file, the world is closed, and
its NPC file holds the inhabitants of the houses near spawn, each near the
home found for it. Loading the world again puts them
back in place: a player standing in front of the nearest one sees its body
where it stands, and without the NPC file the same view shows no one there."""
import glob
import math
import os
import shutil
import struct
import time

from dmharness import (HALF_VIEW_DEGREES, Session, block_at, check, in_play, move_saved_player,
                       npc_reader_lines, parse_chunks_and_chests, read_world_file, run_case, wait_until)

SEED = 1337
POSITION_AT = 168  # the player's feet follow the settings head in the payload
HUMAN = 0
AIR = 0


def npc_lines(path):
    npcs = []
    for line in npc_reader_lines(path):
        f = line.split()
        npcs.append({"id": int(f[0]), "kind": int(f[1]), "persistent": f[2] == "1",
                     "pos": tuple(float(v) for v in f[4:7]), "home": tuple(float(v) for v in f[7:10])})
    return npcs


def villagers(npcs):
    return [n for n in npcs if n["kind"] == HUMAN and n["persistent"] and any(n["home"])]


def chunks_of(path):
    """{(cx, cz): block ids} of a world file."""
    _, payload = read_world_file(path)
    return parse_chunks_and_chests(payload)[0]


def block(chunks, x, y, z):
    """The block id of a cell; Air outside the saved chunks and heights."""
    if not 0 <= y < 256:
        return AIR
    b = block_at(chunks, x, y, z)
    return AIR if b is None else b


def saved_position(path):
    _, payload = read_world_file(path)
    return struct.unpack_from("<3f", payload, POSITION_AT)


def vantage(chunks, v):
    """A standing place 1..6 blocks from the villager (nearest first, but
    not nearer than 2 when there is a choice), on a floor, with a clear line
    of sight, and the yaw in degrees that looks at it from there."""
    vx, vy, vz = (int(math.floor(c)) for c in v)
    target = (v[0], v[1] + 0.9, v[2])
    spots = []
    for dx in range(-6, 7):
        for dz in range(-6, 7):
            d = math.hypot(dx, dz)
            if 1 <= d <= 6:
                spots.append((d < 2, d, dx, dz))
    for _, _, dx, dz in sorted(spots):
        px, pz = vx + dx, vz + dz
        for py in range(vy - 1, vy + 2):
            if block(chunks, px, py - 1, pz) == AIR:
                continue
            if block(chunks, px, py, pz) != AIR or block(chunks, px, py + 1, pz) != AIR:
                continue
            eye = (px + 0.5, py + 1.6, pz + 0.5)
            clear = True
            for k in range(1, 40):
                t = k / 40.0
                cell = tuple(int(math.floor(eye[i] + t * (target[i] - eye[i]))) for i in range(3))
                if cell not in ((vx, vy, vz), (vx, vy + 1, vz)) and block(chunks, *cell) != AIR:
                    clear = False
                    break
            if clear:
                yaw = math.degrees(math.atan2(target[2] - eye[2], target[0] - eye[0]))
                return (px + 0.5, float(py), pz + 0.5), yaw
    return None, None


def turn(game, yaw, start=-90.0, sensitivity=0.1):
    """Turns the loaded camera from `start` to `yaw` with small mouse moves."""
    delta = (yaw - start + 180.0) % 360.0 - 180.0
    pixels = int(round(delta / sensitivity))
    step = 50 if pixels > 0 else -50
    while pixels != 0:
        move = step if abs(pixels) > abs(step) else pixels
        game._xdotool("mousemove_relative", "--", str(move), "0")
        pixels -= move
        time.sleep(0.25)


def project(point, eye, width, height, yaw=-90.0, pitch=-20.0):
    """Window pixel of a world point for the loaded camera (80 degrees)."""
    yr, pr = math.radians(yaw), math.radians(pitch)
    f = (math.cos(yr) * math.cos(pr), math.sin(pr), math.sin(yr) * math.cos(pr))
    r = (-f[2], 0.0, f[0])
    rl = math.hypot(r[0], r[2])
    r = (r[0] / rl, 0.0, r[2] / rl)
    u = (r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0])
    d = [point[i] - eye[i] for i in range(3)]
    x, y, z = (sum(d[i] * a[i] for i in range(3)) for a in (r, u, f))
    k = 1.0 / math.tan(math.radians(HALF_VIEW_DEGREES))
    sx = (x * k / (width / float(height)) / z + 1.0) * 0.5 * width
    sy = (1.0 - y * k / z) * 0.5 * height
    return int(sx), int(sy), k * height / (2.0 * z)  # pixels per block there


def load_and_look(s, work, name, yaw):
    game = s.start_game(name, workdir=work)
    win = game.wait_window()
    game.load_first_world(win)
    game.wait_screen(in_play, timeout=120, what="the loaded world")
    turn(game, yaw)
    shot = game.wait_view_settled(timeout=120, what="the view of the villager's place to settle")
    shot.save(os.path.join(s.artifacts, name + ".ppm"))
    return game, win, shot


def case():
    # The game's own settings: the houses near spawn may lie beyond the cheap
    # start's four chunks, and their inhabitants come only with their chunks.
    with Session(graphics_preset=None) as s:
        game = s.start_game("first")
        work = game.workdir
        win = game.wait_window()
        game.new_world(win, seed=SEED)

        def housed():
            check(game.running(), "the game exited during play:\n" + game.stderr())
            if villagers(npc_lines(game.save_by_console(win, sidecars=(".npcs", ".player")))):
                return True
            game.wait_frames(10)  # the houses near spawn go on arriving between saves
            return False
        wait_until(housed, 150, step=0.0, what="house inhabitants with homes in a saved NPC file")
        game.close_and_check_exit(win, 120)
        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        path = saves[0]
        first = villagers(npc_lines(path))
        check(first, "no house inhabitant with a home in the NPC file")
        # They live their day: one may be out hunting or at the shops, but none
        # has strayed from its village and most are still by their houses.
        away = {v["id"]: math.hypot(v["pos"][0] - v["home"][0], v["pos"][2] - v["home"][2]) for v in first}
        check(max(away.values()) <= 96.0, "a villager far from its home: %r" % away)
        near = [i for i, d in away.items() if d <= 24.0]
        check(2 * len(near) >= len(away), "most villagers away from their homes: %r" % away)

        # The nearest one, seen from a clear spot in front of it.
        feet = saved_position(path)
        v = min(first, key=lambda n: math.dist(n["pos"], feet))
        chunks = chunks_of(path)
        spot, yaw = vantage(chunks, v["pos"])
        check(spot is not None, "no open spot in front of the villager at %r" % (v["pos"],))
        move_saved_player(path, spot)

        game, win, seen = load_and_look(s, work, "second", yaw)
        game.close_and_check_exit(win, 120)
        again = {n["id"]: n for n in villagers(npc_lines(path))}
        check(len(again) >= len(first), "villagers lost on loading: %d, then %d" % (len(first), len(again)))
        back = min(again.values(), key=lambda n: math.dist(n["pos"], v["pos"]))
        check(math.dist(back["pos"], v["pos"]) <= 8.0, "the villager did not come back to its place")

        # The same view with no NPC file: the difference is the villager.
        shutil.move(path + ".npcs", path + ".npcs.away")
        move_saved_player(path, spot)
        game, win, empty = load_and_look(s, work, "third", yaw)
        game.close_and_check_exit(win, 120)
        eye = (spot[0], spot[1] + 1.6, spot[2])
        cx, cy, ppb = project((v["pos"][0], v["pos"][1] + 0.9, v["pos"][2]), eye, seen.width, seen.height, yaw)
        half_w, half_h = int(1.2 * ppb) + 4, int(1.4 * ppb) + 4
        x0, y0 = max(0, cx - half_w), max(0, cy - half_h)
        x1, y1 = min(seen.width, cx + half_w), min(seen.height, cy + half_h)
        check(x0 < x1 and y0 < y1, "the villager projects outside the window (%d, %d)" % (cx, cy))
        changed = total = 0
        for y in range(y0, y1, 2):
            for x in range(x0, x1, 2):
                total += 1
                a, b = seen.pixel(x, y), empty.pixel(x, y)
                changed += max(abs(p - q) for p, q in zip(a[:3], b[:3])) > 30
        check(changed >= 0.05 * total, "no creature pixels where the villager stands: %d of %d changed around (%d, %d)"
              % (changed, total, cx, cy))


run_case(case)
