"""The skin editor as a new player meets it: F2 opens it over the world and
its canvas shows the default skin, the wheel grows the canvas, F2 closes it.
A skin file whose head is red shows red head cells after a start; a click on
a swatch and then on a canvas cell paints that cell, SAVE writes
"saves/skin.dat" whole, and the next start shows the painted cell; Escape
closes the editor, with no pause menu."""
import os

from dmharness import Session, check, pause_menu_shown, run_case, wait_until

W, H = 1280, 720
CX, CY = (W - 900) // 2 + 182, (H - 560) // 2 + 28   # the canvas's lower-left corner, y up
SKIN_TONE = (229, 192, 140)
SLEEVE_BLUE = (64, 115, 200)
HEAD_CELLS = [(2, 2), (12, 6), (20, 10), (30, 15)]   # skin pixels (x, y), y from the top row


def close(p, want, tol=6):
    return all(abs(a - b) <= tol for a, b in zip(p, want))


def cell_centre(x, y, zoom):
    """Screen pixel (from the top-left) at the centre of skin pixel (x, y)'s cell."""
    return CX + zoom * x + zoom // 2, H - (CY + zoom * (31 - y) + zoom // 2)


def panel_shown(im):
    # the panel's fill (0.08, 0.09, 0.12) at alpha 0.97 over the world, left of the sliders
    return close(im.pixel((W - 900) // 2 + 4, H - ((H - 560) // 2 + 300)), (20, 23, 31), 8)


def head_shows(im, colour, zoom=6):
    return all(close(im.pixel(*cell_centre(x, y, zoom)), colour) for x, y in HEAD_CELLS)


X0, Y0 = (W - 900) // 2, (H - 560) // 2   # the panel's lower-left corner, y up
SWATCH = 9                       # (0.18, 0.65, 0.25): paint (45, 165, 63)
SWATCH_PAINT = (45, 165, 63)
PAINTED = (40, 20)               # a cell of the body's net, sleeve blue before


def swatch_centre(k):
    return X0 + 8 + (k % 8) * 20 + 9, H - (Y0 + 502 - 20 * (k // 8) + 9)


SAVE_BUTTON = (X0 + 44, H - (Y0 + 18))


def skin_pixel(path, x, y):
    with open(path, "rb") as f:
        data = f.read()
    return tuple(data[y * 256 + x * 4: y * 256 + x * 4 + 4])


def write_skin(path, head):
    """A skin file: `head` over the head's area, sleeve blue elsewhere."""
    data = bytearray()
    for y in range(32):
        for x in range(64):
            rgb = head if (x < 32 and y < 16) else SLEEVE_BLUE
            data += bytes(rgb) + b"\xff"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(data))


def case():
    with Session() as s:
        game = s.start_game("default")
        win = game.wait_window()
        game.new_world(win)
        check(not os.path.exists(game.path("saves/skin.dat")), "a skin file before any SAVE")

        game.key(win, "F2")
        game.wait_screen(lambda im: panel_shown(im) and head_shows(im, SKIN_TONE), what="the editor's canvas with the default skin")

        # A wheel step up: zoom 7, so a point right of the zoom-6 canvas now
        # lies on the right arm's net (column 59, row 5).
        x7, y7 = cell_centre(59, 5, 7)
        check(x7 > CX + 64 * 6, "the test point is on the zoom-6 canvas")
        game._xdotool("mousemove", "--window", win, 640, 360)
        game._xdotool("click", "4")
        game.wait_screen(lambda im: close(im.pixel(x7, y7), SLEEVE_BLUE) and head_shows(im, SKIN_TONE, 7),
                         what="the canvas at zoom 7")

        game.key(win, "F2")
        game.wait_screen(lambda im: not panel_shown(im) and not head_shows(im, SKIN_TONE, 7), what="the editor closed")
        check(not os.path.exists(game.path("saves/skin.dat")), "closing the editor saved the skin")
        game.close_and_check_exit(win)

        work, _ = s.new_workdir("red")
        write_skin(os.path.join(work, "saves", "skin.dat"), (255, 0, 0))
        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.new_world(win)
        game.key(win, "F2")
        game.wait_screen(lambda im: head_shows(im, (255, 0, 0)), what="the red head from the skin file")

        # A swatch, then a canvas cell: the cell takes the swatch's colour.
        saved = os.path.join(work, "saves", "skin.dat")
        check(skin_pixel(saved, *PAINTED)[:3] == SLEEVE_BLUE, "the cell before painting")
        game.click(win, *swatch_centre(SWATCH))
        # The paint colour's square beside "PAINT MODE" takes the swatch's colour.
        colour_box = (X0 + 28, H - (Y0 + 224))
        game.wait_screen(lambda im: close(im.pixel(*colour_box), SWATCH_PAINT), what="the swatch's paint colour")
        cell = cell_centre(PAINTED[0], PAINTED[1], 6)
        game.click(win, *cell)
        game.wait_screen(lambda im: close(im.pixel(*cell), SWATCH_PAINT), what="the painted cell")
        check(skin_pixel(saved, *PAINTED)[:3] == SLEEVE_BLUE, "painting saved the skin before SAVE")
        game.click(win, *SAVE_BUTTON)
        wait_until(lambda: skin_pixel(saved, *PAINTED) == SWATCH_PAINT + (255,), 30,
                   what="the painted cell in saves/skin.dat")
        check(os.path.getsize(saved) == 8192, "saves/skin.dat is %d bytes" % os.path.getsize(saved))
        game.key(win, "F2")
        game.close_and_check_exit(win)

        # The next start reads the saved skin.
        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.new_world(win)
        game.key(win, "F2")
        game.wait_screen(lambda im: close(im.pixel(*cell), SWATCH_PAINT) and head_shows(im, (255, 0, 0)),
                         what="the painted cell after a new start")
        # Escape closes the editor as F2 does, with no pause menu over the world.
        game.key(win, "Escape")
        shot = game.wait_screen(lambda im: not panel_shown(im) and not head_shows(im, (255, 0, 0)),
                                what="the editor closed by Escape")
        check(not pause_menu_shown(shot), "Escape opened the pause menu over the editor")
        game.close_and_check_exit(win)


run_case(case)
