"""A new player in the flat world turns to creative, takes a Bookshelf from
the palette, sets it on the grass ahead and right-clicks it: the book reader
opens on its parchment page. NEXT turns to the second page, CLOSE finishes
the book. After the player leaves, the player file shows the book's skill
raised by the book's value, which the save maker's --lore computes for the
shelf's cell (read from the saved world) and the saved world's seed."""
import glob
import os
import subprocess

from dmharness import SAVE_EXE, Session, block_at, check, parse_chunks_and_chests, read_world_file, run_case, \
    show_save
from palette import H, W, changed, open_creative_palette, palette_gone, place_ahead_and_use, take_from_palette, top

B_BOOKSHELF, B_BOOKSHELF_UNIQUE = 199, 286
SKILLS = 15
NEW_PLAYER_XP_BONUS = 1.002

# The 480 x 360 book centred on the window; origin bottom-left.
X0, Y0 = (W - 480) / 2.0, (H - 360) / 2.0
# Strips of bare parchment: left of the page text and right of it.
LEFT_MARGIN = (int(X0 + 5), int(top(Y0 + 290)), int(X0 + 15), int(top(Y0 + 60)))
RIGHT_MARGIN = (int(X0 + 468), int(top(Y0 + 290)), int(X0 + 476), int(top(Y0 + 60)))
# The page number of the footer "Page %d / %d" (scale 0.9: "Page " is 36 pixels wide).
PAGE_NUMBER = (int(X0 + 208 + 35), int(top(Y0 + 44 + 9)), int(X0 + 208 + 45), int(top(Y0 + 43)))
NEXT = (int(X0 + 424), int(top(Y0 + 23)))
CLOSE = (int(X0 + 240), int(top(Y0 + 23)))


def parchment(p):
    """The page's colour (0.88, 0.8, 0.62)."""
    return abs(p[0] - 224) <= 14 and abs(p[1] - 204) <= 14 and abs(p[2] - 158) <= 14


def reader_shown(im):
    return im.share(parchment, *LEFT_MARGIN, step=2) > 0.9 and im.share(parchment, *RIGHT_MARGIN, step=2) > 0.9


def reader_gone(im):
    return im.share(parchment, *LEFT_MARGIN, step=2) < 0.2


def shelf_cell(path):
    """The one bookshelf of the saved world."""
    _, payload = read_world_file(path)
    chunks, _ = parse_chunks_and_chests(payload)
    found = []
    for (cx, cz), cells in chunks.items():
        for i, b in enumerate(cells):
            if b in (B_BOOKSHELF, B_BOOKSHELF_UNIQUE):
                lx, rest = divmod(i, 256 * 16)
                y, lz = divmod(rest, 16)
                found.append((cx * 16 + lx, y, cz * 16 + lz))
    check(len(found) == 1, "bookshelves in the world file: %r" % found)
    x, y, z = found[0]
    check(block_at(chunks, x, y, z) in (B_BOOKSHELF, B_BOOKSHELF_UNIQUE), "shelf cell %r" % (found[0],))
    return found[0]


def lore_of(cell, path):
    out = subprocess.run([SAVE_EXE, "--lore"] + [str(v) for v in cell] + [path], capture_output=True, text=True,
                         timeout=60)
    check(out.returncode == 0, "the save maker's book: " + out.stderr)
    rows = dict(line.split(" ", 1) for line in out.stdout.split("\n") if " " in line)
    return rows


def case():
    check(os.access(SAVE_EXE, os.X_OK), "no save maker at " + SAVE_EXE)
    with Session() as s:
        game = s.start_game("lore_book")
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            take_from_palette(game, win, "bookshelf")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")

            place_ahead_and_use(game)
            opened = game.wait_screen(reader_shown, timeout=20, what="the book reader")
            opened.save(os.path.join(s.artifacts, "reader_page1.ppm"))

            # NEXT: the footer turns to page 2 (the text may repeat a paragraph).
            game.wait_frames(2)
            before = game.screenshot()
            game.click(win, *NEXT)
            turned = game.wait_screen(lambda im: reader_shown(im) and changed(before, im, PAGE_NUMBER, 1) > 0.03,
                                      timeout=20, what="the second page")
            turned.save(os.path.join(s.artifacts, "reader_page2.ppm"))
            game.click(win, *CLOSE)
            game.wait_screen(reader_gone, timeout=20, what="the reader closed")
            game.wait_frames(3)
        finally:
            game._xdotool("keyup", "--window", win, "i", "Tab", "Escape")
            game._xdotool("mouseup", "1")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        cell = shelf_cell(saves[0])
        book = lore_of(cell, saves[0])
        skill, value = int(book["skill"]), int(book["value"])
        check(0 <= skill < SKILLS and 30 <= value <= 99, "the save maker's book %r" % book)
        xp = {}
        for line in show_save(saves[0]):
            parts = line.split()
            if len(parts) == 3 and parts[0] == "xp":
                xp[int(parts[1])] = float(parts[2])
        check(len(xp) == SKILLS, "skills in the player file: %r" % xp)
        # A new player has no experience: the book's is all there is, taken
        # like any other gain with the player's learning bonus (1 + 0.001 per
        # level of Crafting and Chemistry: 1.002 at levels 1 and 1).
        gained = value * NEW_PLAYER_XP_BONUS
        check(abs(xp[skill] - gained) < 0.01, "%s: xp %r in skill %d, the book (%s, seed %s) gives %d (%.2f)"
              % (book.get("title"), xp[skill], skill, cell, book.get("seed"), value, gained))
        others = {k: v for k, v in xp.items() if k != skill and v != 0.0}
        check(not others, "other skills raised: %r" % others)


run_case(case)
