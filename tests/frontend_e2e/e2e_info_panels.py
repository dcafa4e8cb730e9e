"""A new player opens the information panels: Escape then STATS shows the
statistics panel and its close button closes it; BENCHMARK shows a frame
rate above zero once it has measured one; F9 opens the guide, the pointer over
"Tutorial" lights that tab and Escape closes the guide; Q, then a click on
BEASTS and on ACHIEVE, shows each tab."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dmharness import Session, check, pause_menu_shown, run_case  # noqa: E402

W, H = 1280, 720

# Pause menu buttons (centres, y from the top).
STATS = (640, H - 270)
BENCHMARK = (640, H - 218)

# The statistics panel: origin X, Y; its title bar (0.12, 0.18, 0.28) and close button.
SX, SY = (W - 520) / 2.0, (H - 480) / 2.0
STATS_CLOSE = (int(SX + 522 + 12), int(H - (SY + 442 + 12)))
# The benchmark panel: origin, title bar (0.14, 0.12, 0.08), close button, the FPS bar.
BX, BY = (W - 460) / 2.0, (H - 480) / 2.0
PERF_CLOSE = (int(BX + 452 + 12), int(H - (BY + 442 + 12)))
BAR_X, BAR_ROW = int(BX + 36), int(H - (BY + 350 + 5))

# The guide at 1280 x 720: panel 1100 wide from x 90, top at y 705 from the bottom.
GX, GW, GT = 90.0, 1100.0, 705.0
TAB_W = GW / 6
TAB_ROW = int(H - (GT - 15))

# The character screen: panel origin, tab strip and the content's section line.
PX, PY = (W - 680) / 2.0, (H - 520) / 2.0
TAB_PITCH = 680 / 9.0
TAB_CENTRE_ROW = int(H - (PY + 494))
SECTION_ROW = int(H - (PY + 34 + 428 - 26)) - 1


def close(p, want, tol):
    return all(abs(a - b) <= tol for a, b in zip(p, want))


def title_bar(im, x0, y_bottom, colour):
    # the middle rows of a 30-pixel title bar across its left half
    row = int(H - (y_bottom + 10))
    return im.share(lambda p: close(p, colour, 6), int(x0 + 120), row, int(x0 + 360), row + 10, step=4) > 0.6


def stats_shown(im):
    return title_bar(im, SX + 30, SY + 440, (31, 46, 71))


def perf_shown(im):
    return title_bar(im, BX + 20, BY + 440, (36, 31, 20))


def fps_above_zero(im):
    # The bar's fill starts at its left end in the band's colour (red, yellow
    # or green); an empty bar shows the dark track there.
    p = im.pixel(BAR_X + 1, BAR_ROW)
    return any(close(p, c, 10) for c in ((230, 69, 51), (230, 207, 51), (92, 230, 51)))


def guide_shown(im):
    # the tab strip (0.07, 0.11, 0.18) between the tabs and the panel (0.05, 0.06, 0.1)
    return close(im.pixel(int(GX + 3 * TAB_W), TAB_ROW), (18, 28, 46), 6) and \
        close(im.pixel(640, 400), (13, 15, 26), 8)


def tab_lit(im, i):
    # a plain tab is (0.06, 0.09, 0.14); the hover light over it (0.2, 0.35, 0.55) at 0.4
    return close(im.pixel(int(GX + (i + 0.5) * TAB_W + 50), TAB_ROW), (30, 49, 78), 8)


def section_line(im, colour):
    return im.share(lambda p: close(p, colour, 10), int(PX + 60), SECTION_ROW, int(PX + 600), SECTION_ROW + 1,
                    step=4) > 0.8


def header_shown(im):
    # the character screen's header bar (0.14, 0.11, 0.06) just right of the panel's left edge
    return close(im.pixel(int(PX + 10), int(H - (PY + 525))), (36, 28, 15), 5)


def tab_centre(i):
    return int(PX + TAB_PITCH * i + TAB_PITCH / 2), TAB_CENTRE_ROW


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        game.new_world(win, name="Panels")

        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, what="the pause menu")
        game.click(win, *STATS)
        game.wait_screen(stats_shown, what="the statistics panel").save(s.artifacts + "/stats.ppm")
        game.click(win, *STATS_CLOSE)
        game.wait_screen(lambda im: not stats_shown(im) and pause_menu_shown(im),
                         what="the statistics panel closed over the pause menu")

        game.click(win, *BENCHMARK)
        game.wait_screen(perf_shown, what="the benchmark panel")
        shot = game.wait_screen(lambda im: perf_shown(im) and fps_above_zero(im), what="a frame rate above zero")
        shot.save(s.artifacts + "/benchmark.ppm")
        game.click(win, *PERF_CLOSE)
        game.wait_screen(lambda im: not perf_shown(im) and pause_menu_shown(im), what="the benchmark panel closed")
        game.key(win, "Escape")
        game.wait_screen(lambda im: not pause_menu_shown(im), what="the pause menu closed")

        game.key(win, "F9")
        game.wait_screen(guide_shown, what="the guide")
        game._xdotool("mousemove", "--window", win, int(GX + 5.5 * TAB_W), TAB_ROW)
        shot = game.wait_screen(lambda im: guide_shown(im) and tab_lit(im, 5), what="the Tutorial tab lit")
        shot.save(s.artifacts + "/guide.ppm")
        check(not tab_lit(shot, 3), "a tab away from the pointer is lit")
        game.key(win, "Escape")
        game.wait_screen(lambda im: not guide_shown(im), what="the guide closed")

        game.key(win, "q")
        game.wait_screen(header_shown, what="the character screen")
        game.click(win, *tab_centre(5))
        game.wait_screen(lambda im: section_line(im, (89, 166, 51)), what="the BEASTS tab").save(
            s.artifacts + "/beasts.ppm")
        game.click(win, *tab_centre(6))
        game.wait_screen(lambda im: section_line(im, (204, 166, 26)), what="the ACHIEVE tab").save(
            s.artifacts + "/achieve.ppm")
        game.key(win, "Escape")
        check(game.running(), "the game stopped")
        game.close_and_check_exit(win)


run_case(case)
