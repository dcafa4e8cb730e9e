"""Names held by keys and protection seen by the players, with three games and
a bare ENet player. The host logs in as "Host", hosts a new world, walks a few
blocks ahead of the spawn and builds a short Stone wall (a pillar) under
herself, then marks a region round it with F6, F7 and "/perm". "Guest" logs in
and joins: his view ahead is the wall. His left click at it changes nothing,
on his screen or in the host's world. The bare player (the net probe) joins
and sends the break packet for a wall block: it gets the Stone back, and the
host's world file still holds the wall after quitting. Outside the region,
the guest's break at the floor sticks in the host's world. Once the guest has
quit, a third game with a HOME of its own logs in as "Guest" too and joins: it
is kicked with "This name belongs to another player", and the host's "list"
never shows it."""
import os
import re
import subprocess

import struct
import time

from dmharness import Session, check, read_world_file, run_case, wait_until
from console_screen import last_lines_are
from multiplayer import host as host_world, join, wait_port_free
from palette import FIRST_CELL, PAL_LEFT_MARGIN, PAL_RIGHT_MARGIN, PALETTE_PANEL, changed, covered

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROBE_EXE = os.environ.get("DM_NET_PROBE_EXE") or os.path.join(REPO, "build", "tests", "e2e", "dm_net_probe")
TAKEN = "Network: kicked \u2014 This name belongs to another player"
# As the joining case builds and reads the host's world.
HEAD_AND_POSITION = 168 + 12
B_AIR, B_STONE = 0, 1


