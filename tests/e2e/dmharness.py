"""Drives the real game the way a player does: a private X server with
software OpenGL, a fresh working directory and HOME per run, key presses and
clicks through xdotool, screenshots read straight from the X server (libX11's
XGetImage through ctypes: a tenth of the time and CPU of a program run per
shot, which a slow machine needs for the game itself).

Typical case:

    with Session() as s:                 # X server (own one when DISPLAY is unset)
        game = s.start_game()            # fresh directory, assets linked in
        win = game.wait_window()
        game.pass_workshop(win)          # the workshop screen comes first
        shot = game.screenshot()
        game.click(win, 640, 228)        # window pixels, y from the top
        game.close_window(win)
        assert game.wait_exit() == 0

Every wait has a time-out; a game still running when its case ends, or when
a check fails, is killed (its whole process group).
"""

import contextlib
import ctypes
import ctypes.util
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
WINDOW_TITLE = "Dunmarrow!"


class CaseFailed(Exception):
    pass


def check(cond, message):
    if not cond:
        raise CaseFailed(message)


# DM_E2E_TRACE=1: every wait tells on standard error how long it took, to
# find what a slow machine spends its time on.
TRACE = bool(os.environ.get("DM_E2E_TRACE"))
_TRACE_START = time.monotonic()


def trace(text):
    """One line of the trace, stamped with the seconds since the case began:
    the gaps between waits are time spent on something else."""
    if TRACE:
        sys.stderr.write("e2e: [%7.1f] %s\n" % (time.monotonic() - _TRACE_START, text))


def wait_until(pred, timeout, step=0.05, what="condition"):
    """Asks pred until it answers, at most `step` seconds apart. The first
    pauses are shorter (0.05 s, doubling up to `step`): most answers a case
    waits for come within a frame or two of its key or click, and a step of
    0.3 s from the start would spend the rest of it waiting."""
    start = time.monotonic()
    end = start + timeout
    pause = min(step, 0.05)
    while time.monotonic() < end:
        value = pred()
        if value:
            trace("%6.2f s waiting for %s" % (time.monotonic() - start, what))
            return value
        time.sleep(pause)
        pause = min(step, pause * 2)
    raise CaseFailed("timed out after %.1f s waiting for %s" % (timeout, what))


# ---------------------------------------------------------------- X server

class XServer:
    """The display to use: the caller's (test.sh exports one) or a private
    Xvfb started through scripts/xvfb.sh and stopped again."""

    def __init__(self, private=False):
        self.pid = None
        # A private server even when the caller has a display: a second game
        # of the same case gets a screen of its own.
        self.display = "" if private else os.environ.get("DISPLAY", "")

    def __enter__(self):
        if not self.display:
            script = os.path.join(REPO, "scripts", "xvfb.sh")
            out = subprocess.run(
                ["bash", "-c", 'source "$1" && start_private_xvfb && echo "$DISPLAY $XVFB_PID"', "xvfb", script],
                capture_output=True, text=True, timeout=90)
            check(out.returncode == 0, "Xvfb did not start: " + out.stderr)
            self.display, pid = out.stdout.split()
            self.pid = int(pid)
            trace("X server %s started" % self.display)
        return self

    def __exit__(self, *exc):
        if self.pid:
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.pid = None


# ---------------------------------------------------------------- pictures

class Image:
    """An RGB picture: `pixels` holds three bytes a pixel, rows from the top."""

    def __init__(self, width, height, pixels):
        check(len(pixels) == width * height * 3, "%d bytes for a %d x %d picture" % (len(pixels), width, height))
        self.width, self.height, self.pixels = width, height, pixels

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def region(self, x0, y0, x1, y1, step=4):
        return [self.pixel(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step)]

    def share(self, pred, x0=0, y0=0, x1=None, y1=None, step=4):
        """The share of sampled pixels of the region for which pred holds."""
        px = self.region(x0, y0, x1 or self.width, y1 or self.height, step)
        return sum(1 for p in px if pred(p)) / float(len(px))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.pixels)



class CompanionPicker:
    """The starting-companion picker of a w x h window at (wx, wy) on the
    screen: 700 x 560 in the middle, three cards to a row, CONFIRM at the
    bottom. Points are given in the picker's own frame (its panel's corner
    0, 0, y up); `at` turns them into screen pixels (for shots), `click_at`
    into window pixels (for clicks)."""
    def __init__(self, wx, wy, width, height):
        self.wx, self.wy, self.w, self.h = wx, wy, width, height
        self.ox, self.oy = (width - 700) / 2, (height - 560) / 2

    def click_at(self, x, y):
        return int(self.ox + x), int(self.h - (self.oy + y))

    def at(self, x, y):
        cx, cy = self.click_at(x, y)
        return self.wx + cx, self.wy + cy

    def card(self, k):
        """Where to click card k (0..5) of the page: its middle."""
        return self.click_at(25 + 220 * (k % 3) + 105, (270 if k < 3 else 60) + 100)

    def confirm(self):
        return self.click_at(350, 30)

    def shown(self, im):
        """The panel and its title band over the dimmed world."""
        return near(im.pixel(*self.at(600, 540)), (36, 26, 56), 10) and \
            near(im.pixel(*self.at(690, 380)), (26, 20, 41), 10)

    def roster_row(self, im):
        """Row 0 of the companion roster at the right edge: the bright rule
        along the top of its 180 x 44 box at (w - 198, 88) (y up)."""
        return near(im.pixel(self.wx + self.w - 100, self.wy + self.h - 131), (102, 51, 204), 40)

    def roster_click(self):
        """Where to click row 0 of the roster (window pixels)."""
        return int(self.w - 108), int(self.h - 110)

    def chosen(self, im, k):
        """Card k wears the chosen fill (its strip above the bottom border)."""
        x = 25 + 220 * (k % 3) + 190
        y = (270 if k < 3 else 60) + 6
        return near(im.pixel(*self.at(x, y)), (51, 41, 77), 8)


def not_black(p):
    return max(p) > 16


def hotbar_shown(im):
    """In play: the hotbar at the bottom centre of a 1280 x 720 window, its
    first slot selected (a light frame; the rows under the slots are the
    COMBAT bar's) and the eight others empty, one grey, whatever the world
    shows around them (the slots let a little of it through, so their greys
    differ by a few levels)."""
    h = im.height
    left = (im.width - 482) // 2
    frames = [im.pixel(left + 54 * i + 25, h - 63) for i in range(9)]  # each slot's outer frame, above the slot
    selected = min(frames[0]) > 120 and frames[0][2] >= frames[0][0]
    others_dark = all(max(p) < 100 for p in frames[1:])
    grey = [im.pixel(left + 54 * i + 25, h - 37) for i in range(1, 9)]
    same = all(max(abs(u - v) for u, v in zip(p, grey[0])) <= 6 for p in grey)
    return selected and others_dark and same and abs(grey[0][0] - grey[0][1]) < 8 and grey[0][2] >= grey[0][0]


def sky_on_top(im):
    """In play by day: the rows along the top edge are sky, blue however the
    sky dome shades them and whatever clouds cross it."""
    return im.share(lambda p: p[2] > 100 and p[2] > p[0] + 30, 0, 0, im.width, 40, step=16) > 0.9


def in_play(im):
    """In play: the hotbar is up and the world is drawn above it (a new
    player stands under the spawn rotunda's dome, so the sky may not show)."""
    return hotbar_shown(im) and im.share(not_black, 0, 0, im.width, 40, step=16) > 0.9


def menu_shown(im):
    """A menu page is up: most of the window is lit."""
    return im.share(not_black) > 0.5


def grass_below(im):
    """The flat world is on screen: grass fills the lower part of the view."""
    return im.share(lambda p: p[1] > p[0] and p[1] > p[2] and p[1] > 60, 0, im.height // 2, im.width,
                    im.height - 80) > 0.5


def ground_edge(im, columns=(40, 320, 960, 1240)):
    """Per column, the first row from the top (from row 200 down) where the
    flat world's grass begins: its far edge, which sinks and rises with the
    eye's height. None for a column without grass."""
    def green(p):
        return p[1] > p[0] + 10 and p[1] > p[2] + 10
    return [next((y for y in range(200, im.height) if green(im.pixel(x, y))), None) for x in columns]


def changed(a, b, box=None, step=2):
    """The share of sampled pixels of the box (x0, y0, x1, y1; the whole
    picture when None) that differ between two shots by more than 24 in a
    channel: something was drawn there anew, not the grass swaying."""
    box = box or (0, 0, a.width, a.height)
    pa, pb = a.region(*box, step=step), b.region(*box, step=step)
    return sum(1 for p, q in zip(pa, pb) if max(abs(u - v) for u, v in zip(p, q)) > 24) / float(len(pa))


def same_picture(a, b):
    """The same rendered frame twice (the game draws slower than we look):
    every byte alike, compared in one go. (Sampling pixels into tuples kept
    a third of a core busy while a case counted frames, on a machine where
    the game's software GL needs every core it can get.)"""
    return a.width == b.width and a.height == b.height and a.pixels == b.pixels


# ---------------------------------------------------------------- mouse look
# The game turns the view 0.1 degree a pixel of pointer travel and stops the
# pitch at 89 degrees up or down (input/pointer.cpp). It puts the captured
# pointer back in the middle of the window once a frame, and a motion stops
# at the window's edge: moves that pile up between two centrings are cut
# short, and on a slow machine a picture that differs may still be one drawn
# before the last move was read. Steps of 100 pixels, each followed by two
# new pictures, stay inside the 720-pixel-high window even three at a time.
LOOK_STEP = 100
PIXELS_PER_DEGREE = 10
PITCH_LIMIT = 89
# The view's height spans 80 degrees (app/frame_view.h): a point's pixels
# from the middle of the picture, against this, give its angle off the
# cross-hair.
HALF_VIEW_DEGREES = 40.0


