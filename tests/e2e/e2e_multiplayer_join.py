"""Two games, each with its own HOME and display: Ann logs in, hosts a new
world and, from the spawn, walks a few blocks ahead and builds a pillar of
Stone under herself. Bob logs in and joins 127.0.0.1:25565 from the
multiplayer screen: he prints the connected line and the world-sync line with
Ann's seed, lands at the same spawn and sees the pillar ahead. He breaks
the pillar block before him and sets the Stone beside the pillar's foot;
Ann's world file soon holds both edits (her throttled save
after remote edits), and still does after both quit.

The world does not stand still between Ann's saves: unsupported stone in the
caves falls, water spreads, kelp grows. So Bob's edits are looked for where he
made them: Ann's pillar (the Stone under her saved feet) one block shorter
(what stood above the broken block falls onto what is left), and a new Stone
beside its foot."""
import math
import re

from dmharness import Session, block_at, check, run_case, saved_chunks, wait_until
from multiplayer import guest_sees, host, join, wait_port_free
from pillar_steps import pillar_ahead, saved_feet, stone_then_survival

B_AIR, B_STONE = 0, 1
# How far from the spawn column the middle of Ann's pillar may stand: the
# hand reaches 6 blocks from the eye, the near face stands half a block
# nearer, and the look down that sets the Stone must still meet the pillar.
# A pillar in the next column stands against Bob's body: the Stone he sets
# beside it would go where he stands, and his game keeps it in his hand.
BOBS_REACH = 5.0
BOBS_ROOM = 1.5


def bobs_edits(before, now, px, pz, low, high):
    """The Stone cells Bob set beside the foot of Ann's pillar (column px, pz,
    Stone from low up to high) when the pillar in `now` stands one block
    shorter and one such cell is new; else None."""
    if any(block_at(now, px, y, pz) != B_STONE for y in range(low, high - 1)) \
            or block_at(now, px, high - 1, pz) != B_AIR:
        return None
    placed = [(x, y, z) for (x, y, z) in ((px + dx, y, pz + dz)
                                           for dx in range(-2, 3) for dz in range(-2, 3)
                                           for y in range(low - 2, low + 3) if dx or dz)
              if block_at(before, x, y, z) == B_AIR and block_at(now, x, y, z) == B_STONE]
    return placed or None


def pillar_edits(before, now, pillars, low, high):
    """Bob's edits (bobs_edits) at whichever of the pillar's columns he
    shortened; None while at none of them."""
    for px, pz in pillars:
        placed = bobs_edits(before, now, px, pz, low, high)
        if placed:
            return placed
    return None


