"""A player makes a home in a saved flat world. Flying, with the view
straight down, the player digs a room out of the stone under the grass (a
5 x 3 x 5 inside, stone all round), one column at a time: three clicks from
the top cell of each column. A Home Deed set on the room's floor claims the
room: the saved player file holds the home with the room's box, and
"/home info" calls it a Shack. A Bed, a Chair and a Torch make it a Cabin.
The player walks back up to the grass and quits; in the world loaded again
"/home" answers "Teleported home." and puts the feet on the deed (the next
save shows them there), and "/home info" still says Cabin.

The console's font cannot be read back, so an answer is compared, glyph
for glyph, with the echo of a line typed to hold the expected text in the
same columns: "/home info" ignores the words after "info"."""
import struct

from dmharness import (WORLD_PLAYER_AT, Session, block_at, check, hotbar_shown, look_straight_down, make_save,
                       parse_chunks_and_chests, read_world_file, run_case)
from console_screen import CON_Y0, TEXT_LEFT, console_rows, history_lengths, lit_cells, say, text_pixel
from palette import hotbar_in_player_file, homes_in_player_file, top

B_AIR, B_STONE, B_TORCH, B_CHAIR, B_BED, B_HOME_DEED = 0, 1, 210, 213, 214, 361
OWNER = "Player"

# The room's inside, in the stone of the flat world (stone up to y 96,
# grass at 97): x and z from 3 to 7, y from 90 to 92, all in chunk (0, 0).
LO, HI = (3, 90, 3), (7, 92, 7)
DEED = (5, 90, 5)
DECOR = [("2", B_BED, (3, 3)), ("3", B_CHAIR, (7, 3)), ("4", B_TORCH, (3, 7))]  # hotbar key, block, column
# A flying eye this high in a column places on the floor below without the
# body (1.6 below the eye, 0.2 above) standing in the floor's upper cell.
PLACE_EYE_Y = 92.8


def tp(game, win, x, y, z):
    say(game, win, "tp %s %s %s" % (x, y, z), "Teleported to %.1f / %.1f / %.1f" % (x, y, z))


def left_click(game):
    game._xdotool("click", "1")  # the captured cursor stands in the middle of the view


def right_click(game):
    game._xdotool("click", "3")


def saved_world(game, win):
    """Saves by the console; the saved chunks and the player's feet."""
    path = game.save_by_console(win)
    _, payload = read_world_file(path)
    return path, parse_chunks_and_chests(payload)[0], struct.unpack_from("<3f", payload, WORLD_PLAYER_AT)


def room_cells():
    return [(x, y, z) for x in range(LO[0], HI[0] + 1) for y in range(LO[1], HI[1] + 1)
            for z in range(LO[2], HI[2] + 1)]


def shell_cells():
    """The cells that close the room: its box grown by one, less the inside."""
    inside = set(room_cells())
    return [(x, y, z) for x in range(LO[0] - 1, HI[0] + 2) for y in range(LO[1] - 1, HI[1] + 2)
            for z in range(LO[2] - 1, HI[2] + 2) if (x, y, z) not in inside]


# ------------------------------------------------------------ the console's rows

ROW_BAND = 15  # pixels of a history row (16 apart), glyphs and what hangs below them


def row_mask(im, k, col):
    """Which pixels of row k's glyph in column col are lit."""
    y_bottom = CON_Y0 + 262 - 16 * k
    y0 = top(y_bottom + 12)
    x0 = TEXT_LEFT + 8 * col
    return [text_pixel(im.pixel(x, y)) for y in range(y0, y0 + ROW_BAND) for x in range(x0, x0 + 8)]


def differing_pixels(im, k1, k2, first, last):
    return sum(1 for c in range(first, last + 1)
               for a, b in zip(row_mask(im, k1, c), row_mask(im, k2, c)) if a != b)


def info_answer(title, score):
    return "Home: %s  |  Type: %s  |  Decor score: %d/16  |  Region: (%d,%d,%d)->(%d,%d,%d)" % (
        (OWNER, title, score) + LO + HI)


def home_info_is(game, win, title, score):
    """"/home info" answers with the title and score of the room's home and
    its guest list. The line typed holds the expected answer from its
    "Type:" on, at the columns where the answer has it; both are wider than
    the console and wrap at the same blank, so from there on their rows
    agree glyph for glyph."""
    want = info_answer(title, score)
    at = want.index("Type:")
    typed = "home info"
    typed += " " * (at - len("> /") - len(typed)) + want[at:]
    echo_rows, answer_rows = console_rows("> /" + typed), console_rows(want)
    check(len(echo_rows) == len(answer_rows) > 1 and echo_rows[1:] == answer_rows[1:],
          "the typed line does not wrap as the answer does: %r / %r" % (echo_rows, answer_rows))
    widths = [lit_cells(r) for r in answer_rows]
    guests = "Guests: " + OWNER
    n = len(answer_rows)
    seen = {}

    def answered(im):
        rows = history_lengths(im)
        if len(rows) < 2 * n + 1 or rows[-1] != len(guests) or rows[-(2 * n + 1):-(n + 1)] != widths \
                or rows[-(n + 1):-1] != widths:
            return False
        echo, answer = len(rows) - (2 * n + 1), len(rows) - (n + 1)
        # The words before "Type:" differ; from there on, glyph for glyph.
        spans = [(at, widths[0] - 1)] + [(0, w - 1) for w in widths[1:]]
        seen["same"] = sum(differing_pixels(im, echo + i, answer + i, a, b) for i, (a, b) in enumerate(spans))
        seen["before"] = differing_pixels(im, echo, answer, 0, at - 1)
        seen["lit"] = sum(sum(row_mask(im, answer + i, c)) for i, (a, b) in enumerate(spans)
                          for c in range(a, b + 1))
        seen["cells"] = sum(b - a + 1 for a, b in spans)
        return True

    shot = [None]
    game.console(win, typed, lambda: shot.__setitem__(0, game.wait_screen(
        answered, timeout=60, what="the answer to /home info")))
    shot[0].save(game.session.artifacts + "/home_info_%s.ppm" % title.lower())
    check(seen["lit"] > 4 * seen["cells"], "the answer's glyphs are not where they were looked for")
    check(seen["before"] > 0, "the echo and the answer agree even where their words differ")
    check(seen["same"] == 0, "/home info does not answer %r: %d pixels differ" % (want, seen["same"]))