class _Look:
    """Moves of the captured pointer and the pictures that follow them. A
    view that does not turn (the pitch at its limit, the first motion after
    capture) in a still scene draws the very same picture again, which no
    count of new pictures can wait for: such a move is taken as read once
    nothing new was drawn for several times as long as the slowest move yet
    took to show (at least 3 s)."""

    def __init__(self, game):
        self.game = game
        self.slowest = 0.0
        self.last = game.screenshot()

    def _next_picture(self, before):
        """The first picture unlike `before`, or None once none came in time."""
        start = time.monotonic()
        end = start + max(3.0, 4.0 * self.slowest)
        while time.monotonic() < end:
            check(self.game.running(), "the game exited:\n" + self.game.stderr())
            im = self.game.screenshot()
            if not same_picture(before, im):
                self.slowest = max(self.slowest, time.monotonic() - start)
                return im
            time.sleep(0.05)
        return None

    def move(self, dx, dy):
        """Sends one move; returns whether anything new was drawn after it
        (two pictures when they come: the first may predate the move)."""
        before = self.last
        self.game._xdotool("mousemove_relative", "--", dx, dy)
        first = self._next_picture(before)
        if first is None:
            return False
        self.last = self._next_picture(first) or first
        return True


def turn_view(game, dx=0, dy=0, nudge=True):
    """Turns the captured view by dx, dy pixels of pointer travel (right,
    down) in steps no edge can cut, each read by the game before the next.
    The first motion after capture only records where the pointer is: a
    one-pixel nudge comes first, unless `nudge` is False (the view already
    followed the pointer since it was captured: a precise turn). Returns the
    last picture."""
    look = _Look(game)
    if nudge:
        look.move(0, 1)
    while dx or dy:
        sx, sy = max(-LOOK_STEP, min(LOOK_STEP, dx)), max(-LOOK_STEP, min(LOOK_STEP, dy))
        look.move(sx, sy)
        dx, dy = dx - sx, dy - sy
    return look.last


def _row_levels(im, x0=320, x1=960, step=4):
    """The mean brightness of each row across the middle of the view: a
    turn up or down shifts these along the rows; swaying grass, rippling
    water or a creature walking by barely stirs them."""
    px, w = im.pixels, im.width
    out = []
    for y in range(im.height):
        row = y * w
        out.append(sum(px[(row + x) * 3] + px[(row + x) * 3 + 1] + px[(row + x) * 3 + 2]
                       for x in range(x0, x1, step)) / float((x1 - x0) // step))
    return out


def view_shift(a, b, top=120, bottom=600, most=200):
    """How many rows the middle of picture b stands shifted from picture a
    (positive: its content moved up, as when the view turned down), and how
    much better that shift matches than none (0: the pictures match best as
    they are, 1: shifted they match exactly)."""
    ra, rb = _row_levels(a), _row_levels(b)

    def err(d):
        ys = range(max(top, top - d), min(bottom, bottom - d))
        return sum(abs(rb[y] - ra[y + d]) for y in ys) / float(len(ys))
    still = err(0)
    best, best_err = 0, still
    for d in range(-most, most + 1, 2):
        e = err(d)
        if e < best_err:
            best, best_err = d, e
    return best, (1.0 - best_err / still) if still > 0 else 0.0


def turned(shift):
    """Whether a view_shift tells of the view turned up or down: the rows
    stand shifted by more than a few, and match so much better."""
    d, gain = shift
    return abs(d) >= 20 and gain > 0.3


def look_straight_down(game, from_pitch=PITCH_LIMIT, tries=6):
    """Turns the view down until the pitch stops at its lowest: at least as
    far as from `from_pitch` degrees above level (89, the most, when the
    pitch is not known: after the pause menu's pointer moved it, say), then
    on until a step down (ten degrees, a tenth of the view's height) leaves
    the middle of the picture as it was: the view stands at its lowest.
    Checked on the screen, so a step the game cut short is made up for.
    Returns the last picture, looking straight down."""
    look = _Look(game)
    look.move(0, 1)
    left = int(round((from_pitch + PITCH_LIMIT) * PIXELS_PER_DEGREE))
    still = 0  # steps in a row after which nothing new was drawn
    shift = None
    for _ in range(left // LOOK_STEP + 1 + tries):
        before = look.last
        drawn = look.move(0, LOOK_STEP)
        left -= LOOK_STEP
        shift = view_shift(before, look.last) if drawn else (0, 0.0)
        still = still + 1 if not drawn else 0
        trace("a step down shifted the view %d rows (%.2f better)%s"
              % (shift + ("" if drawn else ", no new picture",)))
        # Two steps in a row that drew nothing new: the view cannot turn
        # (the scene is still). Once the whole way is made, one step after
        # which the view has not turned is enough (grass sways, water
        # ripples, creatures walk by: the rows stay where they were).
        if still >= 2 or (left <= 0 and not turned(shift)):
            return look.last
    look.last.save(os.path.join(game.session.artifacts, "not_straight_down.ppm"))
    raise CaseFailed("the view still turns on a step down (its rows shifted by %d): not at the lowest pitch" % shift[0])


def pause_menu_shown(im):
    """The pause menu's 300 x 472 panel, centred: "PAUSED" in pale yellow at
    scale 3, 78 px in and 440 px up, and the green RESUME button, 30 px in
    and 386 px up."""
    px, top = (im.width - 300) // 2, (im.height + 472) // 2
    # Left of the title the panel is dark: sandstone in the view can pass for
    # the title. A ceiling of sandstone and dark tiles passed for both once,
    # so the button's green, left of its label, is looked for too.
    return (im.share(lambda p: p[0] > 200 and p[1] > 200 and p[2] < 190, px + 78, top - 464, px + 222, top - 440,
                     step=1) > 0.05
            and im.share(lambda p: max(p) < 70, px + 10, top - 464, px + 70, top - 440, step=2) > 0.9
            and im.share(lambda p: p[1] > p[0] + 25 and p[1] > p[2] + 25, px + 40, top - 420, px + 70, top - 392,
                         step=2) > 0.8)


def workshop_backdrop(p):
    """The workshop screen's dark violet backdrop, (0.04, 0.02, 0.08 or 0.09)."""
    return p[0] <= 14 and p[1] <= 9 and 16 <= p[2] <= 27


def workshop_shown(im):
    """The workshop screen's title card or login page: mostly its backdrop."""
    return im.share(workshop_backdrop) > 0.4


def gold(p):
    """The workshop's gold strips, (0.85, 0.65, 0.10)."""
    return p[0] > 190 and 140 < p[1] < 190 and p[2] < 60


def login_page_shown(im):
    """The workshop's login panel, 400 x 280 in the middle of the window, its
    gold strip along the top (only the strip's lowest row shows under the
    frame): a row of gold from the panel's left edge to its right, backdrop
    on either side."""
    px, row = (im.width - 400) // 2, im.height - (im.height - 280) // 2 - 278
    return (im.share(gold, px + 4, row, px + 396, row + 1, step=4) > 0.9
            and workshop_backdrop(im.pixel(px - 8, row)) and workshop_backdrop(im.pixel(px + 408, row)))


def arena_box(width, height):
    """The arena panel (ox, oy, pw, ph), y from the bottom, as the game lays it out."""
    pw, ph = 0.88 * width, 0.82 * height
    return (width - pw) / 2.0, (height - ph) / 2.0, pw, ph


def arena_page_shown(im):
    """The workshop's arena page: its gold strip, 4 rows along the panel's top."""
    ox, oy, pw, ph = arena_box(im.width, im.height)
    row = int(im.height - (oy + ph) + 2)
    return im.share(gold, int(ox) + 8, row, int(ox + pw) - 8, row + 1, step=8) > 0.9


def title_screens_shown(im):
    """The front end's title screen (or another page of it) after the workshop."""
    return menu_shown(im) and im.share(workshop_backdrop) < 0.1


def near(p, rgb, tol=30):
    return all(abs(a - b) <= tol for a, b in zip(p, rgb))


# A computer's terminal window in a 1280 x 720 window (ui/circuitry/terminal_screen.cpp):
# output rows 19 px apart from 100 px down, each row's band drawn across the
# output area; right of the longest line only the band shows. The rows shown
# are those whose band (from 99 px down) ends above the input bar (648 px).
TERMINAL_ROWS = (720 - 171) // 19
TERMINAL_BAND_X = 960


def terminal_shown(im):
    """The close box (0.55, 0.08, 0.08) and the marker under the selected first tab (0, 1, 0.5)."""
    return near(im.pixel(im.width - 68, 64), (140, 20, 20)) and near(im.pixel(46, 94), (0, 255, 128))


def terminal_gone(im):
    return not near(im.pixel(im.width - 68, 64), (140, 20, 20))


def terminal_row_kind(im, row):
    """"echo" for a typed line's green band, "error" for an error line's red
    band over the output area's near-black, "plain" for neither."""
    r, g, b = im.pixel(TERMINAL_BAND_X, 100 + 19 * row + 8)
    if r >= 18 and r > b + 6 and r > g + 10:
        return "error"
    if g >= 15 and g > r + 10:
        return "echo"
    return "plain"


def terminal_row_kinds(im):
    return [terminal_row_kind(im, row) for row in range(TERMINAL_ROWS)]


def terminal_row_has_text(im, row):
    """Some glyph is drawn in the row: the lines' colours are all bright."""
    y = 100 + 19 * row
    return im.share(lambda p: max(p) > 100, 46, y, TERMINAL_BAND_X, y + 16, step=2) > 0


# Menu buttons in a 1280 x 720 window, pixels from the top-left corner.
TITLE_PLAY = (640, 228)
TITLE_FLAT_WORLD = (640, 298)   # a flat construct world
TITLE_LOAD_WORLD = (640, 368)
TITLE_SETTINGS = (640, 508)
CREATE_NAME_FIELD = (490, 115)
CREATE_WORLD = (760, 646)
LOAD_FIRST_ROW = (640, 219)
LOAD_BUTTON = (540, 627)
PAUSE_SAVE = (640, 242)
# MULTIPLAYER, then HOST SERVER (ui/frontend/menu_screens.cpp): "+ NEW WORLD" above the
# saves, one row each 54 px apart, HOST at the bottom left.
TITLE_MULTIPLAYER = (640, 438)
MULTIPLAYER_HOST_SERVER = (570, 183)
HOST_NEW_WORLD = (640, 219)
HOST_FIRST_ROW = (640, 273)
HOST_ROW_PITCH = 54
HOST_BUTTON = (530, 635)
# The multiplayer screen's join controls (ui/frontend/menu_screens.cpp, 1280 x 720).
MULTIPLAYER_IP_FIELD = (620, 332)
MULTIPLAYER_PORT_FIELD = (580, 392)
MULTIPLAYER_CONNECT = (530, 465)


class CreateScreen:
    """Where the create-world screen draws its controls in a W x H window, as
    the front end lays it out (ui/frontend/menu_create.cpp, ui/frontend/menu_render.cpp): its
    rows stand in two columns of seven, from the top; window pixels, y from
    the top edge."""
    TERRAIN = ["Terrain Scale", "Height Multiplier", "Water Level", "Max Height", "Plains Flattening",
               "Erosion Strength", "Ridge Peaks", "Ridge Smoothing", "Foothills", "Terracing", "Domain Warp",
               "Biome Size", "Land/Ocean Ratio"]
    STRUCTURES = ["Desert Pyramid", "Tundra Catacomb", "Dragon Citadel", "Guard Tower", "Rook Keep", "Lighthouse",
                  "Sunken Ship", "Pirate Ship", "Village Frequency", "Rune Temple", "Sky Craters", "Geode Spires",
                  "Skyland Groves"]
    # The DUNGEONS tab's two switches, 200 x 36, right of BACK: their bottoms.
    SWITCHES = {"Starter Structures": 69, "Dungeons & Ruins": 27}

    def __init__(self, width, height):
        self.W, self.H = float(width), float(height)
        self.X = (self.H - 180.0) / 7.0      # row pitch
        self.Y = self.H - 80.0
        self.B = (self.W - 60.0) / 2.0 - 10.0  # bar width

    def _up(self, y):
        return int(round(self.H - y))

    def tab(self, name):
        k = ["TERRAIN", "DUNGEONS", "STRUCTURES"].index(name)
        return int(self.W / 2 - 218 + 148 * k + 70), self._up(self.H - 86 + 17)

    def tab_lit(self, im, name):
        """The tab is the one shown: its button, left of its label, is lit
        well above the other two (pale blue on dark blue)."""
        def level(n):
            x, y = self.tab(n)
            px = im.region(x - 66, y - 10, x - 56, y + 12, 2)
            return sum(sum(p) for p in px) / (3.0 * len(px))
        others = [level(n) for n in ("TERRAIN", "DUNGEONS", "STRUCTURES") if n != name]
        return level(name) > max(others) + 20

    def seed_field(self):
        return 170, self._up(self.Y - self.X / 2 - 14 + 18)

    def column_x(self, entry):
        return 20.0 if entry < 7 else (self.W - 60.0) / 2.0 + 40.0

    def bar_y(self, entry):
        r = entry if entry < 7 else entry - 7
        return self.Y + 0.35 * self.X - (r + 2) * self.X

    def slider(self, entry, value):
        """The pixel on the bar whose press gives `value` (0 left .. 1 right),
        the middle of the bar's height; and the value that pixel gives."""
        x0 = self.column_x(entry)
        px = int(round(x0 + min(max(value, 0.0), 1.0) * self.B))
        return (px, self._up(self.bar_y(entry) + 5)), (px - x0) / self.B

    def switch(self, name):
        """The switch's centre, and a pixel of its body below its text."""
        x0, y0 = self.W / 2 + 240, self.SWITCHES[name]
        return (int(x0 + 100), self._up(y0 + 18)), (int(x0 + 10), self._up(y0 + 5))


# ---------------------------------------------------------------- libX11

_X11 = None


def x11():
    """libX11, its calls declared once."""
    global _X11
    if _X11 is None:
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XDefaultScreen.argtypes = [ctypes.c_void_p]
        lib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XGetImage.restype = ctypes.POINTER(_XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        _X11 = lib
    return _X11


class _XImage(ctypes.Structure):
    # The head of Xlib's XImage, up to the masks; its function table follows.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class XConnection:
    """One connection to the display for the shots of a case."""

    def __init__(self, display):
        self.dpy = x11().XOpenDisplay(display.encode())
        check(self.dpy, "cannot open display " + display)

    def close(self):
        if self.dpy:
            x11().XCloseDisplay(self.dpy)
            self.dpy = None

    def grab_root(self):
        """The whole screen as an Image (RGB): what `import -window root` saw."""
        lib = x11()
        screen = lib.XDefaultScreen(self.dpy)
        w, h = lib.XDisplayWidth(self.dpy, screen), lib.XDisplayHeight(self.dpy, screen)
        ZPIXMAP, ALL_PLANES = 2, 0xFFFFFFFF
        ref = lib.XGetImage(self.dpy, lib.XDefaultRootWindow(self.dpy), 0, 0, w, h, ALL_PLANES, ZPIXMAP)
        check(bool(ref), "XGetImage failed")
        try:
            im = ref.contents
            # A 24-bit TrueColor screen (scripts/xvfb.sh's): four bytes a
            # pixel, blue first in memory.
            check(im.bits_per_pixel == 32 and im.byte_order == 0 and
                  (im.red_mask, im.green_mask, im.blue_mask) == (0xFF0000, 0xFF00, 0xFF),
                  "screen format %d bpp, byte order %d, masks %x %x %x" % (
                      im.bits_per_pixel, im.byte_order, im.red_mask, im.green_mask, im.blue_mask))
            raw = ctypes.string_at(im.data, im.bytes_per_line * h)
            stride = im.bytes_per_line
        finally:
            lib.XDestroyImage(ref)
        if stride != 4 * w:
            raw = b"".join(raw[y * stride:y * stride + 4 * w] for y in range(h))
        rgb = bytearray(3 * w * h)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return Image(w, h, bytes(rgb))


# ---------------------------------------------------------------- closing a window

class _XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessage), ("pad", ctypes.c_long * 24)]


def send_wm_delete(display, window):
    """What a window manager sends when the user clicks the close button."""
    lib = x11()
    dpy = lib.XOpenDisplay(display.encode())
    check(dpy, "cannot open display " + display)
    try:
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.window = window
        ev.xclient.message_type = lib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = lib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = 0  # CurrentTime
        lib.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev))
        lib.XFlush(dpy)
    finally:
        lib.XCloseDisplay(dpy)


