"""A new player sees the world: sky above, terrain below and the hotbar at
the bottom centre; looking straight up at midday (clouds off, through the
graphics panel) shows the day sky's colour; Escape brings up the pause panel
over the world."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dmharness import Session, hotbar_shown, pause_menu_shown, run_case  # noqa: E402

H = 720
GRAPHICS = (640, H - 322)     # pause menu button, from the top
CLOUDS_OFF = (854, H - 527)   # graphics panel
# The day sky of a new world, which starts in the morning well inside full
# day: (0.45, 0.72, 0.95).
DAY_SKY = (115, 184, 242)


def close_to(p, q, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def sky_on_top(im):
    # Blue sky (darker towards the horizon, with clouds) along the top rows.
    return im.share(lambda p: p[2] > 120 and p[2] > p[0] + 40, 0, 0, im.width, 40) > 0.9


def terrain_below(im):
    # Below the horizon: the world's many colours, not the clear colour.
    px = im.region(0, 420, im.width, 640, step=8)
    return len(set(px)) > 40 and sum(1 for p in px if close_to(p, DAY_SKY, 3)) < len(px) // 2


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        game.new_world(win, ready=lambda im: sky_on_top(im) and terrain_below(im) and hotbar_shown(im),
                       timeout=90, what="sky, terrain and the hotbar").save(os.path.join(s.artifacts, "world.ppm"))

        # Clouds off, as a player would: pause menu, GRAPHICS, Clouds OFF.
        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, what="the pause panel")
        game.click(win, *GRAPHICS)
        time.sleep(0.3)
        game.click(win, *CLOUDS_OFF)
        time.sleep(0.3)
        game.key(win, "Escape", "Escape")
        game.wait_screen(lambda im: not pause_menu_shown(im), what="the pause panel to close")

        # Straight up: the first motion after capture only records the pointer;
        # then steps that stay inside the screen (the pitch stops at 89 degrees).
        for dy in ("-1", "-300", "-300", "-300", "-300"):
            game._xdotool("mousemove_relative", "--", "0", dy)
            time.sleep(0.5)
        up = game.wait_screen(lambda im: close_to(im.pixel(640, 359), DAY_SKY, 4), timeout=20,
                              what="the day sky straight above")
        up.save(os.path.join(s.artifacts, "up.ppm"))

        game.close_and_check_exit(win)


run_case(case)
