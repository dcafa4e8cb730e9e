"""The skin editor as a new player meets it: F2 opens it over the world and
its canvas shows the default skin, the wheel grows the canvas, F2 closes it.
A skin file whose head is red shows red head cells after a start."""
import os

from dmharness import Session, check, run_case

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
        game.key(win, "F2")
        game.close_and_check_exit(win)


run_case(case)
