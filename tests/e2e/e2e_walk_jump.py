"""A player enters a flat world, holds W for two seconds and walks straight
ahead; then presses Space and leaves while still in the air. The saved
position shows both: about ten blocks walked along the view, and feet above
the grass."""
import glob
import os
import struct
import time

from dmharness import Session, check, read_world_file, run_case

POSITION_AT = 168         # the player's feet follow the settings head in the payload
WATER_LEVEL_AT = 12       # in the settings head; a flat world's grass lies on it
WALK_SPEED = 5.0          # blocks per second


def hold(game, win, key, seconds):
    game._xdotool("keydown", "--window", win, key)
    time.sleep(seconds)
    game._xdotool("keyup", "--window", win, key)


def case():
    with Session() as s:
        game = s.start_game("walk")
        win = game.wait_window()
        game.flat_world(win)

        t0 = time.monotonic()
        hold(game, win, "w", 2.0)
        held = time.monotonic() - t0
        game.screenshot("after_walk")

        game._xdotool("keydown", "--window", win, "space")
        # Long enough for a slow software-rendered frame to see the key, short
        # of the landing: a jump lasts 0.7 s of game time, and below ten frames
        # a second game time runs slower than the clock.
        time.sleep(0.45)
        # The jump started on the press; letting go keeps nothing held on
        # the display for the cases after this one.
        game._xdotool("keyup", "--window", win, "space")
        game.close_window(win)
        check(game.wait_exit(90) == 0, "exit status %s\n%s" % (game.returncode, game.stderr()))

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        version, payload = read_world_file(saves[0])
        x, y, z = struct.unpack_from("<3f", payload, POSITION_AT)
        (water_level,) = struct.unpack_from("<i", payload, WATER_LEVEL_AT)
        ground = water_level + 2  # stone to the water level, then one layer of grass
        print("saved position %.3f %.3f %.3f after %.2f s of W" % (x, y, z, held))

        # Looking along -z: the walk keeps x and takes z down by five blocks a
        # second of game time, ten in two seconds. Software rendering may run
        # below ten frames a second, where a frame counts at most 0.1 s of game
        # time, so a slow run walks less, but never faster than walking speed.
        check(abs(x - 0.0) < 0.01, "walking straight ahead moved x to %.3f" % x)
        walked = -z
        check(1.0 <= walked <= WALK_SPEED * held + 0.5, "walked %.2f blocks in %.2f s of W" % (walked, held))
        check(ground + 0.05 < y < ground + 1.7, "feet at %.3f: not in a jump above the grass at %d" % (y, ground))


run_case(case)
