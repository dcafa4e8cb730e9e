"""Names held by keys and protection seen by the players, with three games and
a bare ENet player. The host logs in as "Host", hosts a new world, walks a few
blocks ahead of the spawn and builds a short Stone wall (a pillar) under
herself, then marks a region round it with F6, F7 and "/perm". "Guest" logs in
and joins: his view ahead is the wall. His left click at it changes nothing,
on his screen or in the host's world. The bare player (the net probe) joins
and sends the break packet for a wall block: it gets the Stone back, and the
host's world file still holds the wall after quitting. Outside the region,
the guest's break at the floor sticks in the host's world. Once the guest has
played a minute (his name is then his key's) and quit, a third game with a HOME of its own logs in as "Guest" too and joins: it
is kicked with "This name belongs to another player", and the host's "list"
never shows it."""
import math
import os
import re
import subprocess

from dmharness import (REPO, CaseFailed, Session, block_at, cell_differences, check, look_straight_down, run_case,
                       saved_chunks, wait_until)
from console_screen import say
from region_steps import corner
from multiplayer import guest_sees, host as host_world, join, wait_port_free
from palette import changed
from pillar_steps import jump_and_place, pillar_ahead, saved_feet, stone_then_survival

PROBE_EXE = os.environ.get("DM_NET_PROBE_EXE") or os.path.join(REPO, "build", "tests", "e2e", "dm_net_probe")
TAKEN = "Network: kicked \u2014 This name belongs to another player"
B_AIR, B_STONE = 0, 1


def wall_blocks(path, wall):
    """The blocks of the host's saved world at the wall's cells."""
    world, _ = saved_chunks(path)
    return [block_at(world, *c) for c in wall]


WALL_HEIGHT = 3  # blocks: the guest's view ahead is all wall


