"""Three games, each with its own display, HOME and the recording mod: Ann
logs in and hosts a new world, Bob and Cid log in and join. Ann's mod logs
onPlayerJoin for Bob and Cid, Bob's for Ann and Cid; Cid quits. For a minute of
creatures spawning and dying, the mod's NPC count ("tm_npcs") on Bob comes
to Ann's each time it is asked: it lies within Ann's counts asked just before
and after it (the host's creatures are the only ones a joined game has). Bob walks off the spawn, breaks the block ahead and puts it
back, over and over, until his thousandth break unlocks "Block Breaker": Ann's
mod logs onAchievement with its index. Bob quits and Ann's mod logs
onPlayerLeave for Bob within a second of Bob's process ending."""
import math
import time

from dmharness import CaseFailed, Session, check, run_case, turn_view, wait_until
from recording_mod import host_with_mod, join_with_mod, library
import recording_mod


def read_log(game):
    return recording_mod.read_log(game.home)


def npc_count(game, window):
    """The mod's count of the game's NPC list, asked through its command."""
    before = len([l for l in read_log(game) if l.startswith("getNPCCount = ")])
    counts = []

    def answered():
        lines = [l for l in read_log(game) if l.startswith("getNPCCount = ")]
        if len(lines) > before:
            counts.append(int(lines[-1].split()[-1]))
            return True
        return False
    game.console(window, "tm_npcs", lambda: wait_until(answered, 30, what="the mod's NPC count"))
    return counts[-1]


BLOCK_BREAKER = 26  # the achievement of a thousand broken blocks, by its index
MASTER_BUILDER = 28  # a thousand placed blocks
BREAKS_NEEDED = 1000
BATCH = 100  # break-and-place pairs sent at once
MOST_BREAKS = 3000  # a creature in the way or a missed place costs a few clicks, never this many


def positions(game):
    """Where the mod's onPlayerTick lines saw the player, oldest first."""
    return [tuple(float(v) for v in l.split()[1:4]) for l in read_log(game) if l.startswith("onPlayerTick ")]


def breaks(game):
    return sum(1 for l in read_log(game) if l.startswith("onBlockBroken "))


def walk_off_spawn(game, window):
    """All three players stand at the spawn, inside each other: a click there
    picks the other player (and opens the trade menu), never the ground.
    Bob walks a few blocks ahead, across the spawn's floor."""
    x0, _, z0 = positions(game)[-1]

    def away():
        x, _, z = positions(game)[-1]
        return math.hypot(x - x0, z - z0) >= 3.0
    game._xdotool("keydown", "--window", window, "w")
    try:
        wait_until(away, 60, step=0.1, what="Bob three blocks from the spawn")
    finally:
        game._xdotool("keyup", "--window", window, "w")
    seen = len(positions(game))

    def still():
        p = positions(game)
        return len(p) >= seen + 2 and p[-1] == p[-2]
    wait_until(still, 60, step=0.1, what="Bob standing still again")


def sky_share(im):
    return im.share(lambda p: p[2] > p[1] + 20 and p[2] > p[0] + 40, 0, 0, im.width, 120, step=16)


def look_down(game):
    # Half way down: the floor a step or two ahead fills the view's top. A
    # creature may stand in that band, blue as the sky: a quarter of it may
    # still look like sky, where before the turn all of it did.
    turn_view(game, 0, 450)
    game.wait_screen(lambda im: sky_share(im) < 0.25, timeout=30, what="Bob's view turned down at the floor")


def break_until_achievement(bob, ann):
    """Bob's left click breaks the block a step ahead, his right click puts
    what he broke back in the hole: each pair counts one broken block and
    leaves the floor as it was. Once his mod has seen the thousandth break,
    the unlock is on its way and the clicks stop. Returns the breaks Bob's
    mod saw."""
    line = "onAchievement %d" % BLOCK_BREAKER
    heard = lambda: line in read_log(ann)
    sent = 0
    while True:
        before = breaks(bob)
        if before >= BREAKS_NEEDED or heard():
            break
        check(sent < MOST_BREAKS, "only %d breaks in Bob's mod log after %d clicks of his" % (before, sent))
        # The cursor is captured for mouse look: clicks where it stands.
        # "--delay 0": xdotool otherwise sleeps a tenth of a second after
        # every click, twenty seconds a batch; the game takes each press from
        # its queue in order, however many a frame brings.
        bob._xdotool(*(["click", "--delay", "0", "1", "click", "--delay", "0", "3"] * BATCH), timeout=60)
        sent += BATCH
        # The game takes the queued clicks over its next frames.
        # A creature wandering into the view takes a few of them. At a frame
        # or two a second a batch takes minutes: the clicks count as taken
        # only when no break comes for a minute.
        seen = [before, time.monotonic()]

        def half_broken():
            now = breaks(bob)
            if now != seen[0]:
                seen[:] = [now, time.monotonic()]
            if heard() or now >= before + BATCH // 2:
                return True
            if time.monotonic() - seen[1] > 60:
                bob.screenshot("bob_stalled")
                raise CaseFailed("Bob's %d clicks broke %d blocks (%d so far), none in the last minute: "
                                 "something took the clicks" % (BATCH, now - before, now))
            return False
        wait_until(half_broken, 600, step=0.2, what="Bob's mod seeing his breaks")
    # Each break and place went to the host as a reliable packet, in order,
    # and the unlock after the thousandth break: on slow frames thousands of
    # them may still be on their way behind the last click, and more clicks
    # only lengthen that queue.
    wait_until(heard, 300, step=0.5, what="%s in Ann's mod log after Bob's %d breaks" % (line, breaks(bob)))
    return breaks(bob)