# ---------------------------------------------------------------- the game

# The game's own clock, in the file DM_CLOCK_FILE names (app/game_clock_file.h):
# "DMCK", version, seconds of game time stepped, frames stepped; little-endian,
# rewritten whole at the first frame and then every few hundredths of a second.
CLOCK_FILE_FORMAT = "<4sIdQ"
CLOCK_FILE_SIZE = struct.calcsize(CLOCK_FILE_FORMAT)
CLOCK_FILE_VERSION = 1


# The console and the pause menu open and close within a frame or two, and
# cases enter dozens of console lines and saves: they are looked for more
# often than a menu page (a look at either costs a few milliseconds).
OVERLAY_LOOK_STEP = 0.1
CONSOLE_TYPE_DELAY_MS = 8


class Game:
    def __init__(self, session, exe, workdir, env, xenv=None, xconn=None):
        self.session = session
        # The display this game shows on: the session's, or its own.
        self.xenv = xenv or session.xenv
        self.xconn = xconn or session.xconn
        self.display = self.xenv["DISPLAY"]
        self.workdir = workdir
        self.home = env["HOME"]
        self.clock_path = env.get("DM_CLOCK_FILE")
        self.stdout_path = os.path.join(workdir, "..", "stdout.txt")
        self.stderr_path = os.path.join(workdir, "..", "stderr.txt")
        self._out = open(self.stdout_path, "wb")
        self._err = open(self.stderr_path, "wb")
        self.proc = subprocess.Popen([exe], cwd=workdir, env=env, stdout=self._out, stderr=self._err,
                                     start_new_session=True)
        trace("game started in %s on display %s" % (workdir, self.display))
        self.returncode = None
        # The workshop screen comes first; the ways into play pass it once.
        self.workshop_passed = False

    # -- process
    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=30):
        try:
            self.returncode = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise CaseFailed("the game did not exit within %d s" % timeout)
        self._out.close()
        self._err.close()
        return self.returncode

    @contextlib.contextmanager
    def held_still(self):
        """The game stopped (SIGSTOP) for the block and let go again (SIGCONT)
        however the block ends. A host that nobody has joined yet has nothing
        to do while the next game starts and logs in, yet on two cores it
        would draw frame after frame with half of them. Only for a game no
        other game or player is connected to: a stopped game answers no
        packets, and its peers would time it out. Its clock counts at most a
        tenth of a second for the frame that spans the stop."""
        check(self.running(), "the game exited before it was held still:\n" + self.stderr())
        os.kill(self.proc.pid, signal.SIGSTOP)
        trace("game in %s held still" % self.workdir)
        try:
            yield
        finally:
            if self.proc.poll() is None:
                os.kill(self.proc.pid, signal.SIGCONT)
                trace("game in %s let go" % self.workdir)

    def kill(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait(timeout=10)
        self._out.close()
        self._err.close()

    def stdout(self):
        with open(self.stdout_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def stderr_troubles(self):
        """Lines of standard error that tell of something gone wrong; the
        game's status lines (mesh path, folders made) are not among them."""
        words = ("error", "fail", "assert", "sanitizer", "warning", "abort")
        return [l for l in self.stderr().splitlines() if any(w in l.lower() for w in words)]

    # -- X
    def _xdotool(self, *args, timeout=10):
        # A lone click: xdotool's default sleeps a tenth of a second after
        # it, which a case pays for every click it makes. Repeats keep their
        # spacing, and a given delay stands.
        if args and args[0] == "click" and "--delay" not in args and "--repeat" not in args:
            args = ("click", "--delay", "0") + tuple(args[1:])
        start = time.monotonic()
        out = subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True,
                             timeout=timeout, env=self.xenv)
        if time.monotonic() - start > 1.0:
            trace("%6.2f s for xdotool %s" % (time.monotonic() - start, " ".join(str(a) for a in args)[:80]))
        return out

    def wait_window(self, title=WINDOW_TITLE, timeout=90):
        """The id of the game's mapped window once it has one (a game
        starting beside busy ones on two cores may take a minute)."""
        def find():
            check(self.running(), "the game exited before showing its window:\n" + self.stderr())
            out = self._xdotool("search", "--onlyvisible", "--name", "^%s$" % title.replace("!", "\\!"))
            ids = [int(w) for w in out.stdout.split()]
            return ids[0] if ids else None
        return wait_until(find, timeout, step=0.1, what="the window %r" % title)

    def window_name(self, window):
        return self._xdotool("getwindowname", window).stdout.strip()

    def geometry(self, window):
        out = self._xdotool("getwindowgeometry", "--shell", window).stdout
        vals = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(vals["X"]), int(vals["Y"]), int(vals["WIDTH"]), int(vals["HEIGHT"])

    def screenshot(self, name=None):
        img = self.xconn.grab_root()
        if name:
            img.save(os.path.join(self.session.artifacts, name + ".ppm"))
        return img

    def wait_screen(self, pred, timeout=30, what="the expected screen", step=0.3):
        """Takes screenshots until pred(image) holds, `step` seconds between
        looks; returns that image."""
        last = [None]

        def look():
            check(self.running(), "the game exited:\n" + self.stderr())
            last[0] = self.screenshot()
            return last[0] if pred(last[0]) else None
        try:
            return wait_until(look, timeout, step=step, what=what)
        except CaseFailed:
            if last[0] is not None:
                last[0].save(os.path.join(self.session.artifacts, "last_screen.ppm"))
            raise

    def click(self, window, x, y, button=1):
        """A click at window pixels (x, y), y from the top edge. A move that
        xdotool could not make is tried again, then fails the case: a click
        where the pointer happened to be would be lost without a word."""
        for attempt in range(3):
            out = self._xdotool("mousemove", "--window", window, x, y)
            if out.returncode == 0:
                break
            trace("xdotool could not move the pointer (%s); again" % out.stderr.strip())
            time.sleep(0.2 * (attempt + 1))
        check(out.returncode == 0, "xdotool could not move the pointer to (%d, %d) of window %s: %s"
              % (x, y, window, out.stderr.strip()))
        time.sleep(0.05)
        out = self._xdotool("click", button)
        check(out.returncode == 0, "xdotool could not click: %s" % out.stderr.strip())
        time.sleep(0.05)

    def click_to_next_screen(self, window, x, y, what="the next screen", timeout=30):
        """A click on a button that replaces the whole screen (a menu page):
        returns once most of the picture has changed, so the next click lands
        on the new page and not on the old one."""
        shot = self.click_and_see(window, x, y, None, 0.05, what=what, timeout=timeout, step=8)
        time.sleep(0.2)
        return shot

    def click_and_see(self, window, x, y, box, share, what, button=1, timeout=30, step=2):
        """A click, then shots until more than `share` of the box (window
        pixels x0, y0, x1, y1; the whole window when None) has changed from
        the shot before it: what the click does on screen. Returns that shot."""
        before = self.screenshot()
        self.click(window, x, y, button=button)
        try:
            return self.wait_screen(lambda im: changed(before, im, box, step) > share, timeout=timeout, what=what)
        except CaseFailed as e:
            # Where the pointer stood and whether the game still ran tell a
            # lost click from a game that stopped drawing.
            where = self._xdotool("getmouselocation").stdout.strip()
            raise CaseFailed("%s after a click at (%d, %d) of window %s (pointer: %s; game running: %s)"
                             % (e, x, y, window, where, self.running()))

    def key(self, window, *keys):
        # A key xdotool could not send fails the case here, not as a screen
        # that never came.
        for k in keys:
            out = self._xdotool("key", "--window", window, k)
            check(out.returncode == 0, "xdotool could not press %s: %s" % (k, out.stderr.strip()))
            time.sleep(0.05)

    def type(self, window, text, delay=30):
        # "--": a text that starts with "-" (a negative seed) is no option.
        # xdotool waits on the X server for each letter: a server starved of
        # the cores by two busy games may take many seconds for a line.
        out = self._xdotool("type", "--window", window, "--delay", delay, "--", text, timeout=60)
        check(out.returncode == 0, "xdotool could not type %r: %s" % (text, out.stderr.strip()))

    def wait_view_settled(self, timeout=90, share=0.01, game_time=0.5, what="the view to settle"):
        """Waits until two shots `game_time` seconds of game time apart (by
        the game's own clock, wait_game_time) differ in at most `share` of their
        pixels: the terrain around the player has stopped arriving (water
        and clouds move a little); returns the later shot. Game time, not
        wall time: the game hands the finished chunks to the GPU a few a
        frame, so on a slow machine a second may hold a frame or two."""
        last = [self.screenshot()]

        def settled():
            shot = self.wait_game_time(game_time)
            prev, last[0] = last[0], shot
            if shot.width != prev.width or shot.height != prev.height:
                return None
            diff = sum(1 for y in range(0, shot.height, 8) for x in range(0, shot.width, 8)
                       if max(abs(a - b) for a, b in zip(shot.pixel(x, y), prev.pixel(x, y))) > 24)
            total = ((shot.height + 7) // 8) * ((shot.width + 7) // 8)
            return shot if diff <= share * total else None

        return wait_until(settled, timeout, step=0.0, what=what)

    def close_window(self, window):
        send_wm_delete(self.display, window)

    def close_and_check_exit(self, window, timeout=60):
        """Closes the window as a player would; the game must end with status 0."""
        self.close_window(window)
        check(self.wait_exit(timeout) == 0, "exit status %s\n%s" % (self.returncode, self.stderr()))

    def key_repeated(self, window, key, count):
        """`count` presses of one key sent by one xdotool run, a few
        milliseconds apart: the game takes every press from its event queue
        however many come in a frame (clearing a text field), where a run
        each (key) costs a process start and a pause a press."""
        if count > 0:
            self._xdotool("key", "--window", window, "--delay", 12, *([key] * count))

    # -- the workshop screen before the title screens
    def _to_login_page(self, window):
        """From the workshop's title card to its login page: a click on the
        card (harmless on the login page, whose corner holds nothing; an
        Escape sent just as the card gives way by itself would end the
        screen instead)."""
        self.wait_screen(lambda im: workshop_shown(im) or login_page_shown(im), what="the workshop screen")
        if not login_page_shown(self.screenshot()):
            self.click(window, 4, 4)
        return self.wait_screen(login_page_shown, what="the workshop's login page")

    def pass_workshop(self, window):
        """Leaves the workshop screen without a login, so the player is
        "Player": past the title card, Escape on the login page; returns once
        the title screens show. Does nothing the second time."""
        if self.workshop_passed:
            return
        self._to_login_page(window)
        self.key(window, "Escape")
        self.wait_screen(title_screens_shown, what="the title screens after the workshop")
        self.workshop_passed = True

    def login(self, window, name, password):
        """Logs in on the workshop's login page as a player does (the name
        field cleared and typed, the password field likewise, Enter), then
        ENTER GAME on the arena page; returns the arena page's shot."""
        check(not self.workshop_passed, "the workshop screen is already passed")
        self._to_login_page(window)
        _, _, w, h = self.geometry(window)
        px, py = (w - 400) // 2, (h - 280) // 2
        self.click(window, px + 200, h - (py + 184))   # the name field
        self.key_repeated(window, "BackSpace", 26)
        self.type(window, name)
        self.click(window, px + 200, h - (py + 114))   # the password field
        self.key_repeated(window, "BackSpace", 66)
        self.type(window, password)
        self.key(window, "Return")
        arena = self.wait_screen(arena_page_shown, what="the workshop's arena page")
        ox, oy, pw, ph = arena_box(w, h)
        self.click(window, int(ox + pw - 120), int(h - (oy + 29)))  # ENTER GAME  >
        self.wait_screen(title_screens_shown, what="the title screens after the workshop")
        self.workshop_passed = True
        return arena

    def title_screen(self, window, pred=None, what="the title screen"):
        """Past the workshop, the title screen (with `pred` holding, when given)."""
        self.pass_workshop(window)
        return self.wait_screen(pred or menu_shown, what=what)

    # -- the ways into play
    def set_render_distance(self, window, chunks):
        """From the title screen: SETTINGS, the render-distance slider (4 to
        40 chunks, its value rounded) dragged to `chunks`, BACK."""
        self.pass_workshop(window)
        self.click_to_next_screen(window, *TITLE_SETTINGS, what="the settings screen")
        _, _, w, h = self.geometry(window)
        # The first slider: 500 wide from the centre - 250, 40 under the list's top (h - 170).
        x = int(round(w / 2.0 - 250 + 500 * (chunks - 4) / 36.0))
        y = int(round(h - (h - 170 - 40 + 5)))
        self._drag_to(window, x, y)
        self.click_to_next_screen(window, int(w / 2), int(h - 85), what="the title screen again")

    def _drag_to(self, window, x, y):
        """A press on a slider's bar at (x, y), a drag a pixel away and back,
        the release: on the knob a drag begins, elsewhere the knob jumps;
        either way it ends at x."""
        for args in (("mousemove", "--window", window, x, y), ("mousedown", 1),
                     ("mousemove", "--window", window, x + 1, y), ("mousemove", "--window", window, x, y),
                     ("mouseup", 1)):
            self._xdotool(*args)
            time.sleep(0.05)

    def _jump_knob(self, window, x, y, far):
        """The create screen's knob set to the pixel x of its bar: a press at
        the far end first, then one at x. A press off the knob makes it jump
        to the press, exactly; a press on it begins a drag instead, whose
        motions a slow game was seen to end a pixel off."""
        for px in (far, x):
            for args in (("mousemove", "--window", window, px, y), ("mousedown", 1), ("mouseup", 1)):
                self._xdotool(*args)
                time.sleep(0.05)

    def new_world(self, window, name=None, ready=in_play, timeout=60, what="the new world", seed=None,
                  terrain=None, structures=None, switches=None, companion=0, keep_companion=False):
        """Title screen, PLAY, the create-world screen's settings as a player
        makes them, CREATE WORLD; returns the first shot that `ready` accepts.

        `seed`: typed into the SEED field in place of its text. `terrain` and
        `structures`: {row label: slider position 0 (left) .. 1 (right)}, set
        with a press on the bar and a drag to that pixel (the row labels of
        CreateScreen.TERRAIN and .STRUCTURES, e.g. "Biome Size", "Pirate
        Ship"). `switches`: {"Starter Structures" or "Dungeons & Ruins":
        True/False}, clicked until the switch shows that state. `companion`:
        the starting picker's card chosen (choose_companion) before `ready` is
        looked for, the companion stored away unless `keep_companion`; None
        leaves the picker open."""
        self.title_screen(window)
        self.click_to_next_screen(window, *TITLE_PLAY, what="the create-world screen")
        if seed is not None or terrain or structures or switches:
            _, _, w, h = self.geometry(window)
            screen = CreateScreen(w, h)
            if seed is not None:
                self.click(window, *screen.seed_field())
                self.key_repeated(window, "BackSpace", 12)
                self.type(window, str(seed))
            if terrain:
                self._open_tab(window, screen, "TERRAIN")
                self._set_sliders(window, screen, CreateScreen.TERRAIN, terrain)
            if structures or switches:
                self._open_tab(window, screen, "DUNGEONS")
                self._set_sliders(window, screen, CreateScreen.STRUCTURES, structures or {})
                for label, on in (switches or {}).items():
                    self._set_switch(window, screen, label, on)
        if name:
            self.click(window, *CREATE_NAME_FIELD)
            self.type(window, name)
        self.click(window, *CREATE_WORLD)
        if companion is not None:
            self.choose_companion(window, companion, timeout=timeout, keep=keep_companion)
        return self.wait_screen(ready, timeout=timeout, what=what)

    def _open_tab(self, window, screen, name):
        """The create screen's tab shown before anything is set on it: on
        slow frames a drag sent right after the tab's click landed on the
        tab before (a structure slider's drag set the terrain's, whose knob
        stands at the same place)."""
        def shown(im):
            return screen.tab_lit(im, name)
        if not shown(self.screenshot()):
            self.click(window, *screen.tab(name))
            self.wait_screen(shown, timeout=30, what="the %s tab" % name)

    def _set_sliders(self, window, screen, labels, values):
        """Each slider dragged to the pixel of its value; then the knobs are
        looked for."""
        wanted = []
        for label, value in values.items():
            check(label in labels, "no slider %r on that tab" % label)
            (x, y), _ = screen.slider(labels.index(label), value)
            (far, _), _ = screen.slider(labels.index(label), 0.95 if value < 0.5 else 0.05)
            self._jump_knob(window, x, y, far)
            wanted.append((label, x, y))
        # Away from every bar, so no knob is lit by the cursor.
        self._xdotool("mousemove", "--window", window, int(screen.W / 2), int(screen.H) - 8)

        def knobs_in_place(im):
            # The knob, light grey, covers the bar's middle at its place.
            return all(p[0] > 150 and p[0] == p[1] == p[2] for p in (im.pixel(x, y) for _, x, y in wanted))
        self.wait_screen(knobs_in_place, timeout=10, what="the knobs of %s" % [l for l, _, _ in wanted])

    def _set_switch(self, window, screen, label, on):
        check(label in CreateScreen.SWITCHES, "no switch %r" % label)
        (x, y), body = screen.switch(label)

        def shows(im):
            r, g, _ = im.pixel(*body)   # green when ON, red when OFF
            return (g > r) == on
        if not shows(self.screenshot()):
            self.click(window, x, y)
            self.wait_screen(shows, timeout=10, what="%s %s" % (label, "ON" if on else "OFF"))

    def choose_companion(self, window, card=0, timeout=60, keep=True):
        """A new game's starting-companion picker: waits for it, clicks card
        `card` of its first page, sees it chosen, clicks CONFIRM and waits
        for the picker to go; returns the picker's last shot. Unless `keep`,
        the new companion is then stored away from the world as a player
        would (the pause menu frees the pointer, a left click on its roster
        row stores it, Escape goes back to play), so that it neither follows
        the player nor stands in the view of a case about something else."""
        picker = CompanionPicker(*self.geometry(window))
        self.wait_screen(picker.shown, timeout=timeout, what="the companion picker")
        self.click(window, *picker.card(card))
        shot = self.wait_screen(lambda im: picker.chosen(im, card), timeout=30, what="the chosen card")
        self.click(window, *picker.confirm())
        self.wait_screen(lambda im: not picker.shown(im) and picker.roster_row(im), timeout=timeout,
                         what="the picker closed and the companion's roster row")
        if not keep:
            self.key(window, "Escape")
            self.wait_screen(pause_menu_shown, timeout=30, what="the pause menu")
            self.click(window, *picker.roster_click())
            self.wait_frames(3)
            self.key(window, "Escape")
            self.wait_screen(lambda im: not pause_menu_shown(im) and not picker.roster_row(im), timeout=30,
                             what="the companion stored away")
        # Play holds the pointer again: its first motion only sets the start.
        self.capture_pointer()
        return shot

    def _host_server_screen(self, window):
        """Title screen, MULTIPLAYER, HOST SERVER."""
        self.title_screen(window)
        self.click_to_next_screen(window, *TITLE_MULTIPLAYER, what="the multiplayer screen")
        self.click_to_next_screen(window, *MULTIPLAYER_HOST_SERVER, what="the host-server screen")

    def host_new_world(self, window, ready=in_play, timeout=60, what="the new hosted world"):
        """Title screen, MULTIPLAYER, HOST SERVER, + NEW WORLD, HOST: a new
        world with the default settings, hosted; returns the first shot that
        `ready` accepts."""
        self._host_server_screen(window)
        self.click(window, *HOST_NEW_WORLD)
        self.click(window, *HOST_BUTTON)
        self.choose_companion(window, timeout=timeout, keep=False)
        return self.wait_screen(ready, timeout=timeout, what=what)

    def join(self, window, host="127.0.0.1", port=25565, ready=in_play, timeout=90, what="the host's world"):
        """Title screen, MULTIPLAYER, the IP and PORT fields (typed over when
        they differ from the defaults 127.0.0.1 and 25565), CONNECT; returns
        the first shot that `ready` accepts."""
        self.title_screen(window)
        self.click_to_next_screen(window, *TITLE_MULTIPLAYER, what="the multiplayer screen")
        for field, text, default in ((MULTIPLAYER_IP_FIELD, host, "127.0.0.1"),
                                     (MULTIPLAYER_PORT_FIELD, str(port), "25565")):
            if text == default:
                continue
            self.click(window, *field)
            self.key(window, *(["BackSpace"] * 32))
            self.type(window, text)
        self.click(window, *MULTIPLAYER_CONNECT)
        return self.wait_screen(ready, timeout=timeout, what=what)

    def host_world(self, window, row, ready=in_play, timeout=60, what="the saved world hosted"):
        """Title screen, MULTIPLAYER, HOST SERVER, the save in row `row` (0 the
        first, as the screen lists them), HOST; returns the first shot that
        `ready` accepts. The row is seen picked (its green bar) before HOST."""
        self._host_server_screen(window)
        x, y = HOST_FIRST_ROW[0], HOST_FIRST_ROW[1] + HOST_ROW_PITCH * row

        def picked(im):
            r, g, b = im.pixel(x - 230, y - 20)  # the row's bar, left of its text
            return g > r + 30 and g > b + 30
        self.click(window, x, y)
        self.wait_screen(picked, timeout=30, what="save row %d picked" % row)
        self.click(window, *HOST_BUTTON)
        shot = self.wait_screen(ready, timeout=timeout, what=what)
        # A saved world was new once: hosting it offers no second companion.
        check(not CompanionPicker(*self.geometry(window)).shown(shot), "hosting a save offered the picker again")
        return shot

    def flat_world(self, window):
        """The title screen's flat world, with the body settled on the grass."""
        self.title_screen(window)
        self.click(window, *TITLE_FLAT_WORLD)
        self.choose_companion(window, keep=False)
        self.wait_screen(grass_below, timeout=60, what="the flat world")
        return self.wait_ground_still()

    def wait_frames(self, count, timeout=30):
        """Waits until `count` new frames are drawn (distinct pictures), so the
        game has read the input sent before; `timeout` is for each frame.
        Returns the last of them."""
        last = [self.screenshot()]
        for _ in range(count):
            def new_frame():
                check(self.running(), "the game exited:\n" + self.stderr())
                im = self.screenshot()
                return im if not same_picture(last[0], im) else None
            last[0] = wait_until(new_frame, timeout, step=0.05, what="another frame")
        return last[0]

    def hold_key(self, window, key, seconds):
        """The key held for `seconds` of game time (the game's own clock,
        counted from once the key is down), then let go at once. The key
        goes down at the end of xdotool's run, which on a starved machine
        takes seconds (a program start and a look at the keymap): counted
        from before it, the whole hold was once spent before the key went
        down, and the walk it was to make never happened."""
        self._xdotool("keydown", "--window", window, key)
        since = self.game_clock()
        try:
            self._wait_clock(seconds, 120, since)
        finally:
            self._xdotool("keyup", "--window", window, key)

    def game_clock(self):
        """The game's clock as its file holds it now: (seconds of game time
        stepped, frames stepped), or None while there is no file (the game
        has stepped no frame yet). A file of the wrong size, magic or version
        fails the case: the game writes it whole."""
        check(self.clock_path, "the game was started without DM_CLOCK_FILE")
        try:
            with open(self.clock_path, "rb") as f:
                data = f.read(CLOCK_FILE_SIZE + 1)
        except FileNotFoundError:
            return None
        check(len(data) == CLOCK_FILE_SIZE, "the game's clock file %s holds %d bytes, not %d"
              % (self.clock_path, len(data), CLOCK_FILE_SIZE))
        magic, version, seconds, frames = struct.unpack(CLOCK_FILE_FORMAT, data)
        check(magic == b"DMCK" and version == CLOCK_FILE_VERSION,
              "the game's clock file %s has magic %r, version %d" % (self.clock_path, magic, version))
        check(seconds >= 0.0 and seconds == seconds, "the game's clock file %s says %r seconds"
              % (self.clock_path, seconds))
        return seconds, frames

    def _wait_clock(self, seconds, timeout, since):
        """Until the game's clock stands `seconds` past `since` (a reading
        of game_clock; None: the first clock the game writes)."""
        start = time.monotonic()
        end = start + timeout
        now = since
        while now is None or now[0] - since[0] < seconds:
            if time.monotonic() >= end:
                if since is None:
                    raise CaseFailed("the game wrote no clock to %s in %.1f s (DM_CLOCK_FILE)"
                                     % (self.clock_path, timeout))
                raise CaseFailed("timed out after %.1f s waiting for %.1f s of game time (%.2f s passed)"
                                 % (timeout, seconds, now[0] - since[0]))
            check(self.running(), "the game exited:\n" + self.stderr())
            time.sleep(0.01)
            now = self.game_clock()
            if since is None:
                since = now
        trace("%6.2f s waiting for %.1f s of game time" % (time.monotonic() - start, seconds))

    def wait_game_time(self, seconds, timeout=120):
        """Waits until the game's own clock (its DM_CLOCK_FILE: the sum of
        the steps its world advanced by, each at most 0.1 s however slow the
        frame) has run `seconds` past the clock it shows at the call,
        whatever the frame rate and however seldom the harness looks. The
        file is rewritten every frame, or every few hundredths of a second
        when frames come faster, so the count starts at most that much
        early. A game that writes no clock within `timeout` fails the case.
        For a key held as long as a player holds it. Returns a picture taken
        once the time has passed."""
        self._wait_clock(seconds, timeout, self.game_clock())
        return self.screenshot()

    def wait_ground_still(self, frames=5, tolerance=4, timeout=60):
        """In the flat world: waits until the grass's far edge stays put (within
        `tolerance` pixels, the grass swaying) over `frames` distinct rendered
        frames, so the body has landed and the near chunks are in, however
        slowly the frames come. Returns the last of them."""
        seen = []

        def look():
            check(self.running(), "the game exited:\n" + self.stderr())
            im = self.screenshot()
            if seen and same_picture(seen[-1][0], im):
                return None
            edge = ground_edge(im)
            if None in edge:
                del seen[:]
                return None
            seen.append((im, edge))
            del seen[:-frames]
            if len(seen) < frames:
                return None
            for k in range(len(edge)):
                rows = [e[k] for _, e in seen]
                if max(rows) - min(rows) > tolerance:
                    return None
            return im
        return wait_until(look, timeout, step=0.05, what="the body to settle on the grass")

    def load_first_world(self, window, listed=None):
        """Title screen, LOAD WORLD, the first row, LOAD; `listed`, if given,
        must accept the load screen before the row is picked."""
        self.title_screen(window)
        self.click_to_next_screen(window, *TITLE_LOAD_WORLD, what="the load-world screen")
        if listed:
            self.wait_screen(listed, what="the saves on the load screen")
        self.click(window, *LOAD_FIRST_ROW)
        self.click(window, *LOAD_BUTTON)

    def enter_saved_world(self, window):
        """Loads the first world and waits until it is in play, five frames
        drawn."""
        self.load_first_world(window)
        self.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        self.wait_frames(5)

    def capture_pointer(self, frames=2):
        """The first motion after the game captures the pointer only records
        where it is: a one-pixel nudge, then `frames` frames for the game to
        read it, so that later motions turn the view by their whole length.
        Returns the last frame."""
        self._xdotool("mousemove_relative", "--", "0", "1")
        return self.wait_frames(frames)

    def right_click_ahead(self, window):
        """In the loaded first world, a right click on the block the view meets
        (the cursor is captured for mouse look: a click where it stands)."""
        self.enter_saved_world(window)
        self.capture_pointer()
        self._xdotool("click", "3")

    def open_terminal_ahead(self, window):
        """Opens the terminal of the Computer Block the loaded world puts ahead."""
        self.right_click_ahead(window)
        self.wait_screen(terminal_shown, timeout=30, what="the terminal window")

    # -- saving
    def the_save(self):
        """The one world file in saves/, or None before the first save."""
        saves = [n for n in os.listdir(self.path("saves")) if n.endswith(".vxl")] \
            if os.path.isdir(self.path("saves")) else []
        check(len(saves) <= 1, "saves: %r" % saves)
        return self.path(os.path.join("saves", saves[0])) if saves else None

    def save_from_pause_menu(self, window, timeout=30):
        """Escape, SAVE (which closes the menu), as a player saves; returns
        the world file once a new one is written. A click the menu missed is
        made again."""
        self.key(window, "Escape")
        self.wait_screen(pause_menu_shown, timeout=60, what="the pause menu", step=OVERLAY_LOOK_STEP)
        before = file_stamp(self.the_save())

        def saved():
            path = self.the_save()
            return path if file_stamp(path) not in (None, before) else None
        for _ in range(3):
            self.click(window, *PAUSE_SAVE)
            try:
                path = wait_until(saved, timeout, what="the save written by SAVE")
                break
            except CaseFailed:
                pass
            # The game saves before it closes the menu and draws nothing while
            # it writes, so a menu still on the screen may be a slow save: a
            # second click made then would land in play once the menu closes
            # and break the block ahead. Click again only once the menu has
            # stood, with nothing written, long after any save would end.
            try:
                path = wait_until(lambda: saved() or (not pause_menu_shown(self.screenshot()) and "closed"),
                                  3 * timeout, step=0.5, what="the save SAVE began, or the menu closing")
            except CaseFailed:
                continue  # the menu stood all along: the click missed it
            if path == "closed":
                # The click took (SAVE closes the menu): a slow save.
                path = wait_until(saved, 2 * timeout, what="the save SAVE began")
            break
        else:
            raise CaseFailed("SAVE wrote nothing in three clicks")
        self.wait_screen(lambda im: not pause_menu_shown(im), timeout=60, what="the pause menu closed",
                         step=OVERLAY_LOOK_STEP)
        return path

    def save_by_console(self, window, sidecars=(".player",), timeout=30):
        """The console's save, which leaves the view where it is (the pause
        menu's pointer turns it); returns the world file once it and the
        side-cars named (".player", ".npcs", ".calendar", ...: the world
        file's path and that) are all written anew, and the console is
        closed again."""
        def stamps():
            path = self.the_save()
            return [file_stamp(path)] + [file_stamp(path and path + side) for side in sidecars]
        before = stamps()
        self.console(window, "save", lambda: wait_until(
            lambda: all(n is not None and n != b for n, b in zip(stamps(), before)), timeout,
            what="the files written by save"))
        return self.the_save()

    def console(self, window, line, answered=None):
        """Opens the console, enters one command line, waits for `answered`
        (a function that returns once the command has done its work) if
        given, and closes the console again. Each step waits for the console
        on screen: on slow frames, letters typed right after the slash
        reached the game before the console and walked the player (W A S D)
        or opened the bag (E)."""
        from console_screen import console_shown  # it draws on palette.py, which imports this module
        self.key(window, "slash")
        self.wait_screen(console_shown, timeout=30, what="the console", step=OVERLAY_LOOK_STEP)
        # The console takes its letters from the window's character events,
        # however many one frame brings: no need to space them out.
        self.type(window, line, delay=CONSOLE_TYPE_DELAY_MS)
        self.key(window, "Return")
        if answered:
            answered()
        self.key(window, "Escape")
        self.wait_screen(lambda im: not console_shown(im), timeout=30, what="the console closed",
                         step=OVERLAY_LOOK_STEP)

    # -- files
    def files(self):
        """Every file and empty folder the run left in its working directory
        and HOME ("work/..." and "home/..."), the assets link excepted."""
        base = os.path.dirname(self.workdir)
        found = []
        for root in (self.workdir, self.home):
            for where, dirs, names in os.walk(root):
                rel = os.path.relpath(where, base)
                for n in names:
                    if os.path.join(rel, n) != os.path.join("work", "assets"):
                        found.append(os.path.join(rel, n))
                if not dirs and not names and where not in (self.workdir, self.home):
                    found.append(rel + "/")
        return sorted(found)

    def path(self, rel):
        return os.path.join(self.workdir, rel)


# The detail every game of a case starts at (the game's DM_GRAPHICS_PRESET):
# the cheapest, as software GL spends most of a case's time drawing a view
# that few cases look at. A case that looks at what it turns off (clouds,
# far land, fog distance, the graphics panel's values) starts its games with
# `graphics_preset=None`, the game's own settings.
DEFAULT_GRAPHICS_PRESET = "low"

# The world view's render scale (the game's DM_RENDER_SCALE) of every game
# that starts at the low preset: the scene drawn at half the window's width
# and height, a quarter of the pixels, then stretched over the window with
# each pixel doubled (colours stay exact); the HUD and panels stay full size.
# A game at any other preset, or none, keeps the full scale; a case may pass
# its own `render_scale` (None: full scale).
DEFAULT_RENDER_SCALE = "0.5"


class Session:
    """One case: an X server, a scratch folder for the runs, and clean-up
    that kills whatever game is still running. `graphics_preset`: the detail
    its games start at (see DEFAULT_GRAPHICS_PRESET); `render_scale`: their
    world view's scale, "auto" for DEFAULT_RENDER_SCALE at the low preset."""

    def __init__(self, exe=None, keep=False, graphics_preset=DEFAULT_GRAPHICS_PRESET, render_scale="auto"):
        self.exe = exe or os.environ.get("DUNMARROW_EXE") or os.path.join(REPO, "build", "dunmarrow")
        self.graphics_preset = graphics_preset
        self.render_scale = render_scale
        self.keep = keep or bool(os.environ.get("DM_E2E_KEEP"))
        self.games = []
        self.own_displays = []  # (XServer, XConnection) of games with a screen of their own

    def __enter__(self):
        check(os.access(self.exe, os.X_OK), "no game executable at " + self.exe)
        self.x = XServer().__enter__()
        self.display = self.x.display
        self.xenv = dict(os.environ, DISPLAY=self.display)
        self.xconn = XConnection(self.display)
        self.release_input()  # whatever an earlier case on this display left held
        self.root = tempfile.mkdtemp(prefix="dm_e2e_")
        self.artifacts = os.path.join(self.root, "artifacts")
        os.makedirs(self.artifacts)
        return self

    def release_input(self):
        """Lets go of every key and button a case may still hold: on a shared
        display a key left down keeps repeating into the next case's game."""
        keys = ["space", "w", "a", "s", "d", "Shift_L", "Control_L", "Escape", "Tab", "e"]
        subprocess.run(["xdotool", "keyup"] + keys, capture_output=True, timeout=10, env=self.xenv)
        for button in ("1", "2", "3"):
            subprocess.run(["xdotool", "mouseup", button], capture_output=True, timeout=10, env=self.xenv)

    def __exit__(self, exc_type, exc, tb):
        for g in self.games:
            g.kill()
        try:
            self.release_input()
        except (OSError, subprocess.SubprocessError):
            pass
        for server, conn in self.own_displays:
            conn.close()
            server.__exit__()
        self.xconn.close()
        self.x.__exit__()
        if exc_type is None and not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)
        else:
            sys.stderr.write("e2e: files kept in %s\n" % self.root)
        return False

    def new_workdir(self, name="run"):
        """A fresh working directory with assets/ linked in, and a fresh HOME."""
        base = os.path.join(self.root, name)
        work = os.path.join(base, "work")
        home = os.path.join(base, "home")
        os.makedirs(work)
        os.makedirs(home)
        os.symlink(os.path.join(REPO, "assets"), os.path.join(work, "assets"))
        return work, home

    def start_game(self, name="run", workdir=None, display=True, extra_env=None, own_display=False,
                   graphics_preset="session", render_scale="session"):
        """Starts the game; with workdir given, in that existing folder (to
        find what an earlier run saved). `own_display`: on a private Xvfb of
        its own (scripts/xvfb.sh), for a case that runs two games at once.
        `graphics_preset`: "low", "medium", "high" or None (the game's own
        settings); the session's unless given. `render_scale`: a fraction
        from 0.25 to 1, None for the full scale, or "auto" (see
        DEFAULT_RENDER_SCALE); the session's unless given."""
        if workdir is None:
            workdir, home = self.new_workdir(name)
        else:
            home = os.path.join(os.path.dirname(workdir), "home")
        # OpenAL Soft's null backend: the game's sound runs, silently, and
        # standard error holds only the game's own lines. A case may name its own.
        env = dict(os.environ, HOME=home, LIBGL_ALWAYS_SOFTWARE="1", ALSOFT_DRIVERS="null")
        env.pop("DISPLAY", None)
        # The game's own clock, for wait_game_time; one file to each game, so
        # a game started again in the same folder is never read by the last one's.
        env["DM_CLOCK_FILE"] = os.path.join(os.path.dirname(workdir), "clock-%d" % len(self.games))
        preset = self.graphics_preset if graphics_preset == "session" else graphics_preset
        env.pop("DM_GRAPHICS_PRESET", None)
        if preset:
            env["DM_GRAPHICS_PRESET"] = preset
        scale = self.render_scale if render_scale == "session" else render_scale
        if scale == "auto":
            scale = DEFAULT_RENDER_SCALE if preset and preset.lower() == "low" else None
        env.pop("DM_RENDER_SCALE", None)
        if scale is not None:
            env["DM_RENDER_SCALE"] = str(scale)
        if display:
            env["DISPLAY"] = self.display
        xenv = xconn = None
        if own_display:
            server = XServer(private=True).__enter__()
            xconn = XConnection(server.display)
            self.own_displays.append((server, xconn))
            xenv = dict(os.environ, DISPLAY=server.display)
            env["DISPLAY"] = server.display
        env.update(extra_env or {})
        g = Game(self, self.exe, workdir, env, xenv=xenv, xconn=xconn)
        self.games.append(g)
        return g


# ---------------------------------------------------------------- world files

def file_stamp(path):
    """Which file is at the path: every save writes a new one and renames it."""
    try:
        st = os.stat(path)
        return (st.st_ino, st.st_mtime_ns, st.st_size)
    except (FileNotFoundError, TypeError):
        return None


def read_world_file(path):
    """Header and payload of a ".vxl" world file (magic "VXLW")."""
    with open(path, "rb") as f:
        data = f.read()
    check(len(data) >= 16, "world file shorter than its header")
    magic, version, raw, comp = struct.unpack("<4sIII", data[:16])
    check(magic == b"VXLW", "world file magic %r" % magic)
    check(len(data) == 16 + comp, "world file size %d, header says %d" % (len(data), 16 + comp))
    payload = zlib.decompress(data[16:])
    check(len(payload) == raw, "payload size %d, header says %d" % (len(payload), raw))
    return version, payload


# Offsets of the settings at the head of a world file's payload.
_SETTINGS = {"seed": (0, "<i"), "terrainScale": (4, "<f"), "waterLevel": (12, "<i"), "biomeSize": (48, "<f"),
             "pyramidRarity": (64, "<i"), "citadelRarity": (72, "<i"), "sunkenShipRarity": (88, "<i"),
             "pirateShipRarity": (92, "<i"), "villageFrequency": (120, "<f"), "starterStructures": (124, "<?"),
             "dungeonsAndRuins": (125, "<?"), "grassRadius": (132, "<f"), "grassFade": (136, "<f")}


def world_settings(path):
    """The settings a world file was created with, by name (those above)."""
    _, payload = read_world_file(path)
    return {k: struct.unpack_from(f, payload, off)[0] for k, (off, f) in _SETTINGS.items()}


def write_construct(home, name, size, blocks, anchor=(0, 0, 0), title=None):
    """Writes a ".vcs" construct file into HOME's construct folder, the way
    the game saves one: magic "VCS1", a 52-byte name, sizes, anchor, then the
    block ids (x fastest, then y, then z). Returns its path as the game lists it."""
    folder = os.path.join(home, ".config", "Brackenhold", "constructs")
    os.makedirs(folder, exist_ok=True)
    sx, sy, sz = size
    check(len(blocks) == sx * sy * sz, "%d block ids for a %r box" % (len(blocks), size))
    label = (title or os.path.splitext(name)[0]).encode()[:51]
    data = b"VCS1" + label.ljust(52, b"\0") + struct.pack("<6i", sx, sy, sz, *anchor)
    data += struct.pack("<%dH" % len(blocks), *blocks)
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def gentool(*args, timeout=300):
    """Runs the generation tool (tools/gen_tool); returns (exit code, stdout)."""
    exe = os.environ.get("DM_GENTOOL_EXE") or os.path.join(REPO, "build", "tools", "gen_tool", "dm_gentool")
    check(os.access(exe, os.X_OK), "no generation tool at " + exe)
    out = subprocess.run([exe] + [str(a) for a in args], capture_output=True, text=True, timeout=timeout)
    return out.returncode, out.stdout + out.stderr


def _stop_on_signal(signum, frame):
    raise CaseFailed("stopped by signal %d" % signum)


def run_case(fn):
    """Runs one case function; prints the failure and exits non-zero on error.
    A time-out's SIGTERM still kills the game and the private X server."""
    signal.signal(signal.SIGTERM, _stop_on_signal)
    signal.signal(signal.SIGINT, _stop_on_signal)
    try:
        fn()
    except CaseFailed as e:
        sys.stderr.write("FAILED: %s\n" % e)
        sys.exit(1)
    print("ok")


# The save maker of the cases that start from a prepared save.
SAVE_EXE = os.environ.get("DM_E2E_SAVE_EXE") or os.path.join(REPO, "build", "tests", "e2e", "dm_e2e_save")


def show_save(path):
    """The save maker's listing of a save's player and NPC files, one line a row."""
    out = subprocess.run([SAVE_EXE, "--show", path], capture_output=True, text=True, timeout=60)
    check(out.returncode == 0, "reading the saved files: " + out.stderr)
    return out.stdout.split("\n")


def saved_vault(path):
    """The gold in the saved player file's vault, from its one "vault" row."""
    rows = [r for r in show_save(path) if r.startswith("vault ")]
    check(len(rows) == 1, "vault rows: %r" % rows)
    return int(rows[0].split()[1])


def companion_lines(path):
    """The local player's companions in a world's NPC file, as the NPC
    reader's --companions lines split: ["live" or "stored", kind, level,
    companion level, persistent, powers, name]."""
    exe = os.environ.get("DM_E2E_NPCS_EXE")
    check(exe and os.access(exe, os.X_OK), "no NPC reader (DM_E2E_NPCS_EXE)")
    out = subprocess.run([exe, "--companions", path], capture_output=True, text=True, timeout=60)
    check(out.returncode == 0, "the NPC file could not be read: " + out.stderr)
    return [line.split(" ", 6) for line in out.stdout.splitlines()]


def npc_reader_lines(path):
    """The NPC reader's lines (DM_E2E_NPCS_EXE) for a world's NPC file, one
    line an NPC."""
    exe = os.environ.get("DM_E2E_NPCS_EXE")
    check(exe and os.access(exe, os.X_OK), "no NPC reader (DM_E2E_NPCS_EXE)")
    out = subprocess.run([exe, path], capture_output=True, text=True, timeout=60)
    check(out.returncode == 0, "the NPC file could not be read: " + out.stderr)
    return out.stdout.splitlines()


def make_save(session, name, *args):
    """A working directory whose saves/ folder holds a save the save maker
    wrote with `args` (flags first, then item values); returns it and the
    save's path."""
    check(os.access(SAVE_EXE, os.X_OK), "no save maker at " + SAVE_EXE)
    work, _ = session.new_workdir(name)
    os.makedirs(os.path.join(work, "saves"))
    path = os.path.join(work, "saves", name + ".vxl")
    flags = [a for a in args if str(a).startswith("--")]
    rest = [str(a) for a in args if not str(a).startswith("--")]
    out = subprocess.run([SAVE_EXE] + flags + [path] + rest, capture_output=True, text=True, timeout=120)
    check(out.returncode == 0, "making the save: " + out.stderr)
    return work, path


# The player's feet follow the settings head in a world file's payload.
WORLD_PLAYER_AT = 168


def parse_chunks_and_chests(payload):
    """{(cx, cz): 65536 block ids} and [((x, y, z), [(block, count, item)] * 27)]."""
    at = WORLD_PLAYER_AT + 12
    (count,) = struct.unpack_from("<I", payload, at)
    at += 4
    chunks = {}
    for _ in range(count):
        cx, cz, size = struct.unpack_from("<iiI", payload, at)
        at += 12
        cells = []
        for run, block in struct.iter_unpack("<HH", payload[at:at + size]):
            cells.extend([block] * run)
        check(len(cells) == 65536, "chunk (%d, %d) has %d cells" % (cx, cz, len(cells)))
        chunks[(cx, cz)] = cells
        at += size
    (nchests,) = struct.unpack_from("<I", payload, at)
    at += 4
    chests = []
    for _ in range(nchests):
        pos = struct.unpack_from("<iii", payload, at)
        at += 12
        slots = []
        for _ in range(27):
            block, cnt, item, _pad = struct.unpack_from("<HiBB", payload, at)
            at += 8
            slots.append((block, cnt, item))
        chests.append((pos, slots))
    return chunks, chests


def saved_chunks(path):
    """{(cx, cz): 65536 block ids} of a world file, and its seed."""
    _, payload = read_world_file(path)
    (seed,) = struct.unpack_from("<i", payload, 0)
    return parse_chunks_and_chests(payload)[0], seed


def cell_differences(a, b):
    """(chunk, cell index, block in a, block in b) of every cell that differs
    between two {(cx, cz): cells} maps, over the chunks both hold."""
    out = []
    for key in sorted(set(a) & set(b)):
        # Most chunks are alike: one comparison of the whole lists (in C)
        # spares a walk of their 65,536 cells in Python, seconds a save
        # on a loaded machine.
        if a[key] == b[key]:
            continue
        for i, (x, y) in enumerate(zip(a[key], b[key])):
            if x != y:
                out.append((key, i, x, y))
    return out


def block_at(chunks, x, y, z):
    cells = chunks.get((x // 16, z // 16))
    if cells is None:
        return None
    return cells[((x % 16) * 256 + y) * 16 + (z % 16)]


def cells_of(chunks, block):
    """Every (x, y, z) of the saved chunks that holds `block`."""
    out = []
    for (cx, cz), cells in chunks.items():
        for i, b in enumerate(cells):
            if b == block:
                lx, rest = divmod(i, 256 * 16)
                y, lz = divmod(rest, 16)
                out.append((cx * 16 + lx, y, cz * 16 + lz))
    return out


# ---------------------------------------------------------------- structures files

# Record tags of a structures file (a world file's path + ".structures").
TAG_TRAP, TAG_PLATES, TAG_FLOOD, TAG_MIRROR = 3, 4, 5, 6


def read_structures_file(path):
    """The records of a structures file, [(tag, payload)] in file order:
    magic "DMSF", u32 version 1, then u16 tag, u32 length, payload, u32 CRC-32
    of tag, length and payload. Any record that does not read whole or check
    out fails the case."""
    with open(path, "rb") as f:
        data = f.read()
    check(len(data) >= 8, "structures file shorter than its header")
    magic, version = struct.unpack_from("<4sI", data)
    check((magic, version) == (b"DMSF", 1), "structures file header %r %d" % (magic, version))
    at, records = 8, []
    while at < len(data):
        check(len(data) - at >= 10, "structures file ends inside a record frame at %d" % at)
        tag, n = struct.unpack_from("<HI", data, at)
        check(n <= len(data) - at - 10, "record at %d claims %d bytes, %d left" % (at, n, len(data) - at - 10))
        (crc,) = struct.unpack_from("<I", data, at + 6 + n)
        check(crc == zlib.crc32(data[at:at + 6 + n]), "record at %d (tag %d) fails its CRC" % (at, tag))
        records.append((tag, data[at + 6:at + 6 + n]))
        at += 10 + n
    return records


def _cells(values):
    return [tuple(values[i:i + 3]) for i in range(0, len(values), 3)]


def dungeon_records(records):
    """The dungeon records among a structures file's records, each checked for
    its exact size: {"traps": [dict], "plates": {key: dict}, "floods": {key:
    dict}, "mirrors": {key: dict}}; a keyed record met twice fails the case."""
    out = {"traps": [], "plates": {}, "floods": {}, "mirrors": {}}
    sizes = {TAG_TRAP: 38, TAG_PLATES: 189, TAG_FLOOD: 78, TAG_MIRROR: 73}

    def keyed(kind, p, rec):
        check(p[0] not in out[kind], "%s record of key %#x twice" % (kind, p[0]))
        out[kind][p[0]] = rec

    for tag, p in records:
        if tag not in sizes:
            continue
        check(len(p) == sizes[tag], "tag %d record of %d bytes, wants %d" % (tag, len(p), sizes[tag]))
        if tag == TAG_TRAP:
            v = struct.unpack("<i3i3ifBBi", p)
            out["traps"].append({"kind": v[0], "pos": v[1:4], "dir": v[4:7], "timer": v[7], "latched": v[8],
                                 "disabled": v[9], "group": v[10]})
        elif tag == TAG_PLATES:
            v = struct.unpack("<Q27i9iiiB3i3ii", p)
            keyed("plates", v, {"plates": _cells(v[1:28]), "order": v[28:37], "count": v[37], "progress": v[38],
                                "solved": v[39], "gate": v[40:43], "chest": v[43:46], "tier": v[46]})
        elif tag == TAG_FLOOD:
            v = struct.unpack("<Q15iBBfi", p)
            c = _cells(v[1:16])
            keyed("floods", v, {"trigger": c[0], "roomMin": c[1], "roomMax": c[2], "exit": c[3], "chest": c[4],
                                "armed": v[16], "solved": v[17], "elapsed": v[18], "tier": v[19]})
        else:
            v = struct.unpack("<Q3i3f9iBi", p)
            c = _cells(v[7:16])
            keyed("mirrors", v, {"emitter": v[1:4], "dir": v[4:7], "target": c[0], "door": c[1], "chest": c[2],
                                 "solved": v[16], "tier": v[17]})
    return out


def puzzle_key(x, y, z):
    """A puzzle record's key from one of its block positions."""
    return ((x & 0xFFFFFFFF) << 32) | ((y & 0xFFFF) << 16) | (z & 0xFFFF)


def move_saved_player(path, pos):
    """Rewrites the saved position in a world file, as if the player had
    walked there (written whole through a temporary file)."""
    version, payload = read_world_file(path)
    payload = bytearray(payload)
    struct.pack_into("<3f", payload, WORLD_PLAYER_AT, *pos)
    body = zlib.compress(bytes(payload), 1)
    tmp = path + ".edit"
    with open(tmp, "wb") as f:
        f.write(b"VXLW" + struct.pack("<III", version, len(payload), len(body)) + body)
    os.replace(tmp, path)
