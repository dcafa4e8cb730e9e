"""A new player's first companion: a new world opens the companion picker
over the dimmed world; a click on the first card chooses the Wolf and CONFIRM
makes it. The picker goes, the cursor is captured again (a mouse motion turns
the view) and the companion roster at the right edge shows the Wolf's row.
After the window closes, the NPC file holds "My Wolf" knowing TACKLE as a
kept companion; loading the world shows its roster row again and no picker."""
import glob
import os

from dmharness import (CompanionPicker, Session, changed, check, companion_lines, in_play, near, run_case,
                       wait_until)

TACKLE = "1"


def roster_row_shown(wx, wy, w, h):
    """Row 0 of the roster in a w x h window at (wx, wy) on the screen: its
    180 x 44 box at (w - 198, 88) (y up) and the bright rule along its top at
    y 130."""
    def pred(im):
        rule = im.pixel(wx + w - 100, wy + h - 131)
        fill = im.pixel(wx + w - 30, wy + h - 91)
        return near(rule, (102, 51, 204), 40) and fill[2] > fill[0] + 8 and max(fill) < 100
    return pred


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        wx, wy, w, h = game.geometry(win)
        picker = CompanionPicker(wx, wy, w, h)
        row = roster_row_shown(wx, wy, w, h)
        shot = game.new_world(win, companion=None, ready=picker.shown, what="the companion picker")
        check(not row(shot), "a roster row before any companion")
        game.screenshot("picker")
        game.choose_companion(win, 0)
        game.wait_screen(lambda im: in_play(im) and row(im), timeout=60,
                                 what="play with the companion's roster row")
        game.screenshot("companion_row")
        # Captured again: a motion of the mouse turns the view.
        game.capture_pointer()
        before = game.screenshot()
        game._xdotool("mousemove_relative", "--", "300", "0")
        wait_until(lambda: changed(before, game.screenshot(), (wx, wy, wx + w, wy + h // 2)) > 0.3, timeout=30,
                   what="the view turned by the mouse")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        mine = companion_lines(saves[0])
        check(len(mine) == 1, "the player's companions in the NPC file: %r" % mine)
        where, kind, level, companion_level, kept, powers, name = mine[0]
        check(where == "live" and kind == "2" and name == "My Wolf", "the companion: %r" % mine[0])
        check(level == "1" and companion_level == "1" and kept == "1" and powers == TACKLE,
              "the companion's level, keeping and powers: %r" % mine[0])

        game = s.start_game(workdir=game.workdir)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(lambda im: in_play(im) and row(im), timeout=90,
                         what="the loaded world with the companion's row")
        check(not picker.shown(game.screenshot()), "the picker opened for a loaded world")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
