"""A player enters a flat world and sees the guide glowing up and to the
right of the view; then holds W for two seconds of game time and walks straight ahead;
then holds Space, and saves from the pause menu a few times while
jumping. The saved positions show both: about ten blocks walked along the
view, and feet above the grass at the highest save."""
import struct
import time

from dmharness import PAUSE_SAVE, Session, check, file_stamp, pause_menu_shown, read_world_file, run_case, wait_until

POSITION_AT = 168         # the player's feet follow the settings head in the payload
WATER_LEVEL_AT = 12       # in the settings head; a flat world's grass lies on it
WALK_SPEED = 5.0          # blocks per second
SAVES = 5                 # saves while jumping, at most


def hold(game, win, key, seconds):
    """The key held for `seconds` of game time (longer on the wall clock
    where frames come slowly)."""
    game._xdotool("keydown", "--window", win, key)
    try:
        game.wait_game_time(seconds)
    finally:
        game._xdotool("keyup", "--window", win, key)


def saved_position(path):
    version, payload = read_world_file(path)
    x, y, z = struct.unpack_from("<3f", payload, POSITION_AT)
    (water_level,) = struct.unpack_from("<i", payload, WATER_LEVEL_AT)
    return (x, y, z), water_level + 2  # stone to the water level, then one layer of grass


def guide_glow(im, x0, x1):
    """Sampled pixels of the band from x0 to x1, rows 20 to 260, lit to the
    top in green and blue."""
    return sum(1 for p in im.region(x0, 20, x1, 260, 2) if p[1] >= 235 and p[2] >= 235)


def wait_for_new_save(game, before):
    def fresh():
        path = game.the_save()
        now = file_stamp(path)
        return path if now is not None and now != before else None
    return wait_until(fresh, 30, what="the save written by SAVE")


def case():
    with Session() as s:
        game = s.start_game("walk")
        win = game.wait_window()
        game.flat_world(win)
        # The guide hovers ahead of the view, above it and to the right: its
        # glow saturates green and blue there, as the sky never does, and
        # nothing like it shows at the mirrored spot on the left.
        shot = game.wait_screen(lambda im: guide_glow(im, 760, 1020) >= 10 and guide_glow(im, 260, 520) == 0,
                                timeout=30, what="the guide glowing up and to the right of the view")
        shot.save(s.artifacts + "/guide.ppm")

        t0 = time.monotonic()
        hold(game, win, "w", 2.0)
        held = time.monotonic() - t0
        game.screenshot("after_walk")

        # Held Space jumps again on every landing. The pause menu stops the
        # body where it is, and SAVE writes it down: a save in a landing frame
        # has the feet on the grass, so the highest of a few saves shows the jump.
        heights = []
        game._xdotool("keydown", "--window", win, "space")
        try:
            for n in range(SAVES):
                game.key(win, "Escape")
                game.wait_screen(pause_menu_shown, timeout=30, what="the pause menu, save %d" % (n + 1))
                before = file_stamp(game.the_save())
                game.click(win, *PAUSE_SAVE)
                path = wait_for_new_save(game, before)
                (_, y, _), ground = saved_position(path)
                heights.append(y - ground)
                # SAVE closes the menu; the body moves on before the next save.
                game.wait_screen(lambda im: not pause_menu_shown(im), timeout=30, what="the pause menu closed")
                if y - ground > 0.05:
                    break
        finally:
            # Letting go keeps nothing held on the display for the cases after this one.
            game._xdotool("keyup", "--window", win, "space")
        game.close_window(win)
        check(game.wait_exit(90) == 0, "exit status %s\n%s" % (game.returncode, game.stderr()))

        (x, y, z), ground = saved_position(game.the_save())
        print("saved position %.3f %.3f %.3f after %.2f s of W; feet above the grass in the saves: %s"
              % (x, y, z, held, ["%.3f" % h for h in heights]))

        # Looking along -z: the walk keeps x and takes z down by five blocks a
        # second of game time, ten in two seconds. Software rendering may run
        # below ten frames a second, where a frame counts at most 0.1 s of game
        # time, so a slow run walks less, but never faster than walking speed.
        check(abs(x - 0.0) < 0.01, "walking straight ahead moved x to %.3f" % x)
        walked = -z
        check(1.0 <= walked <= WALK_SPEED * held + 0.5, "walked %.2f blocks in %.2f s of W" % (walked, held))
        check(all(h > -0.01 for h in heights), "feet below the grass in a save: %r" % heights)
        check(0.05 < max(heights) < 1.7, "no save in %d caught the feet in a jump above the grass: %r"
              % (len(heights), heights))


run_case(case)