def case():
    wait_port_free("Ann's host")
    with Session() as s:
        ann = s.start_game("ann", own_display=True)
        awin = ann.wait_window()
        bob = None
        try:
            ann.login(awin, "Ann", "ann-secret")
            host(ann, awin, "Ann's host")

            # Stone from the creative palette, then survival again; a few
            # blocks ahead of the spawn, then a pillar under her feet.
            stone_then_survival(ann, awin)
            ground, top = pillar_ahead(ann, awin, 3, walk=0.6)
            path = ann.save_from_pause_menu(awin)
            before, seed = saved_chunks(path)
            feet = saved_feet(path)
            low, high = round(ground), round(top)
            # The body, 0.6 wide, may rest on the pillar's edge with its
            # middle over the next column (a save once had the feet 0.02
            # past it): the pillar is the columns under the body that are
            # Stone. Standing on an edge, the view a degree off straight down
            # once put every other block in the next column: a pillar two
            # columns wide, of which Bob shortens the one he meets first.
            under = sorted({(math.floor(feet[0] + dx), math.floor(feet[2] + dz))
                            for dx in (-0.29, 0.0, 0.29) for dz in (-0.29, 0.0, 0.29)})
            pillars = [(x, z) for x, z in under if all(block_at(before, x, y, z) == B_STONE for y in range(low, high))]
            check(pillars, "Ann's pillar under her feet in her save: no column of Stone from %d up to %d "
                  "(her feet at rest at %.3f, then %.3f) under feet %r; the columns under her: %r"
                  % (low, high, ground, top, feet,
                     {c: [block_at(before, c[0], y, c[1]) for y in range(low - 1, high + 2)] for c in under}))
            print("Ann's seed %d, pillar %.1f high at %r" % (seed, top - ground, pillars), flush=True)

            # Nobody has joined Ann yet: she waits, still, while Bob's game starts.
            with ann.held_still():
                bob = s.start_game("bob", own_display=True)
                bwin = bob.wait_window()
                bob.login(bwin, "Bob", "bob-secret")
            join(bob, bwin, "Bob")
            sync = wait_until(lambda: re.search(r"Network: world sync received, seed=(-?\d+) spawn=\((\S+)\)",
                                                bob.stdout()), 60, what="Bob's world-sync line")
            check(int(sync.group(1)) == seed, "Bob's world sync names seed %s, Ann's is %d" % (sync.group(1), seed))
            # Bob lands at the spawn and breaks what his hand reaches (6
            # blocks from the eye): a pillar farther away leaves him nothing
            # to break, and so nothing to set down.
            sx, _, sz = (float(v) for v in sync.group(2).split(","))
            far = [math.hypot(px + 0.5 - sx, pz + 0.5 - sz) for px, pz in pillars]
            check(max(far) <= BOBS_REACH, "Ann's pillar %r stands %.1f blocks from the spawn (%.1f, %.1f): beyond "
                  "Bob's reach" % (pillars, max(far), sx, sz))
            check(min(far) >= BOBS_ROOM, "Ann's pillar %r stands %.1f blocks from the spawn (%.1f, %.1f): against "
                  "Bob's body" % (pillars, min(far), sx, sz))
            # Ann's figure and the clouds move: a few per cent of the picture.
            # The settled view is waited for as the land arrives, not a fixed
            # time after the sync.
            bob.wait_view_settled(timeout=240, share=0.06, what="Bob's view settled")
            bob.screenshot("bob_landed")
            # Straight ahead, around his crosshair: the grey of Ann's
            # Stone. (Above it Ann herself may stand on the pillar's top.)
            def grey(im):
                return im.share(lambda p: max(p) - min(p) < 24 and 60 < sum(p) / 3 < 180, 610, 330, 670, 390)
            guest_sees(ann, awin, bob, lambda im: grey(im) > 0.8, "Ann's Stone pillar ahead of Bob")
            bob.screenshot("bob_sees_the_pillar")

            # Bob breaks the pillar's block under his crosshair, looks a little
            # lower, at the pillar's foot, and sets the Stone he took beside it.
            def press(button, pixels_down=0):
                if pixels_down:
                    bob._xdotool("mousemove_relative", "--", "0", "1")
                    bob._xdotool("mousemove_relative", "--", "0", str(pixels_down))
                    bob.wait_game_time(0.3)
                bob._xdotool("click", str(button))
                bob.wait_game_time(0.5)
            # The first motion after capture only records where the pointer is.
            bob._xdotool("mousemove_relative", "--", "0", "1")
            bob.wait_game_time(0.3)
            press(1)
            press(3, 180)
            bob.screenshot("bob_after_edits")

            def edits():
                return pillar_edits(before, saved_chunks(ann.the_save())[0], pillars, low, high)
            # Block edits are saved at most once a minute, whoever made them:
            # the second may wait a whole gap after Ann's last save.
            bobs = wait_until(edits, 150, step=0.5, what="Bob's two edits in Ann's world file")
            print("Bob's Stone in Ann's file: %r" % (bobs,), flush=True)
        finally:
            for g, w in ((ann, awin), (bob, None)):
                if g is not None:
                    g._xdotool("keyup", "space", "w", "Tab", "i", "Escape")
        bob.close_and_check_exit(bwin, 90)
        ann.close_and_check_exit(awin, 90)
        final = pillar_edits(before, saved_chunks(ann.the_save())[0], pillars, low, high)
        check(final is not None and all(c in final for c in bobs), "Ann's last save lost Bob's edits (his Stone at %r)" % (bobs,))
        for g in (ann, bob):
            check(not g.stderr_troubles(), "standard error:\n" + g.stderr())


run_case(case)
