"""A new player in the flat world turns to creative, takes a Guild Table from
the palette, sets it down on the grass ahead and presses E on it: having no
guild, the player gets the founding panel, read from the screen top down:
the title, the prompt over the name field, CREATE and CANCEL under it.
"Oakshield" and CREATE found the
guild: the headquarters panel shows with PICK UP, and the guild blocks file
holds the table's record. PICK UP closes the panel; the console's "colony"
then gives the new guild's figures, and F1 shows the roster with the one
row of the local player. After a clean exit the player file's bag holds the
Guild Table and the guild blocks file no record at its position."""
import glob
import os
import time

from console_screen import say
from dmharness import Session, check, near, run_case, wait_until
from palette import open_creative_palette, palette_gone, slot_rows_in_player_file, take_from_palette

W, H = 1280, 720
GUILD_TABLE = 327


def top(y):
    return H - y


# The founding panel: 420 x 200, centred, its lower left corner (px, py) from
# the bottom; CREATE at (px + 60, py + 20) and CANCEL at (px + 250, py + 20),
# 110 x 28, along its bottom edge.
FPX, FPY = (W - 420) // 2, (H - 200) // 2
CREATE_FILL = (38, 115, 38)
CANCEL_FILL = (115, 26, 26)
CREATE_CLEAR = (FPX + 132, top(FPY + 46), FPX + 166, top(FPY + 22))  # right of its label
CREATE = (FPX + 115, top(FPY + 34))
TITLE_INK = (230, 179, 77)     # "FOUND A GUILD"
PROMPT_INK = (217, 217, 217)   # "Enter guild name:"
FIELD_RULE = (128, 102, 204)  # the name field's top and bottom rules
# The headquarters of a guild of one without routes: 380 x 300, centred;
# PICK UP at (px + 20, py + 16) and CLOSE at (px + 250, py + 16), 110 x 28,
# under the title band along the top edge.
HPX, HPY = (W - 380) // 2, (H - 300) // 2
PICK_FILL = (26, 56, 107)
PICK_CLEAR = (HPX + 98, top(HPY + 42), HPX + 124, top(HPY + 18))  # right of its label
PICK_UP = (HPX + 110, top(HPY + 30))
CLOSE_FILL = (107, 31, 31)
CLOSE_CLEAR = (HPX + 320, top(HPY + 42), HPX + 354, top(HPY + 18))
HQ_BAND = (46, 36, 15)
# The roster's header band (opaque) sits at 22 n + 50 .. 22 n + 76 for n rows.
BAND = (20, 20, 36)


def filled(im, box, rgb, share=0.9):
    return im.share(lambda p: near(p, rgb, 14), *box, step=2) > share


def founding_shown(im):
    return filled(im, CREATE_CLEAR, CREATE_FILL)


def rows_of(im, rgb, x0, x1, tolerance=14):
    """The screen rows (from the top) of the founding panel in which some
    pixel between x0 and x1 has this colour."""
    return [y for y in range(top(FPY + 200), top(FPY)) if any(near(im.pixel(x, y), rgb, tolerance)
                                                              for x in range(x0, x1))]


def founding_reads_down(im):
    """Title, prompt, field and buttons, each wholly above the next."""
    parts = {"the title": rows_of(im, TITLE_INK, FPX + 120, FPX + 260, 30),
             "the prompt": rows_of(im, PROMPT_INK, FPX + 16, FPX + 160, 20),
             "the field": rows_of(im, FIELD_RULE, FPX + 300, FPX + 302, 8),
             "CREATE": rows_of(im, CREATE_FILL, FPX + 150, FPX + 152),
             "CANCEL": rows_of(im, CANCEL_FILL, FPX + 340, FPX + 342)}
    for what, rows in parts.items():
        check(rows, "no rows of %s in the founding panel" % what)
    for upper, lower in (("the title", "the prompt"), ("the prompt", "the field"), ("the field", "CREATE"),
                         ("the field", "CANCEL")):
        a, b = parts[upper], parts[lower]
        check(max(a) < min(b), "%s (rows %d..%d) is not above %s (rows %d..%d)" % (upper, min(a), max(a), lower,
                                                                                   min(b), max(b)))


