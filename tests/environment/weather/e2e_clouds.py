"""A new player in a new world by day switches to creative, looks straight
up and rises out of the spawn rotunda until clouds show against the sky; after
Clouds OFF in the pause menu's graphics panel the same view is cloud-free."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from dmharness import Session, check, in_play, pause_menu_shown, run_case, wait_until  # noqa: E402

H = 720
GRAPHICS = (640, H - 322)     # pause menu button, from the top
CLOUDS_OFF = (854, H - 527)   # graphics panel
# The day sky overhead: (0.45, 0.72, 0.95).
DAY_SKY = (115, 184, 242)
GFX_TITLE_BAR = (330, 95, 900, 115)
CLOUDS_OFF_BOX = (834, 188, 874, 198)


def close_to(p, q, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def cloud(p):
    # Pale blue-grey, about (158, 178, 196): far less blue over red than the
    # sky (blue - red over 100), yet bluer than white stone, sand or the sun.
    return p[0] > 130 and p[2] > 160 and 20 <= p[2] - p[0] < 60 and p[0] + 10 <= p[1] < p[2]


# The minimap's panel in the top right corner (94 pixels wide) shows the land,
# whose water and ice can take a cloud's colour.
MINIMAP_PANEL_W = 100


def cloud_share(im):
    # The view above the hotbar, the minimap's panel left out.
    return im.share(cloud, 0, 0, im.width - MINIMAP_PANEL_W, 600, step=4)


def sky_overhead(im):
    return close_to(im.pixel(640, 359), DAY_SKY, 4) or cloud(im.pixel(640, 359))


def graphics_panel_shown(im):
    return im.share(lambda p: close_to(p, (36, 46, 36), 12), *GFX_TITLE_BAR, step=4) > 0.5


def clouds_off_lit(im):
    return im.share(lambda p: p[0] > 105 and p[0] > p[1] + 40, *CLOUDS_OFF_BOX, step=2) > 0.6


def look_up(game, what, keep):
    # The first motion after capture only records the pointer; then steps
    # until the sky is overhead (the pitch stops at 89 degrees).
    game._xdotool("mousemove_relative", "--", "0", "-1")

    def looked_up():
        game._xdotool("mousemove_relative", "--", "0", "-300")
        im = game.screenshot()
        im.save(keep)
        return im if sky_overhead(im) else None
    return wait_until(looked_up, 40, step=0.3, what=what)


def case():
    # The game's own settings: the cheap start turns the clouds off.
    with Session(graphics_preset=None) as s:
        game = s.start_game()
        win = game.wait_window()
        game.new_world(win, timeout=90, what="the new world")

        # Creative flies without collision: up through the rotunda's dome,
        # looking straight up through its oculus, until clouds show.
        game.key(win, "Tab")
        look_up(game, "the sky straight above", os.path.join(s.artifacts, "looking_up.ppm"))
        game._xdotool("keydown", "--window", win, "space")
        try:
            up = game.wait_screen(lambda im: cloud_share(im) > 0.002, timeout=60, what="clouds overhead")
        finally:
            game._xdotool("keyup", "--window", win, "space")
        up.save(os.path.join(s.artifacts, "clouds_on.ppm"))

        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, what="the pause panel")
        game.click(win, *GRAPHICS)
        game.wait_screen(graphics_panel_shown, what="the graphics panel")
        game.click(win, *CLOUDS_OFF)
        game.wait_screen(clouds_off_lit, what="Clouds OFF chosen")
        game.key(win, "Escape", "Escape")
        game.wait_screen(lambda im: not pause_menu_shown(im), what="the pause panel to close")

        look_up(game, "the sky straight above again", os.path.join(s.artifacts, "looking_up_again.ppm"))
        off = game.wait_screen(lambda im: cloud_share(im) == 0.0, timeout=30, what="a cloud-free sky")
        off.save(os.path.join(s.artifacts, "clouds_off.ppm"))
        check(cloud_share(off) == 0.0, "cloud pixels with clouds off")
        game.close_and_check_exit(win)


run_case(case)