def built_column(unbuilt, built, feet):
    """The cells that hold Stone in the world saved after building and did
    not before, in the column round the feet (the body may stand over its
    pillar's edge) that has most of them, bottom first."""
    fx, _, fz = (int(v // 1) for v in feet)
    columns = [[(x, y, z) for y in range(256)
                if block_at(built, x, y, z) == B_STONE and block_at(unbuilt, x, y, z) != B_STONE]
               for x in range(fx - 1, fx + 2) for z in range(fz - 1, fz + 2)]
    return max(columns, key=len)


def built_wall(host, hwin, unbuilt, rounds=5):
    """The wall as the host's saved world holds it, one column of Stone at
    least WALL_HEIGHT high: the feet's height read after building can be
    taken mid-jump, a block above the wall's top. A wall found short gets
    another round of building."""
    for _ in range(rounds):
        path = host.save_from_pause_menu(hwin)
        wall = built_column(unbuilt, saved_chunks(path)[0], saved_feet(path))
        check(wall, "no Stone placed round the host's feet")
        check([y for _, y, _ in wall] == list(range(wall[0][1], wall[0][1] + len(wall))),
              "the placed Stone has gaps: %r" % (wall,))
        if len(wall) >= WALL_HEIGHT:
            return wall
        jump_and_place(host, hwin, 20)
    raise CaseFailed("the wall is %d blocks high after %d rounds: %r" % (len(wall), rounds, wall))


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

            # Stone from the creative palette, then survival again, and the
            # wall built under her feet a few blocks ahead of the spawn.
            stone_then_survival(host, hwin)
            unbuilt, _ = saved_chunks(host.save_from_pause_menu(hwin))
            pillar_ahead(host, hwin, WALL_HEIGHT)
            wall = built_wall(host, hwin, unbuilt)
            (wx, _, wz), top = wall[0], wall[-1][1] + 1
            print("the wall: %r" % (wall,), flush=True)

            # The region: the wall's column and the one beside it along x, from
            # the wall's foot to above its top. Both corners are marked
            # standing (on the wall, on the floor beside it): a body in the
            # air falls between the teleport and the key.
            def teleport(x, y, z):
                say(host, hwin, "tp %.1f %.1f %.1f" % (x, y, z), "Teleported to %.1f / %.1f / %.1f" % (x, y, z))
            teleport(wx + 0.5, top, wz + 0.5)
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
            teleport(wx + 0.5, top + 0.5, wz + 0.5)
            before, _ = saved_chunks(host.save_from_pause_menu(hwin))

            # Nobody has joined the host yet: she waits, still, while the
            # guest's game starts.
            with host.held_still():
                guest = s.start_game("guest", own_display=True)
                gwin = guest.wait_window()
                guest.login(gwin, "Guest", "guest-secret")
            join(guest, gwin, "the guest")
            wait_until(lambda: "Permissions: Guest connected as PLAYER" in host.stdout(), 60,
                       what="the host's line for the guest")
            guest.wait_view_settled(timeout=240, share=0.06, what="the guest's view settled")
            # The notices of the joins ("Host joined the game", ...) stand over
            # the wall for their few seconds of game time: the wall shows once
            # they are gone.
            def wall_ahead(im):
                return stone_ahead(im) > 0.8
            guest_sees(host, hwin, guest, wall_ahead, "the wall ahead, the join notices gone")
            guest.screenshot("guest_sees_the_wall")

            # The guest's left click at the wall (where the captured cursor
            # stands): refused on his own machine. A second of his game time
            # for it to be read and, were it taken, to be drawn and sent.
            guest._xdotool("click", "1")
            guest.wait_game_time(1.0)
            guest_sees(host, hwin, guest, wall_ahead, "the wall still ahead after the guest's click")
            guest.screenshot("guest_after_click_on_wall")
            host.screenshot("host_after_guest_click")
            # The world goes on by itself (leaves, water): only the wall's cells count.
            kept = wall_blocks(host.save_from_pause_menu(hwin), wall)
            check(kept == [B_STONE] * len(wall), "the host's wall after the guest's click: %r" % kept)

            # The bare player breaks a wall block by packet: the host sends the truth back.
            cell = wall[len(wall) // 2]
            # It leaves once the host has answered for the cell; a loaded host
            # may take many seconds to.
            out = subprocess.run([PROBE_EXE, "25565", "Intruder", "90", "break", "%d,%d,%d" % cell],
                                 capture_output=True, text=True, timeout=150).stdout
            print(out, flush=True)
            check("sent break" in out, "the probe did not get to send its break: %r" % out[-2000:])
            check(re.search(r"place %d,%d,%d block=%d" % (cell + (B_STONE,)), out),
                  "the probe did not get the Stone back: %r" % out[-2000:])

            # Outside the region the guest's break at the floor sticks.
            # Straight down: the cell under his own feet, away from the wall.
            # His view has not turned since he joined (a new view looks 20
            # degrees below level): a turn from level is long enough, and the
            # look goes on for as long as a step down still turns it.
            look_straight_down(guest, from_pitch=0)
            pre_floor, _ = saved_chunks(host.save_from_pause_menu(hwin))
            floor_before = guest.screenshot("guest_looks_at_the_floor")
            guest._xdotool("click", "1")
            guest.wait_screen(lambda im: changed(floor_before, im, (560, 280, 720, 440)) > 0.05, timeout=30,
                              what="the floor block broken on the guest's screen")
            guest.screenshot("guest_after_floor_break")

            # Only the guest's column counts: stone falls in the caves and
            # leaves decay while the host plays. He stands where he landed,
            # on the spawn column the world sync named.
            spawn = re.search(r"Network: world sync received, seed=-?\d+ spawn=\(([^,]+),([^,]+),([^)]+)\)",
                              guest.stdout())
            check(spawn, "the guest's world-sync line")
            sx, sy, sz = (float(v) for v in spawn.groups())
            column = (math.floor(sx), math.floor(sz))

            def floor_broken():
                d = cell_differences(pre_floor, saved_chunks(host.the_save())[0])
                gone = [x for x in d if x[2] != B_AIR and x[3] == B_AIR
                        and (x[0][0] * 16 + x[1] // 4096, x[0][1] * 16 + x[1] % 16) == column]
                return gone or None
            host.save_from_pause_menu(hwin)
            wait_until(floor_broken, 60, step=0.5, what="the guest's break outside the region in the host's file")
            host.screenshot("host_after_floor_break")
        finally:
            for g in (host, guest):
                if g is not None:
                    g._xdotool("keyup", "space", "w", "Tab", "i", "Escape")
        # His name is his key's once he has played a minute.
        wait_until(lambda: "Permissions: name Guest bound to its key" in host.stdout(), 120,
                   what="the guest's claim on his name")
        guest.close_and_check_exit(gwin, 90)
        wait_until(lambda: "Permissions: Guest disconnected" in host.stdout(), 60, what="the guest's leave line")

        # A second "Guest" with another key.
        with host.held_still():  # nobody is connected to her now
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