def hq_shown(im):
    return filled(im, PICK_CLEAR, PICK_FILL) and filled(im, CLOSE_CLEAR, CLOSE_FILL)


def hq_gone(im):
    return not filled(im, PICK_CLEAR, PICK_FILL, 0.2) and not filled(im, CLOSE_CLEAR, CLOSE_FILL, 0.2)


def roster_rows(im):
    """How many rows the roster lists, by where its header band stands (0: none)."""
    for n in range(1, 6):
        y = 22 * n + 50
        if filled(im, (W - 286, top(y + 24), W - 210, top(y + 2)), BAND):
            return n
    return 0


def guild_records(path):
    """The (x, y, z, guild name) records of a ".guildblocks" file."""
    if not os.path.exists(path):
        return []
    out = []
    with open(path) as f:
        for line in f.read().split("\n"):
            if not line:
                continue
            head, _, rest = line.partition("\t")
            x, y, z = (int(v) for v in head.split())
            out.append((x, y, z, rest.split("\t")[-1]))
    return out


def place_ahead(game):
    """Looks down at the grass a few blocks ahead and sets the held block on it."""
    for dy in ("1", "150"):
        game._xdotool("mousemove_relative", "--", "0", dy)
        time.sleep(0.5)
    game._xdotool("click", "3")
    game.wait_frames(3)  # the block is set before E looks for it


def case():
    with Session() as s:
        game = s.start_game("guild_panels")
        win = game.wait_window()
        game.flat_world(win)
        open_creative_palette(game, win)
        take_from_palette(game, win, "guild table")
        game.key(win, "Escape")
        game.wait_screen(palette_gone, timeout=20, what="the palette closed")
        place_ahead(game)
        game.key(win, "e")
        shown = game.wait_screen(founding_shown, timeout=30, what="the founding panel")
        shown.save(os.path.join(s.artifacts, "founding_opened.ppm"))
        founding_reads_down(shown)
        game.type(win, "Oakshield")
        game.wait_frames(3)
        game.screenshot("founding")
        game.click(win, *CREATE)
        hq = game.wait_screen(hq_shown, timeout=30, what="the headquarters panel with PICK UP")
        game.screenshot("headquarters")
        # Its title band runs along the top edge, over the buttons.
        band = hq.share(lambda p: near(p, HQ_BAND, 14), HPX + 200, top(HPY + 298), HPX + 340, top(HPY + 270), step=2)
        check(band > 0.8, "the headquarters' title band is not along its top edge (%.2f)" % band)
        files = wait_until(lambda: glob.glob(os.path.join(game.workdir, "saves", "*.vxl.guildblocks")), 20,
                           what="the guild blocks file")
        check(len(files) == 1, "guild blocks files: %r" % files)
        blocks = files[0]
        founded = wait_until(lambda: [r for r in guild_records(blocks) if r[3] == "Oakshield"], 20,
                             what="the table's record in the guild blocks file")
        check(len(founded) == 1, "records %r" % founded)
        at = founded[0][:3]
        game.click(win, *PICK_UP)
        game.wait_screen(hq_gone, timeout=30, what="the headquarters panel closed by PICK UP")
        say(game, win, "colony", "Oakshield: pop=5/10 wealth=100 food=50 influence=0")
        check(roster_rows(game.screenshot()) == 0, "a roster before F1")
        game.key(win, "F1")
        shot = game.wait_screen(lambda im: roster_rows(im) > 0, timeout=30, what="the roster")
        game.screenshot("roster")
        check(roster_rows(shot) == 1, "the offline roster lists %d rows" % roster_rows(shot))
        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        check(saves[0] + ".guildblocks" == blocks, "the world %s beside %s" % (saves[0], blocks))
        _, bag = slot_rows_in_player_file(saves[0] + ".player")
        tables = sum(count for block, _, count in bag if block == GUILD_TABLE)
        check(tables == 1, "the bag holds %d Guild Tables: %r" % (tables, bag))
        left = [r for r in guild_records(blocks) if r[:3] == at]
        check(not left, "the guild blocks file still records %r" % left)


if __name__ == "__main__":
    run_case(case)
