"""Two games, each with its own HOME and display: Ann logs in and hosts a new
world. Bob logs in and joins 127.0.0.1:25565; Ann makes him a moderator, so
that a joined player may use the creative palette, and goes elsewhere. He takes a Home Deed from
it, walks again and sets the deed on the floor before him. The host claims
the home for Bob: Ann's player file (written by her save after remote
edits) lists Bob's home, a box around the deed, in the group "home_Bob",
unlocked, with his way home above the deed, and her world file holds the
deed in its cell. Both quit; Ann's last save still lists it."""
import os
import time

from dmharness import Session, block_at, check, parse_chunks_and_chests, read_world_file, run_case, wait_until
from console_screen import say
from multiplayer import host, join, roles, wait_port_free
from palette import FIRST_CELL, PALETTE_PANEL, changed, homes_in_player_file
from pillar_steps import palette_up

B_HOME_DEED = 361


def bobs_home(ann):
    """Bob's row of Ann's player file, once she has saved one that has it."""
    path = ann.the_save()
    if path is None or not os.path.exists(path + ".player"):
        return None
    try:
        return homes_in_player_file(path + ".player").get("Bob")
    except (ValueError, IndexError):
        return None  # a file between its writes is never read: the rename is whole


def deed_to_hand(bob, win):
    """At the spawn: the Home Deed from the creative palette into the hotbar,
    the palette closed, and Tab twice (navigator, then survival) to walk
    again."""
    bob.key(win, "Tab", "i")
    shown = bob.wait_screen(palette_up, timeout=30, what="Bob's creative palette")
    bob.type(win, "home deed")
    time.sleep(0.5)
    bob.click(win, *FIRST_CELL)
    time.sleep(0.3)
    bob.key(win, "Escape")
    bob.wait_screen(lambda im: not palette_up(im) and changed(shown, im, PALETTE_PANEL) > 0.3,
                    timeout=30, what="Bob's palette closed")
    bob.key(win, "Tab")
    bob.key(win, "Tab")


def case():
    wait_port_free("Ann's host")
    with Session() as s:
        ann = s.start_game("ann", own_display=True)
        awin = ann.wait_window()
        bob = None
        try:
            ann.login(awin, "Ann", "ann-secret")
            host(ann, awin, "Ann's host")

            # Nobody has joined Ann yet: she waits, still, while Bob's game starts.
            with ann.held_still():
                bob = s.start_game("bob", own_display=True)
                bwin = bob.wait_window()
                bob.login(bwin, "Bob", "bob-secret")
            join(bob, bwin, "Bob")
            wait_until(lambda: "Network: world sync received" in bob.stdout(), 60, what="Bob's world-sync line")
            bob.wait_game_time(2.0)
            bob.wait_view_settled(timeout=240, share=0.06, what="Bob's view settled")
            ann.console(awin, "promote Bob moderator",
                        lambda: wait_until(lambda: (roles(ann) or {}).get("Bob") == "MODERATOR", 30,
                                           what="Bob a MODERATOR in roles.json"))
            say(bob, bwin, "role Bob", "Bob is: MODERATOR")
            # Both landed at the spawn: Ann goes elsewhere, out of Bob's view.
            say(ann, awin, "tp 24 150 24", "Teleported to 24.0 / 150.0 / 24.0")
            deed_to_hand(bob, bwin)
            bob.wait_game_time(1.0)

            # Down at the ground a few blocks ahead (the first motion after
            # capture only records where the pointer is); the deed goes there.
            bob._xdotool("mousemove_relative", "--", "0", "1")
            bob.wait_game_time(0.3)
            bob._xdotool("mousemove_relative", "--", "0", "180")
            bob.wait_game_time(0.3)
            bob._xdotool("click", "3")
            bob.wait_game_time(0.5)
            bob.screenshot("bob_set_the_deed")

            home = wait_until(lambda: bobs_home(ann), 90, step=0.5, what="Bob's home in Ann's player file")
            print("Bob's home in Ann's player file: %r" % (home,), flush=True)
            deed, lo, hi, back, group, locked = home
            check(group == "home_Bob", "Bob's home's group is %r" % group)
            check(locked == 0, "Bob's new home is locked")
            # A room around him, or the open area's 21 x 11 x 21: the deed inside.
            check(all(lo[i] <= deed[i] <= hi[i] for i in range(3)),
                  "Bob's home spans %r-%r, not around the deed at %r" % (lo, hi, deed))
            check(back == (deed[0] + 0.5, deed[1] + 1.0, deed[2] + 0.5), "Bob's way home is %r" % (back,))

            def deed_saved():
                _, payload = read_world_file(ann.the_save())
                return block_at(parse_chunks_and_chests(payload)[0], *deed) == B_HOME_DEED
            # Block edits are saved at most once a minute, whoever made them.
            wait_until(deed_saved, 150, step=0.5, what="the deed in Ann's world file")
        finally:
            for g in (ann, bob):
                if g is not None:
                    g._xdotool("keyup", "space", "w", "Tab", "i", "Escape")
        bob.close_and_check_exit(bwin, 90)
        ann.close_and_check_exit(awin, 90)
        check(bobs_home(ann) == home, "Ann's last save lists Bob's home as %r" % (bobs_home(ann),))
        for g in (ann, bob):
            check(not g.stderr_troubles(), "standard error:\n" + g.stderr())


run_case(case)
