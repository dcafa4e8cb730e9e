"""Portals and gateways as a new player meets them, in two flat worlds.

Portals: the player turns to creative, takes a Portal B and a Portal A from
the palette and walks again (Tab to navigator, Tab to survival). Looking
down at the grass, they set Portal B ahead, walk back twenty blocks and set
Portal A ahead, then walk up to A and jump onto it, still walking. The
portal takes them to Portal B, twenty blocks on, and they walk off it. Quit:
the saved feet stand a step past Portal B, nowhere near Portal A. Loaded
again standing on Portal B (the saved feet moved onto it), the pair kept
beside the save takes them to Portal A, where they stay.

Gateway: the player takes a Gateway Block from the palette, sets it on the
grass ahead and edges towards it a step at a time until the game reports the
trip. Standing still a few seconds after arriving, they stay where they
landed. Quit: the saved feet stand on the camp's Gateway Block (or the Gold
Block beside it), 1,000 to 10,000 blocks from the gateway set down; the
world file holds the camp's Gateway Block with Gold Blocks on its four sides
and under it and air above."""
import math
import os
import struct

from dmharness import (WORLD_PLAYER_AT, Session, block_at, cells_of, changed, check, move_saved_player, not_black,
                       parse_chunks_and_chests, read_world_file, run_case, wait_until)
from palette import open_creative_palette, palette_gone, take_from_palette

B_AIR, B_GOLD_BLOCK, B_PORTAL_A, B_PORTAL_B, B_GATEWAY_BLOCK = 0, 133, 206, 207, 208
WALK_SPEED = 5.0  # blocks a second
APART = 20


def look_down(game):
    """Down at the grass a few blocks ahead, within reach; returns once the
    view has turned. Walking keeps the pitch, so blocks set with no turn
    between them stand the same distance ahead of the feet."""
    before = game.capture_pointer()
    game._xdotool("mousemove_relative", "--", "0", "120")
    game.wait_screen(lambda im: changed(before, im, (0, 0, im.width, 200), step=8) > 0.5, timeout=30,
                     what="the view turned down at the grass")


def loaded_in_play(im):
    """In play in the loaded world: the hotbar's first slot selected (the
    portals the player took fill its first slots) under a drawn world."""
    left = (im.width - 482) // 2
    frame = im.pixel(left + 25, im.height - 63)
    return min(frame) > 120 and frame[2] >= frame[0] and im.share(not_black, 0, 0, im.width, 40, step=16) > 0.9


def saved_world(path):
    """The feet and {(cx, cz): cells} of a world file."""
    _, payload = read_world_file(path)
    feet = struct.unpack_from("<3f", payload, WORLD_PLAYER_AT)
    return feet, parse_chunks_and_chests(payload)[0]


def creative_blocks_then_walk(game, win, names):
    """From the creative palette the named blocks into the hotbar's first
    slots, the palette closed, Tab twice (navigator, then survival)."""
    open_creative_palette(game, win)
    for name in names:
        take_from_palette(game, win, name)
    game.key(win, "Escape")
    game.wait_screen(palette_gone, timeout=20, what="the palette closed")
    game.key(win, "Tab")
    game.key(win, "Tab")
    game.wait_frames(3)


def set_block_ahead(game, win):
    """A right click where the view meets the grass (the cursor is captured:
    a click where it stands)."""
    game._xdotool("click", "3")
    game.wait_frames(3)


def quit_and_read(game, win):
    game.close_and_check_exit(win, 120)
    return saved_world(game.the_save())


