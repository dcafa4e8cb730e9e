"""Three games, each with its own display, HOME and the recording mod: Ann
logs in and hosts a new world, Bob and Cid log in and join. Ann's mod logs
onPlayerJoin for Bob and Cid, Bob's for Ann and Cid. For a minute of
creatures spawning and dying, the mod's NPC count ("tm_npcs") on Bob comes
to Ann's each time it is asked (the host's creatures are the only ones a
joined game has). Bob quits and Ann's mod logs onPlayerLeave for Bob within
a second of Bob's process ending."""
import re
import time

from dmharness import Session, check, run_case, wait_until
from multiplayer import host, join, wait_port_free
from recording_mod import library, start_with_mod as with_mod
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


def case():
    lib = library()
    wait_port_free("Ann's host")
    with Session() as s:
        ann = with_mod(s, "ann", lib)
        awin = ann.wait_window()
        bob = cid = None
        players = {}
        try:
            ann.login(awin, "Ann", "ann-secret")
            host(ann, awin, "Ann's host")
            for name in ("Bob", "Cid"):
                g = with_mod(s, name.lower(), lib)
                w = g.wait_window()
                g.login(w, name, name.lower() + "-secret")
                join(g, w, name)
                wait_until(lambda: re.search(r"Network: world sync received", g.stdout()), 60,
                           what=name + "'s world-sync line")
                players[name] = (g, w)
            (bob, bwin), (cid, cwin) = players["Bob"], players["Cid"]
            for who, game, names in (("Ann", ann, ("Bob", "Cid")), ("Bob", bob, ("Ann", "Cid"))):
                for n in names:
                    wait_until(lambda: "onPlayerJoin " + n in read_log(game), 60,
                               what="onPlayerJoin %s in %s's mod log" % (n, who))

            # A minute of the host's creatures: Bob's list follows Ann's.
            end = time.monotonic() + 60
            samples = []
            while time.monotonic() < end:
                a = npc_count(ann, awin)
                # Bob copies the snapshots sent ten times a second and drops a
                # creature the host stopped reporting a second later.
                agreed = []

                def bob_agrees():
                    b = npc_count(bob, bwin)
                    a_now = npc_count(ann, awin)
                    agreed[:] = [a_now, b]
                    return b == a_now
                wait_until(bob_agrees, 30, step=0.0, what="Bob's NPC count equal to Ann's")
                samples.append((a, tuple(agreed)))
            print("NPC counts (Ann first asked, then Ann and Bob agreeing): %r" % samples)
            # Each sample types three console lines: slow frames leave room for few.
            check(len(samples) >= 2, "only %d samples in a minute" % len(samples))
            check(any(a > 0 for a, _ in samples), "Ann's world had no creatures in a minute: %r" % samples)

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
        cid.close_and_check_exit(cwin, 90)
        ann.close_and_check_exit(awin, 90)
        for g in [ann, cid] + [players["Bob"][0]]:
            check(not g.stderr_troubles(), "standard error:\n" + g.stderr())


run_case(case)