# ------------------------------------------------------------ the case

def case():
    with Session() as s:
        work, path = make_save(s, "home")
        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        game.wait_ground_still()
        look_straight_down(game)

        # The room, dug from above its cells: the eye flies in the top cell
        # of a column, and three clicks break it and the two below.
        say(game, win, "fly", "Fly mode ON")
        for x in range(LO[0], HI[0] + 1):
            for z in range(LO[2], HI[2] + 1):
                tp(game, win, x + 0.5, HI[1] + 0.5, z + 0.5)
                for _ in range(HI[1] - LO[1] + 1):
                    left_click(game)
        _, chunks, _ = saved_world(game, win)
        dug = [c for c in room_cells() if block_at(chunks, *c) != B_AIR]
        check(not dug, "cells of the room not dug out: %r" % dug[:8])
        open_shell = [c for c in shell_cells() if block_at(chunks, *c) != B_STONE]
        check(not open_shell, "the room's stone shell is open at %r" % open_shell[:8])

        # The deed and the three pieces of furniture in the hotbar's first slots.
        say(game, win, "clear", "Hotbar cleared.")
        for word, name in (("deed", "Home Deed"), ("bed", "Bed"), ("chair", "Chair"), ("torch", "Torch")):
            say(game, win, "give %s 1" % word, "Given 1 x " + name)

        # 1. The deed on the floor in the middle claims the room.
        game.key(win, "1")
        tp(game, win, DEED[0] + 0.5, PLACE_EYE_Y, DEED[2] + 0.5)
        right_click(game)
        path, chunks, _ = saved_world(game, win)
        check(block_at(chunks, *DEED) == B_HOME_DEED, "no Home Deed at %r: %r" % (DEED, block_at(chunks, *DEED)))
        homes = homes_in_player_file(path + ".player")
        want = (DEED, LO, HI, (DEED[0] + 0.5, DEED[1] + 1.0, DEED[2] + 0.5), "home_" + OWNER, 0)
        check(homes == {OWNER: want}, "the homes in the player file: %r, wanted %r" % (homes, {OWNER: want}))
        home_info_is(game, win, "Shack", 0)

        # 2. A Bed, a Chair and a Torch on the floor make it a Cabin.
        for key, block, (x, z) in DECOR:
            game.key(win, key)
            tp(game, win, x + 0.5, PLACE_EYE_Y, z + 0.5)
            right_click(game)
        path, chunks, _ = saved_world(game, win)
        for _, block, (x, z) in DECOR:
            check(block_at(chunks, x, LO[1], z) == block, "block %d not at (%d, %d, %d): %r"
                  % (block, x, LO[1], z, block_at(chunks, x, LO[1], z)))
        slots = hotbar_in_player_file(path + ".player")
        check(all(r[2] == 0 for r in slots[:4]), "the hotbar after placing everything: %r" % (slots,))
        home_info_is(game, win, "Cabin", 3)

        # Back to the grass on foot, the first slot selected, and out.
        say(game, win, "fly", "Fly mode OFF (walking)")
        tp(game, win, 0.5, 98.0, 0.5)
        game.key(win, "1")
        game.close_and_check_exit(win, 90)

        # 3. The world loaded again: "/home" brings the player to the deed.
        again = s.start_game(workdir=work)
        win = again.wait_window()
        again.load_first_world(win)
        again.wait_screen(hotbar_shown, timeout=60, what="the world loaded again")
        again.wait_frames(5)
        _, _, feet = saved_world(again, win)
        check(abs(feet[1] - 98.0) < 0.01, "the feet after loading again: %r, not on the grass" % (feet,))
        say(again, win, "home", "Teleported home.")
        _, chunks, feet = saved_world(again, win)
        back = (DEED[0] + 0.5, DEED[1] + 1.0, DEED[2] + 0.5)
        check(all(abs(a - b) < 0.01 for a, b in zip(feet, back)), "the feet after /home: %r, wanted %r"
              % (feet, back))
        check(block_at(chunks, *DEED) == B_HOME_DEED, "the deed is gone after loading again")
        home_info_is(again, win, "Cabin", 3)
        again.close_and_check_exit(win, 90)


run_case(case)
