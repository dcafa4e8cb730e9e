"""A new player's first visit, save and load, as issue-free play needs it.

In a new world with the default settings the player opens the console with
F3, types "help" and turns the wheel up over the console: the history scrolls
back to the first lines of the help. The player goes to the spawn rotunda's
chest (a "tp" onto it, looking straight down), opens it with a right click:
the chest panel stands beside the bag, and the Stone the console gave goes
from the bag's hotbar row into the chest's tenth slot. Then "time 0.6" sets
the clock, an evening: the night horde comes then, and a player at the chest
at night may be pushed off it before he clicks. Closing the window saves:
the chest record holds the Stone and the calendar file beside the world
holds the time of day 0.6 (plus the game time since). The world is loaded again and closed: the chest still holds the
Stone, and the time of day saved again starts from 0.6, not from a new
world's noon."""
import os
import struct
import time

from console_screen import console_shown, history_lengths, last_lines_are
from dmharness import Session, check, look_straight_down, parse_chunks_and_chests, read_world_file, run_case
from palette import H, changed, top

B_STONE = 1
WATER_LEVEL_AT = 12  # in the settings head
CHEST_SLOT = 9        # the first slot after the nine starting stacks

# The help's first lines, as input/console/help_text.cpp prints them.
HELP_FIRST = ["--- Player commands [all] ------------------",
              "  /pos                     Show your coordinates",
              "  /heal                    Restore full HP"]
HELP_LAST = "  /playerhelp                      Show player command list"

# The bag screen with the chest panel beside it (1280 x 720), origin bottom-left.
BX, BY = (1280 - (476 + 166)) / 2.0, (H - 524) / 2.0
SX = BX + 476


def centre(x, y):
    """Window pixels (y from the top) of the centre of a 46 x 46 slot at (x, y) from the bottom-left."""
    return int(x + 23), int(top(y + 23))


def slot_box(x, y, inset=6):
    return (int(x) + inset, int(top(y + 46)) + inset, int(x + 46) - inset, int(top(y)) - inset)


HOTBAR_0 = (BX + 10, BY + 440)
CHEST_9 = (SX + 10 + 50 * (CHEST_SLOT % 3), BY + 25 + 50 * (CHEST_SLOT // 3))
TITLE_BAR = (int(SX) + 4, int(top(BY + 524)) + 2, int(SX) + 40, int(top(BY + 524 - 26)))


def chest_shown(im):
    """The chest panel's brown frame beside the bag."""
    return im.share(lambda p: p[0] > p[1] + 15 and p[1] >= p[2] and p[0] < 140, *TITLE_BAR, step=2) > 0.6


def help_top_shown(im):
    """The history shows the echo of "help" followed by the help's first lines."""
    want = [len("> help")] + [len(l.rstrip()) for l in HELP_FIRST]
    got = history_lengths(im)
    return any(got[i:i + len(want)] == want for i in range(len(got)))


def saved_state(path):
    """(the rotunda chest's slot, the calendar's time of day) of a saved world."""
    version, payload = read_world_file(path)
    check(version == 6, "world file version %d" % version)
    (wl,) = struct.unpack_from("<i", payload, WATER_LEVEL_AT)
    _, chests = parse_chunks_and_chests(payload)
    records = {pos: slots for pos, slots in chests}
    at = (2, wl + 6, 0)
    check(at in records, "no chest record at %r" % (at,))
    with open(path + ".calendar", "rb") as f:
        cal = f.read()
    check(len(cal) >= 34 and cal[:4] == b"DMCL" and cal[4] == 2, "the calendar file: %r" % cal[:8])
    (t,) = struct.unpack_from("<f", cal, 30)
    return records[at][CHEST_SLOT], t


def console_line(game, win, text, *answer):
    game.type(win, text)
    game.key(win, "Return")
    if answer:
        game.wait_screen(last_lines_are("> " + text, *answer), timeout=30, what="the answer to " + text)


def case():
    with Session() as s:
        game = s.start_game("visit")
        work = game.workdir
        win = game.wait_window()
        game.new_world(win, name="Visit")

        game.key(win, "F3")
        game.wait_screen(console_shown, timeout=20, what="the console")
        console_line(game, win, "help")
        game.wait_screen(last_lines_are(HELP_LAST.rstrip()), timeout=30, what="the end of the help")
        check(not help_top_shown(game.screenshot()), "the whole help fits the window: nothing to scroll")
        game._xdotool("mousemove", "--window", win, 640, 360)
        game._xdotool("click", "--repeat", "20", "--delay", "60", "4")  # the wheel up
        game.wait_screen(help_top_shown, timeout=30,
                         what="the help's first lines after the wheel").save(os.path.join(s.artifacts, "help.ppm"))

        console_line(game, win, "give stone 5", "Given 5 x Stone")
        console_line(game, win, "tp 2.5 108 0.5")
        game.key(win, "Escape")
        game.wait_frames(3)

        # Straight down at the chest under the feet (the body has landed on
        # it once the view stands still), and a right click.
        look_straight_down(game)
        game._xdotool("click", "3")
        before = game.wait_screen(chest_shown, timeout=30, what="the chest panel beside the bag")
        before.save(os.path.join(s.artifacts, "chest.ppm"))

        game.click(win, *centre(*HOTBAR_0))
        game.wait_frames(2)
        game.click(win, *centre(*CHEST_9))
        game.wait_screen(lambda im: changed(before, im, slot_box(*CHEST_9)) > 0.3, timeout=30,
                         what="the Stone in the chest's tenth slot")
        game.key(win, "Escape")
        game.wait_frames(2)

        game.key(win, "F3")
        game.wait_screen(console_shown, timeout=20, what="the console")
        console_line(game, win, "time 0.6", "Time set to 0.600")
        set_at = time.monotonic()
        game.key(win, "Escape")
        game.wait_screen(lambda im: not console_shown(im), timeout=30, what="the console closed")
        game.close_and_check_exit(win, 90)
        first_run = time.monotonic() - set_at

        path = os.path.join(work, "saves", "Visit.vxl")
        slot, t = saved_state(path)
        check(slot[:2] == (B_STONE, 5), "the chest's tenth slot after the first run: %r" % (slot,))
        # A day is 800 s: the clock ran at most the wall time since it was set.
        check(0.6 - 1e-4 <= t <= 0.6 + first_run / 800.0 + 1e-3, "time of day saved %.4f" % t)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        started = time.monotonic()
        game.load_first_world(win)
        game.wait_view_settled(what="the loaded world")
        game.close_and_check_exit(win, 90)
        second_run = time.monotonic() - started
        check("Failed to load" not in game.stderr(), game.stderr())

        slot, again = saved_state(path)
        check(slot[:2] == (B_STONE, 5), "the chest's tenth slot after the load: %r" % (slot,))
        check(t - 1e-4 <= again <= t + second_run / 800.0 + 1e-3,
              "saved at %.4f, loaded and saved again at %.4f" % (t, again))


run_case(case)