def portals(s):
    game = s.start_game("portals")
    win = game.wait_window()
    game.flat_world(win)
    creative_blocks_then_walk(game, win, ["portal b", "portal a"])
    # Half a block aside, off the cell border the walk starts on, so that
    # both portals stand in one row of cells.
    game.hold_key(win, "d", 0.1)
    look_down(game)

    # Portal B ahead; twenty blocks back, still facing it (no turn: the
    # console's pointer would move the view); Portal A ahead, between the
    # feet and Portal B. The save tells where they stand.
    set_block_ahead(game, win)
    game.hold_key(win, "s", APART / WALK_SPEED)
    game.key(win, "2")
    game.wait_frames(2)
    set_block_ahead(game, win)
    start, chunks = saved_world(game.save_by_console(win))
    a_cells, b_cells = cells_of(chunks, B_PORTAL_A), cells_of(chunks, B_PORTAL_B)
    check(len(a_cells) == 1 and len(b_cells) == 1, "portal cells: A %r, B %r" % (a_cells, b_cells))
    (ax, ay, az), (bx, by, bz) = a_cells[0], b_cells[0]
    apart = math.hypot(ax - bx, az - bz)
    # The walk back ends when the key is let go, which on a starved machine
    # comes some tenths of a second late: a few blocks more apart is no fault.
    check(ay == by and APART - 1.5 <= apart <= APART + 8, "Portal A at %r and Portal B at %r"
          % (a_cells[0], b_cells[0]))
    to_a = math.hypot(start[0] - (ax + 0.5), start[2] - (az + 0.5))
    check(to_a < 5.0, "Portal A set %.2f blocks from the feet" % to_a)

    # Up to Portal A's side, then a jump onto it with the walk still held,
    # and a few steps more.
    game._xdotool("keydown", "--window", win, "w")
    try:
        game.wait_game_time((to_a + 1.0) / WALK_SPEED)
        game.hold_key(win, "space", 0.25)
        game.wait_game_time(0.5)
    finally:
        game._xdotool("keyup", "--window", win, "w")
    game.wait_game_time(1.0)
    feet, chunks = quit_and_read(game, win)
    print("portals: A at %r, B at %r; feet %s before, %s after the jump"
          % (a_cells[0], b_cells[0], ["%.2f" % v for v in start], ["%.2f" % v for v in feet]))
    from_b = math.hypot(feet[0] - (bx + 0.5), feet[2] - (bz + 0.5))
    from_a = math.hypot(feet[0] - (ax + 0.5), feet[2] - (az + 0.5))
    # Taken across, the feet stand the few steps the walk went on past
    # Portal B (more when the key is let go late); not taken, about four
    # blocks past Portal A, three quarters of the way short of B.
    check(from_b < 8.0 and from_a > apart - 5, "after the jump onto Portal A the feet are %.2f blocks from "
          "Portal B and %.2f from Portal A" % (from_b, from_a))
    check(by - 0.01 <= feet[1] <= by + 2.6, "the feet at height %.2f beside Portal B at %d" % (feet[1], by))
    check(cells_of(chunks, B_PORTAL_A) == [a_cells[0]] and cells_of(chunks, B_PORTAL_B) == [b_cells[0]],
          "the portals moved in the saved world")

    # The world loaded again with the feet on Portal B: the pair still works,
    # and Portal A keeps the player once they are there.
    path, work = game.the_save(), game.workdir
    check(os.path.exists(path + ".portals"), "no portals file beside the save")
    move_saved_player(path, (bx + 0.5, by + 1.0, bz + 0.5))
    game = s.start_game("portals_loaded", workdir=work)
    win = game.wait_window()
    game.load_first_world(win)
    game.wait_screen(loaded_in_play, timeout=120, what="the loaded world")
    game.wait_frames(5)

    def at_a():
        feet, _ = saved_world(game.save_by_console(win))
        return math.hypot(feet[0] - (ax + 0.5), feet[2] - (az + 0.5)) < 1.5
    wait_until(at_a, 120, step=0.0, what="the loaded Portal B taking the player to Portal A")
    game.wait_game_time(3.0)
    feet, _ = quit_and_read(game, win)
    print("portals loaded: feet %s after standing at Portal A" % ["%.2f" % v for v in feet])
    from_a = math.hypot(feet[0] - (ax + 0.5), feet[2] - (az + 0.5))
    check(from_a < 1.5, "after the load the feet are %.2f blocks from Portal A" % from_a)


def gateway(s):
    game = s.start_game("gateway")
    win = game.wait_window()
    game.flat_world(win)
    creative_blocks_then_walk(game, win, ["gateway"])
    look_down(game)
    set_block_ahead(game, win)
    feet0, chunks = saved_world(game.save_by_console(win))
    gates = cells_of(chunks, B_GATEWAY_BLOCK)
    check(len(gates) == 1, "Gateway Block cells: %r" % gates)
    origin = gates[0]
    before = math.hypot(feet0[0] - (origin[0] + 0.5), feet0[2] - (origin[2] + 0.5))
    check(1.5 < before < 5.0, "the Gateway Block set %.2f blocks from the feet" % before)

    # A step at a time, so that the walk ends where the trip lands the player.
    def arrived():
        if "Gateway remote zone for" in game.stdout():
            return True
        game._xdotool("keydown", "--window", win, "w")
        try:
            game.wait_frames(1)
        finally:
            game._xdotool("keyup", "--window", win, "w")
        return False
    wait_until(arrived, 240, step=0.0, what="the gateway's trip")
    # Standing still at the camp: its way back sends nobody straight home.
    game.wait_game_time(4.0)
    feet, chunks = quit_and_read(game, win)
    print("gateway: set at %r from feet %s; feet at the camp %s"
          % (origin, ["%.2f" % v for v in feet0], ["%.2f" % v for v in feet]))

    camp = [c for c in cells_of(chunks, B_GATEWAY_BLOCK) if c != origin]
    check(origin in cells_of(chunks, B_GATEWAY_BLOCK), "the Gateway Block set down is gone")
    check(len(camp) == 1, "camp Gateway Blocks: %r" % camp)
    gx, gy, gz = camp[0]
    far = math.hypot(gx - origin[0], gz - origin[2])
    check(999.0 <= far <= 10001.0, "the camp's gate stands %.1f blocks from the gateway" % far)
    for d in ((1, 0, 0), (-1, 0, 0), (0, 0, 1), (0, 0, -1), (0, -1, 0)):
        got = block_at(chunks, gx + d[0], gy + d[1], gz + d[2])
        check(got == B_GOLD_BLOCK, "block %r beside the camp's gate at %r" % (got, camp[0]))
    for up in (1, 2, 3):
        got = block_at(chunks, gx, gy + up, gz)
        check(got == B_AIR, "block %r %d above the camp's gate" % (got, up))
    # Arrived two blocks above the gate, the body landed on it (or on the
    # Gold Block beside it, a step on) and stayed.
    check(abs(feet[1] - (gy + 1)) < 0.01, "feet at height %.2f, the camp's gate at %d" % (feet[1], gy))
    off = math.hypot(feet[0] - (gx + 0.5), feet[2] - (gz + 0.5))
    check(off < 1.8, "the feet %.2f blocks from the camp's gate" % off)


def case():
    with Session() as s:
        try:
            portals(s)
            gateway(s)
        finally:
            s.release_input()


if __name__ == "__main__":
    run_case(case)
