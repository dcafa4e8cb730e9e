"""A new world hosted from the title screen listens on UDP 25565; a bare ENet
player (dm_net_probe) joins it on 127.0.0.1, says hello as "Probe" and gets
the world sync with an id the host gave it (not 0) and the host's settings,
then the host's equipment and stats at most twice a second and its inventory
at most every five seconds, each from id 0. Quitting through the pause menu ends
the game with 0. With UDP 25565 already taken, hosting prints the failure line
and the player is back at the title screens with the reason."""
import os
import re
import socket
import subprocess

from dmharness import HOST_BUTTON, HOST_NEW_WORLD, REPO, Session, check, pause_menu_shown, run_case, wait_until
from multiplayer import LISTENING, PORT, host, wait_port_free

PROBE_EXE = os.environ.get("DM_NET_PROBE_EXE") or os.path.join(REPO, "build", "tests", "e2e", "dm_net_probe")
PAUSE_QUIT = (640, 554)
FAILED = "Network: failed to start server on port %d" % PORT
TAKEN = "Back at the title screens: Could not start a server on port %d (is it in use?)" % PORT


def quit_through_pause_menu(game, win):
    game.key(win, "Escape")
    game.wait_screen(pause_menu_shown, what="the pause menu")
    game.click(win, *PAUSE_QUIT)
    rc = game.wait_exit(90)
    check(rc == 0, "the game ended with %r after QUIT; stderr: %s" % (rc, game.stderr()[-2000:]))



def probe_lines(seconds):
    out = subprocess.run([PROBE_EXE, str(PORT), "Probe", str(seconds)], capture_output=True, text=True,
                         timeout=seconds + 30)
    return out.stdout.splitlines()


def times_of(lines, kind):
    pattern = re.compile(r"^(\d+\.\d+) type=%d from=(\d+) bytes=(\d+)$" % kind)
    found = [pattern.match(l) for l in lines]
    return [(float(m.group(1)), int(m.group(2)), int(m.group(3))) for m in found if m]


def case():
    wait_port_free("the host")
    with Session() as s:
        game = s.start_game("host")
        win = game.wait_window()
        host(game, win, "the host")

        lines = probe_lines(12)
        check(lines and lines[0] == "joined", "the probe did not join: %r" % lines[:5])
        sync = next((re.match(r"^\S+ sync id=(\d+) seed=(-?\d+) headseed=(-?\d+) spawn=(\S+),(\S+),(\S+) bytes=(\d+)$", l)
                     for l in lines if " sync " in l), None)
        check(sync is not None, "no world sync: %r" % lines[:10])
        pid, seed, head_seed = int(sync.group(1)), int(sync.group(2)), int(sync.group(3))
        spawn = [float(sync.group(i)) for i in (4, 5, 6)]
        check(pid != 0, "the world sync gave id 0")
        check(seed == head_seed, "the sync's seed %d and its settings head's %d differ" % (seed, head_seed))
        # The classic 53 bytes, the 144-byte settings head, the protocol number.
        check(int(sync.group(7)) == 53 + 144 + 2, "a world sync of %s bytes" % sync.group(7))
        check(all(abs(v) < 1e6 for v in spawn) and spawn[1] > 0, "the host's spawn %r" % spawn)
        check("Network: peer connected (id=%d)" % pid in game.stdout(), "the host did not log the probe's id")

        # Each at its rate: never two closer than its period (less a little
        # for the network's jitter), and as often as slow frames allow.
        for kind, period, least, size in ((17, 0.5, 3, 26), (27, 0.5, 3, 23), (28, 5.0, 1, 187)):
            got = times_of(lines, kind)
            check(len(got) >= least, "%d packets of type %d in 12 s" % (len(got), kind))
            check(all(f == 0 and b == size for _, f, b in got), "type %d: %r" % (kind, got[:3]))
            gaps = [b[0] - a[0] for a, b in zip(got, got[1:])]
            check(all(g > period - 0.15 for g in gaps), "type %d came after gaps of %r s" % (kind, gaps))

        quit_through_pause_menu(game, win)

        # The port taken: the failure line, and the player back at the title
        # screens with the reason, not left in a world nobody can join.
        blocker = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        try:
            blocker.bind(("0.0.0.0", PORT))
            again = s.start_game("taken")
            win = again.wait_window()
            # No companion picker: the world is never entered.
            again._host_server_screen(win)
            again.click(win, *HOST_NEW_WORLD)
            again.click(win, *HOST_BUTTON)
            wait_until(lambda: FAILED in again.stderr(), 30, what="the failure line")
            wait_until(lambda: TAKEN in again.stdout(), 60, what="the way back to the title screens")
            check(LISTENING not in again.stdout(), "a listening line with the port taken")
            again.close_and_check_exit(win, 90)
        finally:
            blocker.close()


if __name__ == "__main__":
    run_case(case)
