"""A villager close by shows a bubble over her head when she speaks: the
prepared save puts Mira, a bard with one line to sing, three blocks ahead of
the player; facing her, her pale bubble appears above the middle of the view
with her name over it, and goes again when her line is over."""
from dmharness import Session, check, make_save, run_case
from npc_menu import face_npc

# The bubble (0.98, 0.97, 0.8) at 0.88, drawn over its dark frame: about
# 0.88 of the pale colour and 0.12 of the frame below it.
BOX = (237, 233, 191)


def close(p, want, tol):
    return all(abs(a - b) <= tol for a, b in zip(p, want))


def bubble_pixels(im, w, h):
    """How many pixels of the bubble's colour lie in the upper middle of the
    view, where the head of a villager three blocks ahead projects."""
    n = 0
    for y in range(h // 8, h // 2, 2):
        for x in range(w // 4, 3 * w // 4, 2):
            if close(im.pixel(x, y), BOX, 14):
                n += 1
    return n


def case():
    with Session() as s:
        work, _ = make_save(s, "bard", "--bard-villager")
        game = s.start_game(workdir=work)
        win = game.wait_window()
        # Her head and the bubble above it lie above the middle of the view:
        # the view turns up a little rather than down onto her chest.
        face_npc(game, win, down=-80)
        ox, oy, w, h = game.geometry(win)
        # A line at least 30 characters long: a box some 200 pixels wide, 18
        # high. She sings at once and again every 8 to 15 s of game time; on a
        # slow machine game time runs at a tenth of the clock's (a frame counts
        # at most 0.1 s), hence the long waits.
        shot = game.wait_screen(lambda im: bubble_pixels(im, w, h) >= 400, timeout=240,
                                what="Mira's bubble over her head")
        shot.save(s.artifacts + "/bubble.ppm")
        # Her line lasts 5.5 s, then she is quiet for 8 s or more.
        game.wait_screen(lambda im: bubble_pixels(im, w, h) < 20, timeout=120, what="the bubble gone again")
        check(game.running(), "the game stopped")
        game.close_and_check_exit(win)


run_case(case)
