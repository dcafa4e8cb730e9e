"""A new player sees the world: the world below and the hotbar at the bottom
centre, and the same view after Tab to creative; looking straight up at
midday (clouds off, through the graphics panel) shows the day sky's colour
through the spawn rotunda's oculus; Escape brings up the pause panel over
the world."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from dmharness import Session, check, hotbar_shown, pause_menu_shown, run_case, wait_until  # noqa: E402

H = 720
GRAPHICS = (640, H - 322)     # pause menu button, from the top
CLOUDS_OFF = (854, H - 527)   # graphics panel
# The day sky of a new world, which starts in the morning well inside full
# day: (0.45, 0.72, 0.95).
DAY_SKY = (115, 184, 242)


def close_to(p, q, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def terrain_below(im):
    # Below the horizon: the world's many colours, not the clear colour.
    px = im.region(0, 420, im.width, 640, step=8)
    return len(set(px)) > 40 and sum(1 for p in px if close_to(p, DAY_SKY, 3)) < len(px) // 2


# The graphics panel, 640 x 540, centred: its title bar along the top.
GFX_TITLE_BAR = (330, 95, 900, 115)
# Clouds OFF, 48 x 18: drawn at full strength once clouds are off.
CLOUDS_OFF_BOX = (834, 188, 874, 198)


def graphics_panel_shown(im):
    return im.share(lambda p: close_to(p, (36, 46, 36), 12), *GFX_TITLE_BAR, step=4) > 0.5


def clouds_off_lit(im):
    return im.share(lambda p: p[0] > 105 and p[0] > p[1] + 40, *CLOUDS_OFF_BOX, step=2) > 0.6


# "Game mode: CREATIVE": a dark box at the upper middle, its text pale blue.
NOTICE_BOX = (562, 178, 718, 200)


def creative_notice(im):
    dark = im.share(lambda p: max(p) < 60, *NOTICE_BOX, step=2)
    text = im.share(lambda p: p[1] > 200 and p[2] > 240 and p[0] < 160, *NOTICE_BOX, step=1)
    return dark > 0.4 and text > 0.03


def sky_share_top_third(im):
    """Share of sky over the top third of the window, the notice's box aside."""
    def blue(p):
        return p[2] > 120 and p[2] > p[0] + 40
    left = im.share(blue, 0, 0, 540, im.height // 3, step=16)
    right = im.share(blue, 740, 0, im.width, im.height // 3, step=16)
    return (left + right) / 2.0


def lower_mean(im):
    """Mean colour of the band below the horizon, above the hotbar."""
    px = im.region(0, 420, im.width, 640, step=8)
    return tuple(sum(p[i] for p in px) / float(len(px)) for i in range(3))


def case():
    # The game's own settings: the cheap start has the clouds off already,
    # and the panel's Clouds OFF must be seen to turn them off.
    with Session(graphics_preset=None) as s:
        game = s.start_game()
        win = game.wait_window()
        # A new player stands under the rotunda's dome, so the top rows may not be sky.
        game.new_world(win, ready=lambda im: terrain_below(im) and hotbar_shown(im),
                       timeout=90, what="the world and the hotbar").save(os.path.join(s.artifacts, "world.ppm"))

        # Tab to creative: the body stops walking and the eye stays where it
        # was. The first frame that shows the mode's notice shows the view
        # after the switch: sky above, terrain below, as before the key.
        # The terrain around the spawn has arrived (water keeps moving a little).
        game.wait_view_settled(share=0.05, what="the world around the spawn to arrive")

        # Under the rotunda's dome the land beyond shows only between the
        # pillars; it arrives in bursts small enough to pass for a settled
        # view. The sky share must hold still for three seconds of game time
        # (by the frames drawn: the land arrives a few chunks a frame).
        def sky_steady():
            shots = [game.screenshot()]
            for _ in range(3):
                shots.append(game.wait_game_time(1.0))
            shares = [sky_share_top_third(im) for im in shots]
            return shots[-1] if max(shares) - min(shares) < 0.02 else None

        before = wait_until(sky_steady, 60, step=0.0, what="the land around the spawn to arrive")
        before.save(os.path.join(s.artifacts, "before_tab.ppm"))
        game.key(win, "Tab")
        tabbed = game.wait_screen(creative_notice, timeout=30, what="the creative notice")
        tabbed.save(os.path.join(s.artifacts, "creative.ppm"))
        a, b = lower_mean(before), lower_mean(tabbed)
        # The rotunda's dome, hills and trees near the spawn may stand in the
        # top third (about a quarter of it shows sky under the dome): the sky
        # there is compared with the view before the key.
        sa, sb = sky_share_top_third(before), sky_share_top_third(tabbed)
        check(sb > 0.1 and abs(sa - sb) < 0.15 and terrain_below(tabbed) and max(abs(u - v) for u, v in zip(a, b)) < 30,
              "the view moved with the switch to creative: sky in the top third %.2f before, %.2f after; "
              "below the horizon %r before, %r after" % (sa, sb, a, b))

        # Clouds off, as a player would: pause menu, GRAPHICS, Clouds OFF.
        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, what="the pause panel")
        game.click(win, *GRAPHICS)
        game.wait_screen(graphics_panel_shown, what="the graphics panel")
        game.click(win, *CLOUDS_OFF)
        game.wait_screen(clouds_off_lit, what="Clouds OFF chosen")
        game.key(win, "Escape", "Escape")
        game.wait_screen(lambda im: not pause_menu_shown(im), what="the pause panel to close")

        # Straight up: the first motion after capture only records the pointer;
        # then steps that stay inside the screen, until the sky is overhead (the
        # pitch stops at 89 degrees, so a step more does no harm; one made
        # before the game has taken the pointer back is simply made again).
        game._xdotool("mousemove_relative", "--", "0", "-1")

        def looked_up():
            game._xdotool("mousemove_relative", "--", "0", "-300")
            im = game.screenshot()
            return im if close_to(im.pixel(640, 359), DAY_SKY, 4) else None
        up = wait_until(looked_up, 40, step=0.3, what="the day sky straight above")
        up.save(os.path.join(s.artifacts, "up.ppm"))

        game.close_and_check_exit(win)


run_case(case)
