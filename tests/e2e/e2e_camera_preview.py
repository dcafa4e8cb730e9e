"""A saved flat world holds a Computer Block at eye height two blocks ahead
of the player, a Copper Wire from it to a Camera, a Television on the wire,
and a lit Copper Lamp two cells in front of the Camera; none of them was
ever reported to the circuitry. Loaded, a right click on the computer opens
its terminal window with a tab for each peripheral on its network. A click
on a tab also carries out its action, so the camera's tab, clicked once
more to switch the camera back on, shows the camera's live picture in its
preview box: the world the camera sees, not the dark box of a tab without
a picture."""
import os

from dmharness import Session, check, make_save, near, run_case

W, H = 1280, 720
TABS = 4  # TERMINAL, FTP, the camera and the television
TAB_W = (W - 72) / float(TABS)
# The preview box of the camera view at this width: 16 : 9, 120 high.
BOX = (56, 184, 56 + int(120 * 16 / 9), 184 + 120)
EMPTY = ((8, 15, 10), (6, 6, 14), (0, 0, 0))  # the dark box, the content area, nothing drawn


def camera_frame(im):
    """The green frame around the camera's picture, left of the box (bright
    while the camera is on, dimmer while it is off)."""
    r, g, b = im.pixel(54, 240)
    return g > 60 and g > r + 40 and g > b + 10


def tab_selected(k):
    return lambda im: near(im.pixel(int(36 + k * TAB_W) + 8, 94), (0, 255, 128))


def picture_shown(im):
    x0, y0, x1, y1 = BOX
    px = im.region(x0 + 2, y0 + 2, x1 - 2, y1 - 2, step=3)
    empty = sum(1 for p in px if any(near(p, e, tol=10) for e in EMPTY)) / float(len(px))
    colours = {(p[0] // 24, p[1] // 24, p[2] // 24) for p in px}
    return empty < 0.05 and len(colours) >= 4


def case():
    with Session() as s:
        work, _ = make_save(s, "camera_preview", "--camera-tv")
        game = s.start_game(workdir=work)
        win = game.wait_window()
        try:
            game.open_terminal_ahead(win)

            # The two peripheral tabs come in the network's own order: the
            # camera's is the one whose view has the picture frame.
            for k in (2, 3):
                game.click(win, int(36 + (k + 0.5) * TAB_W), 83)
                im = game.wait_screen(tab_selected(k), timeout=30, what="peripheral tab %d selected" % k)
                im.save(os.path.join(game.session.artifacts, "tab_%d.ppm" % k))
                if camera_frame(im):
                    break
            else:
                check(False, "no tab shows the camera's view")
            # A click on a tab also carries out its action: the one that
            # selected the camera's tab switched the camera off, and a second
            # one switches it on again.
            game.click(win, int(36 + (k + 0.5) * TAB_W), 83)
            im = game.wait_screen(picture_shown, timeout=30, what="the camera's picture in the preview box")
            game.screenshot("camera_preview")
            x0, y0, x1, y1 = BOX
            centre = im.pixel((x0 + x1) // 2, (y0 + y1) // 2)
            check(not any(near(centre, e, tol=10) for e in EMPTY), "the middle of the picture: %r" % (centre,))
            game.key(win, "Escape")
        finally:
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