def chunks(path):
    """{(cx, cz): [block of each cell]} of a saved world, and its seed."""
    version, payload = read_world_file(path)
    (seed,) = struct.unpack_from("<i", payload, 0)
    (count,) = struct.unpack_from("<I", payload, HEAD_AND_POSITION)
    pos = HEAD_AND_POSITION + 4
    out = {}
    for _ in range(count):
        cx, cz, length = struct.unpack_from("<iiI", payload, pos)
        pos += 12
        cells = []
        for i in range(length // 4):
            run, block = struct.unpack_from("<HH", payload, pos + 4 * i)
            cells.extend([block] * run)
        out[(cx, cz)] = cells
        pos += length
    return out, seed


def palette_up(im):
    """The palette's own margins covered (the spawn's dark floor tiles stand
    beside the panel, so its surroundings tell nothing)."""
    return covered(im, PAL_LEFT_MARGIN) > 0.85 and covered(im, PAL_RIGHT_MARGIN) > 0.85


def saved_feet(path):
    _, payload = read_world_file(path)
    return struct.unpack_from("<3f", payload, 168)


def at_rest(game, win):
    """The host's feet once two saves in a row find them at the same height."""
    last = [None]

    def still():
        y = saved_feet(game.save_from_pause_menu(win))[1]
        same = last[0] is not None and abs(y - last[0]) < 1e-3
        last[0] = y
        return y if same else None
    return wait_until(still, 90, step=0.2, what="the body at rest")


def look_down(game):
    game._xdotool("mousemove_relative", "--", "0", "1")
    game._xdotool("mousemove_relative", "--", "0", "900")


def differences(a, b):
    """(chunk, cell index, block in a, block in b) of every cell that differs."""
    out = []
    for key in sorted(set(a) & set(b)):
        for i, (x, y) in enumerate(zip(a[key], b[key])):
            if x != y:
                out.append((key, i, x, y))
    return out





def say(game, win, line, *answer):
    game.console(win, line, lambda: game.wait_screen(last_lines_are("> /" + line, *answer), timeout=60,
                                                     what="the answer to " + line))


def corner(game, win, key, label):
    game.key(win, key)
    pattern = re.compile(r"Corner %s set to player position: (-?\d+),(-?\d+),(-?\d+)" % label)
    found = wait_until(lambda: pattern.search(game.stdout()), 30, what="corner %s in the log" % label)
    return tuple(int(v) for v in found.groups())


def wall_blocks(path, wall):
    """The blocks of the host's saved world at the wall's cells."""
    world, _ = chunks(path)
    out = []
    for x, y, z in wall:
        cells = world.get((x // 16, z // 16))
        out.append(cells[((x % 16) * 256 + y) * 16 + z % 16] if cells else None)
    return out


def stone_ahead(im):
    return im.share(lambda p: max(p) - min(p) < 24 and 60 < sum(p) / 3 < 180, 600, 200, 680, 320)


def case():
    wait_port_free("the host")
    with Session() as s:
        host = s.start_game("host", own_display=True)
        hwin = host.wait_window()
        guest = None
        try:
            host.login(hwin, "Host", "host-secret")
            host_world(host, hwin, "the host")

            # Stone from the creative palette, then survival again.
            host.key(hwin, "Tab", "i")
            shown = host.wait_screen(palette_up, timeout=30, what="the creative palette")
            host.click(hwin, *FIRST_CELL)
            host.key(hwin, "Escape")
            host.wait_screen(lambda im: not palette_up(im) and changed(shown, im, PALETTE_PANEL) > 0.3,
                             timeout=30, what="the palette closed")
            host.key(hwin, "Tab")
            host.key(hwin, "Tab")
            at_rest(host, hwin)
            host._xdotool("keydown", "--window", hwin, "w")
            try:
                host.wait_game_time(0.3)
            finally:
                host._xdotool("keyup", "--window", hwin, "w")
            ground = at_rest(host, hwin)
            top = ground
            for _ in range(20):
                look_down(host)
                host._xdotool("keydown", "--window", hwin, "space")
                try:
                    for _ in range(20):
                        host._xdotool("click", "3")
                        time.sleep(0.05)  # paces the clicks; nothing waits on it
                finally:
                    host._xdotool("keyup", "--window", hwin, "space")
                top = at_rest(host, hwin)
                if top - ground >= 3 - 0.01:
                    break
            check(top - ground >= 3 - 0.01, "the wall reached only %.2f blocks" % (top - ground))
            fx, fy, fz = saved_feet(host.save_from_pause_menu(hwin))
            wx, wz = int(fx // 1), int(fz // 1)
            wall = [(wx, y, wz) for y in range(int(round(ground)), int(round(top)))]
            print("the wall: %r" % (wall,), flush=True)

            # The region: the wall's column and the one beside it along x, from
            # the wall's foot to above its top. Both corners are marked
            # standing (on the wall, on the floor beside it): a body in the
            # air falls between the teleport and the key.
            def teleport(x, y, z):
                say(host, hwin, "tp %.1f %.1f %.1f" % (x, y, z), "Teleported to %.1f / %.1f / %.1f" % (x, y, z))
            teleport(wx + 0.5, round(top), wz + 0.5)
            a = corner(host, hwin, "F6", "A")
            teleport(wx - 0.5, wall[0][1], wz + 0.5)
            b = corner(host, hwin, "F7", "B")
            lo = tuple(min(u, v) for u, v in zip(a, b))
            hi = tuple(max(u, v) for u, v in zip(a, b))
            check(all(lo[i] <= c[i] <= hi[i] for c in wall for i in range(3)),
                  "the region %r - %r does not hold the wall %r" % (lo, hi, wall))
            say(host, hwin, "perm create keep", "Created group 'keep'")
            say(host, hwin, "perm region set keep Keep",
                "Region 'Keep' [%d,%d,%d to %d,%d,%d] assigned to group 'keep'" % (lo + hi))
            # Back on top of the wall, out of the guest's way.
            teleport(round(fx, 1), round(fy, 1) + 0.5, round(fz, 1))
            before, _ = chunks(host.save_from_pause_menu(hwin))

            guest = s.start_game("guest", own_display=True)
            gwin = guest.wait_window()
            guest.login(gwin, "Guest", "guest-secret")
            join(guest, gwin, "the guest")
            wait_until(lambda: "Permissions: Guest connected as PLAYER" in host.stdout(), 60,
                       what="the host's line for the guest")
            guest.wait_view_settled(timeout=240, share=0.06, what="the guest's view settled")
            view = guest.screenshot("guest_sees_the_wall")
            check(stone_ahead(view) > 0.8, "the guest's view ahead is %.0f%% Stone grey" % (100 * stone_ahead(view)))

            # The guest's left click at the wall: refused on his own machine.
            guest._xdotool("mousemove_relative", "--", "0", "1")
            guest.wait_game_time(0.3)
            guest._xdotool("click", "1")
            guest.wait_game_time(1.0)
            after_click = guest.screenshot("guest_after_click_on_wall")
            check(stone_ahead(after_click) > 0.8, "the wall left the guest's screen")
            host.screenshot("host_after_guest_click")
            # The world goes on by itself (leaves, water): only the wall's cells count.
            kept = wall_blocks(host.save_from_pause_menu(hwin), wall)
            check(kept == [B_STONE] * len(wall), "the host's wall after the guest's click: %r" % kept)

            # The bare player breaks a wall block by packet: the host sends the truth back.
            cell = wall[len(wall) // 2]
            out = subprocess.run([PROBE_EXE, "25565", "Intruder", "6", "break", "%d,%d,%d" % cell],
                                 capture_output=True, text=True, timeout=60).stdout
            print(out, flush=True)
            check("sent break" in out, "the probe did not get to send its break: %r" % out[-2000:])
            check(re.search(r"place %d,%d,%d block=%d" % (cell + (B_STONE,)), out),
                  "the probe did not get the Stone back: %r" % out[-2000:])

            # Outside the region the guest's break at the floor sticks.
            # Straight down: the cell under his own feet, away from the wall.
            guest._xdotool("mousemove_relative", "--", "0", "900")
            guest.wait_game_time(0.5)
            pre_floor, _ = chunks(host.save_from_pause_menu(hwin))
            floor_before = guest.screenshot("guest_looks_at_the_floor")
            guest._xdotool("click", "1")
            guest.wait_screen(lambda im: changed(floor_before, im, (560, 280, 720, 440)) > 0.05, timeout=30,
                              what="the floor block broken on the guest's screen")
            guest.screenshot("guest_after_floor_break")

            def floor_broken():
                d = differences(pre_floor, chunks(host.the_save())[0])
                gone = [x for x in d if x[2] != B_AIR and x[3] == B_AIR]
                return gone or None
            host.save_from_pause_menu(hwin)
            wait_until(floor_broken, 60, step=0.5, what="the guest's break outside the region in the host's file")
            host.screenshot("host_after_floor_break")
        finally:
            for g in (host, guest):
                if g is not None:
                    g._xdotool("keyup", "space", "w", "Tab", "i", "Escape")
        guest.close_and_check_exit(gwin, 90)
        wait_until(lambda: "Permissions: Guest disconnected" in host.stdout(), 60, what="the guest's leave line")

        # A second "Guest" with another key.
        other = s.start_game("other", own_display=True)
        owin = other.wait_window()
        other.login(owin, "Guest", "other-secret")
        other.join(owin, ready=lambda im: True)
        wait_until(lambda: TAKEN in other.stdout(), 60, what="the second Guest's kick line")
        say(host, hwin, "list", "  No players connected")
        check("Permissions: Guest connected" not in host.stdout().split("Permissions: Guest disconnected")[-1],
              "the second Guest reached the online list")
        other.close_and_check_exit(owin, 90)

        host.close_and_check_exit(hwin, 90)
        final = wall_blocks(host.the_save(), wall)
        check(final == [B_STONE] * len(wall), "the host's last save has at the wall: %r" % final)
        for g in (host, guest, other):
            check(not g.stderr_troubles(), "standard error:\n" + g.stderr())


run_case(case)
