"""The graphics settings a player chooses are kept: in a world started at the
MEDIUM detail (DM_GRAPHICS_PRESET=medium), LOW pressed in Pause -> GRAPHICS
writes the settings file in the player's folder
(~/.config/Brackenhold/settings.json: render distance 4, preset LOW). The
game quits, and started again with the same HOME and no variable, its
title screen's SETTINGS shows 4 chunks (a game without the file shows its
own 16, e2e_graphics_preset)."""
import json
import os

from dmharness import TITLE_SETTINGS, Session, check, pause_menu_shown, run_case, wait_until
from settings_screen import knob_chunks

# Pause menu at 1280 x 720: GRAPHICS, 240 x 40, 178 px up the 472-high panel.
PAUSE_GRAPHICS = (640, 398)
# The graphics panel (640 x 540, centred): its LOW preset button and the
# header bar, (0.14, 0.18, 0.14), over the top 28 px.
GFX_LOW = (489, 135)
GFX_HEADER = (330, 91, 700, 100)


def graphics_panel_shown(im, ox, oy):
    x0, y0, x1, y1 = GFX_HEADER
    return im.share(lambda p: abs(p[0] - 36) <= 4 and abs(p[1] - 46) <= 4 and abs(p[2] - 36) <= 4,
                    ox + x0, oy + y0, ox + x1, oy + y1, step=2) > 0.8


def settings_file(game):
    return os.path.join(game.home, ".config", "Brackenhold", "settings.json")


def read_settings(game):
    """The settings file's object, or None while there is none (it is written
    whole, so a file that is there parses)."""
    try:
        with open(settings_file(game)) as f:
            return json.load(f)
    except FileNotFoundError:
        return None


def title_chunks(s, game, win):
    game.title_screen(win)
    ox, oy, _, _ = game.geometry(win)
    game.click_to_next_screen(win, *TITLE_SETTINGS, what="the settings screen")
    shot = game.wait_screen(lambda im: knob_chunks(im, ox, oy) is not None, what="the render-distance knob")
    shot.save(os.path.join(s.artifacts, "settings_%d.ppm" % len(s.games)))
    return knob_chunks(shot, ox, oy)


def case():
    with Session() as s:
        game = s.start_game("kept", graphics_preset="medium")
        win = game.wait_window()
        ox, oy, _, _ = game.geometry(win)
        game.new_world(win)
        check(read_settings(game) is None, "a settings file before anything was chosen")
        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, timeout=60, what="the pause menu")
        game.click(win, *PAUSE_GRAPHICS)
        game.wait_screen(lambda im: graphics_panel_shown(im, ox, oy), timeout=60, what="the graphics panel")
        game.click(win, *GFX_LOW)
        chosen = wait_until(lambda: read_settings(game), 60, what="the settings file written by LOW")
        game.screenshot("low_chosen")
        check(chosen.get("preset") == "LOW", "the settings file names the preset %r" % chosen.get("preset"))
        check(chosen.get("renderDistance") == 4, "the settings file keeps %r chunks" % chosen.get("renderDistance"))
        check(chosen.get("clouds") is False and chosen.get("waterDetail") == 0,
              "the settings file keeps clouds %r, water %r" % (chosen.get("clouds"), chosen.get("waterDetail")))
        game.close_and_check_exit(win, 90)

        again = s.start_game("kept_again", workdir=game.workdir, graphics_preset=None)
        check(again.home == game.home, "the second game has another HOME")
        win = again.wait_window()
        shown = title_chunks(s, again, win)
        check(shown == 4, "started again, the render distance shows %r chunks, not the 4 chosen" % shown)
        again.close_and_check_exit(win)
        check(read_settings(again) == chosen, "the settings file changed without a choice: %r" % read_settings(again))
        check("Graphics preset" not in again.stdout(), "a preset from the variable:\n" + again.stdout())


run_case(case)
