"""A player whose bag holds an iron helmet opens the character screen with Q,
clicks the EQUIP tab, clicks the helmet's cell and then the HEAD box: the
helmet's icon shows in the HEAD box, and after quitting the player file has
the helmet worn on the head and none left in the bag."""
from dmharness import Session, check, hotbar_shown, make_save, run_case, show_save

W, H = 1280, 720
PX, PY = (W - 680) / 2.0, (H - 520) / 2.0   # the character screen's panel origin
X0, Y0 = PX + 14, PY + 34                   # its content box
TAB_PITCH = 680 / 9.0
IRON_HELMET = 29
HEAD = 0


def top(y):
    """A y from the bottom edge as the screen's rows count it."""
    return int(round(H - y))


def close(p, want, tol):
    return all(abs(a - b) <= tol for a, b in zip(p, want))


def header_shown(im):
    return close(im.pixel(310, 95), (36, 28, 15), 5)


def gold_bar_on(im, tab):
    return close(im.pixel(int(PX + TAB_PITCH * tab + 36), 109), (217, 173, 56), 8)


# The HEAD box's icon area: two pixels inside the 52 x 52 box.
HEAD_ICON = (int(X0 + 120.7 + 4), top(Y0 + 348 + 48), int(X0 + 120.7 + 48), top(Y0 + 348 + 4))
# The first cell's icon area in YOUR ITEMS.
CELL_ICON = (int(PX + 378.6 + 2), top(PY + 394 + 30), int(PX + 378.6 + 30), top(PY + 394 + 2))


def varied(im, box):
    """The share of pixels in the box that differ from its first pixel: an
    empty box is one flat colour, an icon is not."""
    x0, y0, x1, y1 = box
    first = im.pixel(x0, y0)
    px = im.region(x0, y0, x1, y1, 2)
    return sum(1 for p in px if max(abs(a - b) for a, b in zip(p, first)) > 30) / float(len(px))


def case():
    with Session() as s:
        work, path = make_save(s, "helmet", IRON_HELMET)
        check("bag 0 %d 1" % IRON_HELMET in show_save(path), "the prepared bag: %r" % show_save(path))

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(hotbar_shown, timeout=60, what="the loaded world")

        game.key(win, "q")
        game.wait_screen(lambda im: header_shown(im) and gold_bar_on(im, 0), what="the character screen")
        game.click(win, int(PX + TAB_PITCH * 3 + 36), top(PY + 494))
        # The HEAD box empty: a temple guardian's words, drawn over the
        # screens, may lie across it for their few seconds.
        before = game.wait_screen(lambda im: gold_bar_on(im, 3) and varied(im, CELL_ICON) > 0.1
                                  and varied(im, HEAD_ICON) < 0.02,
                                  what="the EQUIP tab with the helmet in YOUR ITEMS and the HEAD box empty")
        before.save(s.artifacts + "/equip_before.ppm")

        game.click(win, int(PX + 376.6 + 18), top(PY + 392 + 18))  # the helmet's cell
        game.wait_frames(3)
        game.click(win, int(X0 + 120.7 + 26), top(Y0 + 348 + 26))  # HEAD
        # The game reads where the pointer is when it handles the press, a
        # frame later: the pointer stays on the box until frames are drawn.
        game.wait_frames(3)
        game._xdotool("mousemove", "--window", win, 40, 40)        # away from the box and the panel
        after = game.wait_screen(lambda im: varied(im, HEAD_ICON) > 0.1 and varied(im, CELL_ICON) < 0.02,
                                 what="the helmet's icon in the HEAD box")
        after.save(s.artifacts + "/equip_after.ppm")

        game.close_and_check_exit(win, 90)
        rows = show_save(path)
        check("worn %d %d 1" % (HEAD, IRON_HELMET) in rows, "equipment after quitting: %r" % rows)
        check(not any(r.startswith("bag ") and r.split()[2] == str(IRON_HELMET) for r in rows),
              "a helmet is still in the bag: %r" % rows)


run_case(case)