def case():
    lib = library()
    with Session() as s:
        ann, awin = host_with_mod(s, lib)
        bob = cid = None
        players = {}
        try:
            players.update(join_with_mod(s, lib, ("Bob", "Cid"), host_game=ann))
            (bob, bwin), (cid, cwin) = players["Bob"], players["Cid"]
            for who, game, names in (("Ann", ann, ("Bob", "Cid")), ("Bob", bob, ("Ann", "Cid"))):
                for n in names:
                    wait_until(lambda: "onPlayerJoin " + n in read_log(game), 60,
                               what="onPlayerJoin %s in %s's mod log" % (n, who))
            # Both mods heard Cid join: the rest needs two players. On two
            # cores a third game's frames left the others a frame every few
            # seconds, and a console once took longer than its wait to open.
            cid.close_and_check_exit(cwin, 90)
            cid = None

            # A minute of the host's creatures: Bob's list follows Ann's.
            end = time.monotonic() + 60
            samples = []
            while time.monotonic() < end:
                a = npc_count(ann, awin)
                # Bob copies the snapshots sent ten times a second and drops a
                # creature the host stopped reporting a second later. Each
                # answer takes a console of its own, seconds apart on a slow
                # machine, while Ann's creatures keep spawning: Bob's count,
                # asked between two of Ann's, is one of them or lies between.
                agreed = []
                before = [a]

                def bob_agrees():
                    b = npc_count(bob, bwin)
                    a_now = npc_count(ann, awin)
                    agreed[:] = [before[0], b, a_now]
                    held = min(before[0], a_now) <= b <= max(before[0], a_now)
                    before[0] = a_now
                    return held
                wait_until(bob_agrees, 30, step=0.0, what="Bob's NPC count within Ann's, asked before and after")
                samples.append((a, tuple(agreed)))
            print("NPC counts (Ann first asked, then Ann, Bob and Ann agreeing): %r" % samples)
            # Each sample types three console lines: slow frames leave room for few.
            check(len(samples) >= 2, "only %d samples in a minute" % len(samples))
            check(any(a > 0 for a, _ in samples), "Ann's world had no creatures in a minute: %r" % samples)

            # Bob breaks blocks until the thousandth unlocks "Block Breaker":
            # the unlock goes to the host, and Ann's mod hears of it.
            walk_off_spawn(bob, bwin)
            look_down(bob)
            broken = break_until_achievement(bob, ann)
            print("Ann's mod heard of Bob's achievement after his mod saw %d breaks" % broken)
            check(broken >= BREAKS_NEEDED, "the achievement came after %d breaks" % broken)
            # His places count too: "Master Builder" may follow. Each unlock
            # reaches the host's mods once, and only Bob earned any.
            heard = [int(l.split()[1]) for l in read_log(ann) if l.startswith("onAchievement ")]
            check(sorted(heard) == sorted(set(heard)) and set(heard) <= {BLOCK_BREAKER, MASTER_BUILDER},
                  "Ann's mod heard of these achievements: %r" % heard)

            # Bob quits: the host hears of it and its mod is told.
            bob.close_and_check_exit(bwin, 90)
            gone = time.monotonic()
            wait_until(lambda: "onPlayerLeave Bob" in read_log(ann), 30, step=0.05,
                       what="onPlayerLeave Bob in Ann's mod log")
            waited = time.monotonic() - gone
            check(waited <= 1.0, "Ann's mod heard Bob leave %.2f s after his game ended" % waited)
            bob = None
        finally:
            for g in (ann, bob, cid):
                if g is not None:
                    g._xdotool("keyup", "Return", "Escape", "slash")
        ann.close_and_check_exit(awin, 90)
        for g in [ann, players["Cid"][0], players["Bob"][0]]:
            check(not g.stderr_troubles(), "standard error:\n" + g.stderr())


run_case(case)
