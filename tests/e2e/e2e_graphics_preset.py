"""The detail a game starts at: with DM_GRAPHICS_PRESET=low the title screen's
SETTINGS shows a render distance of 4 chunks, with medium 8; unset, or set to
a name that is no preset (told on standard error), the game's own 16."""
import os

from dmharness import TITLE_SETTINGS, Session, check, run_case
from settings_screen import knob_chunks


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
