"""Two games, each with its own display and HOME: Ann logs in and hosts a new
world; Bob logs in and joins it on 127.0.0.1. He lands at the spawn where
Ann stands and both face the same way. He walks ahead: Ann sees his figure
ahead of her, about the middle of her view. He steps to his right: on Ann's
screen the figure moves to the right. Then he says a line in the chat: it
shows in Ann's chat log at the bottom left of her screen."""

from dmharness import Session, check, run_case
from multiplayer import host, join, say_in_chat, wait_port_free

# The figure of another player is drawn in one skin tone (0.9, 0.75, 0.55),
# shaded face by face: the ratios of its channels hold under the shading.
def skin(p):
    r, g, b = p
    return r >= 90 and 0.74 < g / r < 0.92 and 0.48 < b / r < 0.74


def figure(im, ref, h, step=2):
    """The pixels of the figure's tone that were not there in `ref` (above
    the hotbar): their count and mean column."""
    n = sx = 0
    for y in range(0, h - 120, step):
        for x in range(0, im.width, step):
            p = im.pixel(x, y)
            if skin(p) and max(abs(a - b) for a, b in zip(p, ref.pixel(x, y))) > 30:
                n += 1
                sx += x
    return n, (sx / n if n else -1.0)


# A local chat line from another player: (0.85, 0.9, 0.85) text over a dark
# strip, the log's lines from 58 pixels above the bottom edge upwards.
def chat_text_pixels(im, h):
    n = 0
    for y in range(h - 1 - (60 + 14 * 8), h - 57):
        for x in range(6, 160):
            r, g, b = im.pixel(x, y)
            if abs(r - 217) < 26 and abs(g - 230) < 26 and abs(b - 217) < 26:
                n += 1
    return n


def case():
    wait_port_free("Ann's host")
    with Session() as s:
        ann = s.start_game("ann", own_display=True)
        awin = ann.wait_window()
        bob = bwin = None
        try:
            ann.login(awin, "Ann", "ann-secret")
            host(ann, awin, "Ann's host")
            ann.wait_view_settled(timeout=240, share=0.03, what="Ann's view settled")

            # Nobody has joined Ann yet: she waits, still, while Bob's game starts.
            with ann.held_still():
                bob = s.start_game("bob", own_display=True)
                bwin = bob.wait_window()
                bob.login(bwin, "Bob", "bob-secret")
            join(bob, bwin, "Bob")
            bob.wait_game_time(2.0)
            bob.wait_view_settled(timeout=240, share=0.06, what="Bob's view settled")
            _, _, w, h = ann.geometry(awin)
            # Bob stands where Ann does, inside her own view: nothing of him shows.
            ref = ann.wait_view_settled(timeout=120, share=0.03, what="Ann's view before Bob walks")
            ref.save(s.artifacts + "/ann_before.ppm")

            bob.hold_key(bwin, "w", 1.2)
            bob.wait_game_time(0.5)
            ahead = ann.wait_screen(lambda im: figure(im, ref, h)[0] >= 100, timeout=90,
                                    what="Bob's figure ahead of Ann")
            ahead.save(s.artifacts + "/ann_sees_bob_ahead.ppm")
            n1, x1 = figure(ahead, ref, h)
            print("Bob ahead: %d pixels about column %.0f of %d" % (n1, x1, w), flush=True)
            check(abs(x1 - w / 2) < 0.2 * w, "Bob's figure is about column %.0f, not ahead of Ann" % x1)

            bob.hold_key(bwin, "d", 0.6)
            bob.wait_game_time(0.5)
            right = ann.wait_screen(lambda im: figure(im, ref, h)[0] >= 60 and figure(im, ref, h)[1] > x1 + 40,
                                    timeout=90, what="Bob's figure to the right")
            right.save(s.artifacts + "/ann_sees_bob_right.ppm")
            n2, x2 = figure(right, ref, h)
            print("Bob to the right: %d pixels about column %.0f" % (n2, x2), flush=True)

            before = chat_text_pixels(ann.screenshot(), h)
            say_in_chat(bob, bwin, "hello Ann, over here", "Bob")
            said = ann.wait_screen(lambda im: chat_text_pixels(im, h) >= before + 80, timeout=60,
                                   what="Bob's line in Ann's chat log")
            said.save(s.artifacts + "/ann_chat_log.ppm")
            print("chat log text pixels: %d before, %d after" % (before, chat_text_pixels(said, h)), flush=True)
        finally:
            for g in (ann, bob):
                if g is not None:
                    g._xdotool("keyup", "w", "d", "Return")
        bob.close_and_check_exit(bwin, 90)
        ann.close_and_check_exit(awin, 90)
        for g in (ann, bob):
            check(not g.stderr_troubles(), "standard error:\n" + g.stderr())


run_case(case)
