"""The detail a game starts at: with DM_GRAPHICS_PRESET=low the title screen's
SETTINGS shows a render distance of 4 chunks, with medium 8; unset, or set to
a name that is no preset (told on standard error), the game's own 16."""
import os

from dmharness import TITLE_SETTINGS, Session, check, run_case

# The render-distance slider on SETTINGS at 1280 x 720: its bar 500 wide from
# x 390, rows 200 to 209 from the top (4 to 40 chunks); the knob, 18 x 18, light grey.
BAR_X, BAR_W, BAR_ROW = 390, 500, 205


def knob_chunks(im, ox, oy):
    """The render distance the slider's knob stands at, or None."""
    def knob(x):
        p = im.pixel(ox + x, oy + BAR_ROW)
        return 170 <= p[0] <= 240 and abs(p[0] - p[1]) <= 3 and abs(p[0] - p[2]) <= 3
    xs = [x for x in range(BAR_X - 12, BAR_X + BAR_W + 12) if knob(x)]
    if not 14 <= len(xs) <= 20 or max(xs) - min(xs) > 20:
        return None
    centre = (min(xs) + max(xs)) / 2.0
    return int(round(4 + 36 * (centre - BAR_X) / BAR_W))


def settings_chunks(s, name, **kwargs):
    game = s.start_game(name, **kwargs)
    win = game.wait_window()
    game.title_screen(win)
    ox, oy, _, _ = game.geometry(win)
    game.click_to_next_screen(win, *TITLE_SETTINGS, what="the settings screen")
    shot = game.wait_screen(lambda im: knob_chunks(im, ox, oy) is not None, what="the render-distance knob")
    shot.save(os.path.join(s.artifacts, name + ".ppm"))
    game.close_and_check_exit(win)
    return game, knob_chunks(shot, ox, oy)


def case():
    with Session() as s:
        for preset, chunks in (("low", 4), ("medium", 8), (None, 16)):
            game, shown = settings_chunks(s, "preset_%s" % preset, graphics_preset=preset)
            check(shown == chunks, "preset %s: the render distance shows %r chunks, not %d" % (preset, shown, chunks))
            told = "Graphics preset %s from DM_GRAPHICS_PRESET" % preset.upper() if preset else "Graphics preset"
            check((told in game.stdout()) == bool(preset), "preset %s, standard output:\n%s" % (preset, game.stdout()))

        game, shown = settings_chunks(s, "preset_bad", graphics_preset="ultra")
        check(shown == 16, "an unknown preset changed the render distance to %r chunks" % shown)
        check('DM_GRAPHICS_PRESET="ultra" names no graphics preset' in game.stderr(),
              "no word of the unknown preset on standard error:\n" + game.stderr())


run_case(case)
