"""A new player in a flat world turns to creative, takes Rail and a MINECART
from the palette, turns round to face +z and lays a line of ten rails that
way (standing over each cell, through the console's tp, and placing straight
down), puts the cart on the near end, boards it with E, pushes off with W
and leaves with E once it has rolled a few blocks. The saved world holds the
ten straight rails, the saved player stands along them several blocks ahead
of the start, and the hotbar holds the MINECART again beside the 54 rails
left."""
import glob
import os
import struct
import time

from dmharness import (PITCH_LIMIT, PIXELS_PER_DEGREE, Session, block_at, check, look_straight_down,
                       parse_chunks_and_chests, read_world_file, run_case, turn_view, wait_until)
from palette import PAL_B, PAL_L, hotbar_in_player_file, open_creative_palette, palette_gone, take_from_palette, top

B_RAIL = 261
IT_MINECART = 129
RAILS = 10
LEAVE_AFTER = 4.0  # blocks ridden before E
POSITION_AT = 168  # the saved player position follows the settings head

# The palette's Items tab: 80 x 22, its left 312 right of the panel's.
ITEMS_TAB = (int(PAL_L + 312 + 40), int(top(PAL_B + 488 + 11)))


def saved_position(path):
    _, payload = read_world_file(path)
    return struct.unpack_from("<3f", payload, POSITION_AT)


def case():
    # The game's own settings: the rail line runs beyond the cheap start's
    # four chunks, whose end would stay ungenerated.
    with Session(graphics_preset=None) as s:
        game = s.start_game("cart")
        win = game.wait_window()
        try:
            game.flat_world(win)
            # Where the body stands on the grass: a save tells.
            x0, ground, z0 = saved_position(game.save_by_console(win))
            print("standing at %.2f %.2f %.2f" % (x0, ground, z0))
            # The line runs three blocks aside: straight on from the spawn, a
            # temple guardian holds its post 8 blocks behind a new player.
            cx, cz = int(x0 // 1) + 3, int(z0 // 1)

            open_creative_palette(game, win)
            # A click counts where the pointer is when the game reads it: each
            # is read before the pointer moves on.
            take_from_palette(game, win, "rail")
            game.wait_frames(3)
            game.click(win, *ITEMS_TAB)
            game.wait_frames(3)
            take_from_palette(game, win, "minecart")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            # Both icons are plain greys on grey frames: the player file tells.
            rows = hotbar_in_player_file(game.save_by_console(win) + ".player")
            check(rows[:2] == [(B_RAIL, 0, 64), (0, IT_MINECART, 1)], "taken from the palette: %r" % (rows,))

            # A new player faces -z: turned round, +z, the way a cart read
            # the yaw wrongly once. The line runs that way, every rail along z.
            # Half a turn (0.1 degree a pixel) and, in the same steps, down
            # the whole way from any pitch: the pitch stops at its lowest, so
            # the look down only has to find the view turning no further.
            turn_view(game, dx=1800, dy=2 * PITCH_LIMIT * PIXELS_PER_DEGREE)
            look_straight_down(game, from_pitch=-PITCH_LIMIT)
            game.key(win, "1")
            # Creative flies and the position is the eye; the body hangs clear of
            # the cell it places into (a rail may not close in on it).
            eye = ground + 3.0
            for k in range(RAILS):
                game.console(win, "tp %.1f %.2f %.1f" % (cx + 0.5, eye, cz + k + 0.5))
                game._xdotool("click", "3")

            # The cart on the near end, then aboard.
            game.console(win, "tp %.1f %.2f %.1f" % (cx + 0.5, eye, cz + 0.5))
            game.key(win, "2")
            game._xdotool("click", "3")
            game.key(win, "e")
            game.wait_frames(3)
            # The push: W held for frames of the game's own, not a wall-clock
            # tap that a starved game's one slow frame swallows whole.
            game.hold_key(win, "w", 0.15)
            # Five seconds of play are anything from half a second to five on
            # the software renderer: saves tell how far the cart has gone.
            ridden = [0.0]

            def gone_far_enough():
                time.sleep(0.5)
                ridden[0] = saved_position(game.save_by_console(win))[2] - (cz + 0.5)
                return ridden[0] >= LEAVE_AFTER
            wait_until(gone_far_enough, 180, step=0.0, what="the cart %.1f blocks down the line" % LEAVE_AFTER)
            print("leaving after %.2f blocks" % ridden[0])
            riding = hotbar_in_player_file(game.the_save() + ".player")
            check(all(r[1] != IT_MINECART for r in riding), "a MINECART in the hotbar while it rolls: %r" % (riding,))
            game.key(win, "e")
            game.wait_frames(3)  # off the cart before the window closes
        finally:
            game._xdotool("keyup", "--window", win, "w", "e", "slash", "Tab", "i", "Escape")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        path = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(path) == 1, "saves: %r" % path)
        path = path[0]

        _, payload = read_world_file(path)
        chunks, _ = parse_chunks_and_chests(payload)
        y = int(round(ground))
        line = [block_at(chunks, cx, y, cz + k) for k in range(RAILS)]
        check(line == [B_RAIL] * RAILS, "the rail line holds %r" % line)
        check(block_at(chunks, cx, y, cz - 1) == 0 and block_at(chunks, cx, y, cz + RAILS) == 0,
              "a rail beyond the line's ends")

        x, py, z = saved_position(path)
        print("saved at %.2f %.2f %.2f" % (x, py, z))
        check(abs(x - (cx + 0.5)) < 0.3, "saved x %.2f is off the line at %.1f" % (x, cx + 0.5))
        # Left by E on the line: the cart never ran off its far end.
        travelled = z - (cz + 0.5)
        check(LEAVE_AFTER <= travelled < RAILS - 0.5, "the cart took the player %.2f blocks along the rails" % travelled)
        check(ground <= py <= ground + 4.0, "saved height %.2f, ground %.2f" % (py, ground))

        rows = hotbar_in_player_file(path + ".player")
        print("hotbar %r" % (rows,))
        carts = [r for r in rows if r[1] == IT_MINECART]
        check(carts == [(0, IT_MINECART, 1)], "the hotbar holds %r, not the MINECART again" % (rows,))
        check(rows[0] == (B_RAIL, 0, 64 - RAILS), "first hotbar slot %r" % (rows[0],))
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
