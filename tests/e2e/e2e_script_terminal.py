"""A new player in the flat world marks a box: F6, a few steps ahead, F7.
In creative they take a Script Terminal from the palette, set it down on the
grass ahead and right-click it: the script editor opens on its default
program. F5 runs it and the output pane fills with its six lines. CLEAR
empties the editor; "/blueprint" and Enter open the blueprint editor over
it. A click on the name field, "hut" and a click on CAPTURE write
constructs/hut.vcs into the player's HOME with the size of the marked box.
Escape closes the blueprint editor, a second Escape the script editor, and
the view is still the first person's: the F5 the editor took turned no
camera, so the next F5 in play shows the third person (the sky still on
top) and the one after it the overhead view (no sky). A third F5 comes back
to the first person, and the pointer turns the view again."""
import os
import re
import struct
import time

from dmharness import Session, changed, check, near, run_case, sky_on_top, wait_until
from palette import open_creative_palette, palette_gone, place_ahead_and_use, take_from_palette

W, H = 1280, 720

# The script editor at 1280 x 720: 860 x 633.6 at (210, 43.2), code pane 490.2 wide.
SX, SY, SW, SH = 210.0, 43.2, 860.0, 633.6
SC = 0.57 * SW
SEPARATOR = (610, 72)
KEYWORD, PLAIN, OUTPUT = (102, 255, 128), (217, 242, 217), (179, 255, 204)
CLEAR = (int(SX + 228), int(SY + SH - 21))

# The blueprint editor over it: 760 x 576 at (260, 72), nothing selected.
BX, BY, BW, BH = 260.0, 72.0, 760.0, 576.0
BP_TITLE_LINE = (560, 101)
RX = BX + 0.48 * BW + 10
NAME_FIELD = (int(RX + 60), int(BY + 80 + 97))
CAPTURE = (int(RX + 60), int(BY + 80 + 127))


def colour_in(im, rgb, x0, y0, x1, y1):
    return sum(1 for p in im.region(x0, y0, x1, y1, 1) if near(p, rgb, 24))


def code_row(im, k, rgb):
    """Pixels of that colour among the glyphs of code line k (0 the first shown)."""
    y = int(SY + 34 + 14 * k)
    return colour_in(im, rgb, int(SX + 40), y + 1, int(SX + SC) - 4, y + 12)


def output_row(im, k):
    y = int(SY + 48 + 14 * k)
    return colour_in(im, OUTPUT, int(SX + SC + 8), y + 1, int(SX + SW) - 8, y + 12)


def script_editor_shown(im):
    return near(im.pixel(*SEPARATOR), (51, 230, 77))


def default_program_shown(im):
    """Keyword lines (let, while, end, print) and the indented plain ones of the
    eight-line default program, and nothing on a ninth line."""
    if not script_editor_shown(im):
        return False
    keyword = all(code_row(im, k, KEYWORD) > 10 for k in (1, 2, 6, 7))
    plain = all(code_row(im, k, PLAIN) > 10 and code_row(im, k, KEYWORD) == 0 for k in (3, 4, 5))
    ninth = code_row(im, 8, KEYWORD) + code_row(im, 8, PLAIN) == 0
    return keyword and plain and ninth


def output_filled(im):
    return all(output_row(im, k) > 10 for k in range(6)) and output_row(im, 6) == 0


def cleared(im):
    return (script_editor_shown(im) and output_row(im, 0) == 0
            and code_row(im, 1, KEYWORD) + code_row(im, 1, PLAIN) == 0)


def blueprint_shown(im):
    return near(im.pixel(*BP_TITLE_LINE), (77, 128, 255))


def editors_gone(im):
    return not blueprint_shown(im) and not script_editor_shown(im)


def corner(game, label):
    pattern = re.compile(r"Corner %s set to player position: (-?\d+),(-?\d+),(-?\d+)" % label)
    m = wait_until(lambda: pattern.search(game.stdout()), 20, what="corner %s on standard output" % label)
    return tuple(int(v) for v in m.groups())


def case():
    with Session() as s:
        game = s.start_game("script_terminal")
        win = game.wait_window()
        try:
            game.flat_world(win)
            game.key(win, "F6")
            a = corner(game, "A")
            game._xdotool("keydown", "--window", win, "w")
            try:
                game.wait_game_time(0.8)
            finally:
                game._xdotool("keyup", "--window", win, "w")
            game.wait_frames(3)
            game.key(win, "F7")
            b = corner(game, "B")
            check(a != b, "both corners at %r" % (a,))
            size = tuple(abs(p - q) + 1 for p, q in zip(a, b))

            open_creative_palette(game, win)
            take_from_palette(game, win, "script terminal")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            place_ahead_and_use(game)
            game.wait_screen(default_program_shown, timeout=30, what="the script editor with its default program")
            game.screenshot("script_editor")

            game.key(win, "F5")
            game.wait_screen(output_filled, timeout=30, what="the output pane filled")
            game.click(win, *CLEAR)
            game.wait_screen(cleared, timeout=30, what="the editor cleared")

            game.type(win, "/blueprint")
            game.key(win, "Return")
            game.wait_screen(blueprint_shown, timeout=30, what="the blueprint editor")
            game.click(win, *NAME_FIELD)
            game.wait_frames(2)
            game.type(win, "hut")
            game.wait_frames(2)
            game.click(win, *CAPTURE)
            path = os.path.join(game.home, ".config", "Brackenhold", "constructs", "hut.vcs")

            def written():
                # Written whole and renamed into place: once there, it is complete.
                if not os.path.exists(path):
                    return None
                with open(path, "rb") as f:
                    return f.read()
            data = wait_until(written, 30, what="constructs/hut.vcs")
            game.wait_frames(2)
            game.screenshot("blueprint_editor")
            check(data[:4] == b"VCS1", "magic %r" % data[:4])
            got = struct.unpack_from("<3i", data, 56)
            check(got == size, "hut.vcs is %r, the box %r (corners %r and %r)" % (got, size, a, b))

            game.key(win, "Escape")
            game.wait_screen(lambda im: script_editor_shown(im) and not blueprint_shown(im), timeout=30,
                             what="the blueprint editor closed over the script editor")
            game.key(win, "Escape")
            game.wait_screen(editors_gone, timeout=30, what="both editors closed")
            game.wait_frames(3)
            first = game.screenshot("first_person")
            check(sky_on_top(first), "no sky over the view after the editors closed")
            centre = (320, 180, 960, 540)
            game.key(win, "F5")
            game.wait_screen(lambda im: changed(first, im, centre, 8) > 0.05, timeout=30,
                             what="the view changed by the first F5 in play")
            game.wait_frames(3)
            third = game.screenshot("third_person")
            check(sky_on_top(third), "the first F5 in play went to the overhead view: the editor's F5 had "
                                     "turned the camera already")
            game.key(win, "F5")
            game.wait_screen(lambda im: not sky_on_top(im), timeout=30, what="the overhead view (no sky)")
            game.key(win, "F5")
            game.wait_screen(sky_on_top, timeout=30, what="the first person's view again")
            game.wait_frames(3)
            before = game.screenshot()

            def turned():
                game._xdotool("mousemove_relative", "--", "0", "-1")
                game._xdotool("mousemove_relative", "--", "0", "-200")
                return changed(before, game.screenshot(), (320, 180, 960, 540), 8) > 0.2
            wait_until(turned, 30, step=0.3, what="the view turned by the pointer (captured again)")
        finally:
            game._xdotool("keyup", "--window", win, "Escape")
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
