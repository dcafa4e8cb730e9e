"""A new player renames their first companion: the Wolf chosen in the picker
shows its roster row; T frees the pointer with the bag, and a right click on
the row opens the rename box holding "My Wolf". Backspace deletes "Wolf",
"Rex" is typed (its letters are no hotkeys here), the keypad's Enter leaves
the box open, and the main Enter names the Wolf and closes it. After the
window closes, the NPC file holds the companion as "My Rex"."""
import glob
import os

from dmharness import CompanionPicker, Session, check, companion_lines, in_play, near, run_case


def roster_row_shown(wx, wy, w, h):
    """Row 0 of the roster: the bright rule along the top of its box at (w - 198, 88) (y up)."""
    def pred(im):
        rule = im.pixel(wx + w - 100, wy + h - 131)
        fill = im.pixel(wx + w - 30, wy + h - 91)
        return near(rule, (102, 51, 204), 40) and fill[2] > fill[0] + 8 and max(fill) < 100
    return pred


def rename_box_shown(wx, wy, w, h):
    """The 300 x 72 box in the middle of the window: its violet top rule."""
    def pred(im):
        top_rule = (h - 72) // 2 + 71  # y up
        return near(im.pixel(wx + w // 2, wy + h - 1 - top_rule), (102, 77, 230), 40)
    return pred


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        wx, wy, w, h = game.geometry(win)
        picker = CompanionPicker(wx, wy, w, h)
        row = roster_row_shown(wx, wy, w, h)
        box = rename_box_shown(wx, wy, w, h)
        game.new_world(win, companion=None, ready=picker.shown, what="the companion picker")
        game.choose_companion(win, 0)
        game.wait_screen(lambda im: in_play(im) and row(im), timeout=60, what="the companion's roster row")
        try:
            game.key(win, "t")  # the bag frees the pointer
            game.wait_frames(3)
            game.click(win, w - 100, h - 110, button=3)
            game.wait_screen(box, timeout=30, what="the rename box")
            game.screenshot("rename_box")
            game.key(win, *["BackSpace"] * len("Wolf"))
            game.type(win, "Rex")
            game.key(win, "KP_Enter")
            shot = game.wait_frames(3)
            check(box(shot), "the keypad's Enter closed the rename box")
            game.key(win, "Return")
            game.wait_screen(lambda im: not box(im), timeout=30, what="the rename box closed")
            game.screenshot("renamed")
        finally:
            game._xdotool("keyup", "--window", win, "t", "e", "x", "R", "Return", "KP_Enter")
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        mine = companion_lines(saves[0])
        check(len(mine) == 1, "the player's companions in the NPC file: %r" % mine)
        check(mine[0][-1] == "My Rex", "the companion after renaming: %r" % (mine[0],))


if __name__ == "__main__":
    run_case(case)
