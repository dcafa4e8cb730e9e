"""The admin commands between two games and a bare ENet player. "Host" hosts a
new world and "Guest" joins. The host's "/ban Guest" disconnects the guest
("Network: kicked \u2014 You have been banned"), the guest leaves the host's
"list" and "saves/roles.json" holds Guest as BANNED. The guest's game comes
back (same HOME, so the same key) and is turned away; after "/unban Guest" it
joins again. A bare player ("Third", the net probe) joins too. "/tp Guest 10
80 10" moves the guest: its picture changes, and within a second the host
passes on a position report of the guest near (10, 80, 10), which the bare
player prints. After "/promote Guest moderator" the guest's own console kicks
Third: the line runs on the host, the guest's console shows "Kicked Third" and
the bare player is kicked and disconnected."""
import os
import re
import subprocess
import tempfile
import time

from dmharness import Session, check, run_case, same_picture, wait_until
from console_screen import last_lines_are, say
import multiplayer as mp
from palette import changed

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROBE_EXE = os.environ.get("DM_NET_PROBE_EXE") or os.path.join(REPO, "build", "tests", "e2e", "dm_net_probe")
CONNECTED = mp.CONNECTED
BANNED_KICK = "Network: kicked \u2014 You have been banned"
MAX_FRAME_STEP = 0.1  # the most game time one frame counts (app/frame_clock.h)
TURNED_AWAY = "Network: kicked \u2014 You are banned from this server"


def join_as_guest(s, host, workdir, ready=None):
    """The guest's game, started in the guest's folder (its HOME and key), logged
    in as Guest and joining the host. Each time nobody is connected to the
    host: she is held still while the guest's game starts and logs in."""
    with host.held_still():
        guest = s.start_game("guest", workdir=workdir, own_display=True)
        gwin = guest.wait_window()
        guest.login(gwin, "Guest", "guest-secret")
    if ready is None:
        guest.join(gwin)
    else:
        guest.join(gwin, ready=ready)
    return guest, gwin


def case():
    mp.wait_port_free("the host")
    with Session() as s:
        host = s.start_game("host", own_display=True)
        hwin = host.wait_window()
        guest = None
        probe = None
        probe_out = tempfile.NamedTemporaryFile(mode="w+", prefix="dm_admin_probe_", suffix=".txt", delete=False)
        try:
            host.login(hwin, "Host", "host-secret")
            mp.host(host, hwin, "the host")

            guest_dir, _ = s.new_workdir("guest")
            guest, gwin = join_as_guest(s, host, guest_dir)
            wait_until(lambda: CONNECTED in guest.stdout(), 60, what="the guest's connected line")
            wait_until(lambda: "Permissions: Guest connected as PLAYER" in host.stdout(), 60,
                       what="the host's line for the guest")

            # 1. The ban disconnects the guest and is saved.
            say(host, hwin, "ban Guest", "Banned Guest | Kicked Guest: You have been banned")
            wait_until(lambda: BANNED_KICK in guest.stdout(), 30, what="the guest's kick line")
            wait_until(lambda: "Permissions: Guest disconnected" in host.stdout(), 30,
                       what="the guest's leave on the host")
            say(host, hwin, "list", "  No players connected")
            check((mp.roles(host) or {}).get("Guest") == "BANNED", "roles.json: %r" % mp.roles(host))
            guest.screenshot("guest_banned")
            guest.close_and_check_exit(gwin, 90)

            # 2. Back again: turned away.
            guest, gwin = join_as_guest(s, host, guest_dir, ready=lambda im: True)
            wait_until(lambda: TURNED_AWAY in guest.stdout(), 60, what="the banned guest turned away")
            guest.close_and_check_exit(gwin, 90)

            # 3. Unbanned, the join works.
            say(host, hwin, "unban Guest", "Unbanned Guest")
            check((mp.roles(host) or {}).get("Guest") == "PLAYER", "roles.json after unban: %r" % mp.roles(host))
            joins = host.stdout().count("Permissions: Guest connected as PLAYER")
            guest, gwin = join_as_guest(s, host, guest_dir)
            wait_until(lambda: CONNECTED in guest.stdout(), 60, what="the unbanned guest's connected line")
            wait_until(lambda: host.stdout().count("Permissions: Guest connected as PLAYER") > joins, 60,
                       what="the host's line for the returning guest")

            # A third player that prints what the host passes on.
            probe = subprocess.Popen([PROBE_EXE, "25565", "Third", "240"], stdout=probe_out,
                                     stderr=subprocess.STDOUT, text=True)

            def probe_text():
                with open(probe_out.name, encoding="utf-8", errors="replace") as f:
                    return f.read()
            wait_until(lambda: "Permissions: Third connected as PLAYER" in host.stdout(), 60,
                       what="the third player on the host")
            guest_id = int(wait_until(lambda: re.search(r"join id=(\d+) name=Guest", probe_text()), 60,
                                      what="the guest announced to the third player").group(1))

            # 4. The teleport arrives.
            guest.wait_view_settled(timeout=240, share=0.06, what="the guest's view settled")
            before = guest.screenshot("guest_before_tp")
            # Timed from the Return that runs the line.
            sent = []

            def tp_answered():
                sent.append(time.monotonic())
                host.wait_screen(last_lines_are("> /tp Guest 10 80 10", "Teleported Guest to 10.0,80.0,10.0"),
                                 timeout=60, what="the answer to tp")
            host.console(hwin, "tp Guest 10 80 10", tp_answered)
            told = sent[0]

            def near_target():
                # The probe stamps each report with the same monotonic clock;
                # only reports sent after the line's Return count.
                for m in re.finditer(r"state id=(\d+) pos=(\S+),(\S+),(\S+) clock=(\S+)", probe_text()):
                    if int(m.group(1)) != guest_id:
                        continue
                    x, y, z, clock = (float(v) for v in m.groups()[1:])
                    if clock > told and abs(x - 10) < 1.0 and abs(z - 10) < 1.0 and abs(y - 80) < 3.0:
                        return clock
                return None
            # Within a second of game time (frames, as the game counts them:
            # at most 0.1 s each) of both games: on a loaded machine a frame
            # may take longer than the second itself, and the report needs a
            # frame of each (the guest's that moves and reports, the host's
            # that reads and passes it on). Only when both have run a second
            # without it is it late.
            games = [guest, host]
            last = [g.screenshot() for g in games]
            shot_at = [time.monotonic()] * 2
            passed, deadline = [0.0, 0.0], time.monotonic() + 180
            seen = near_target()
            while seen is None:
                check(min(passed) < 1.0, "no report near (10, 80, 10) within 1 s of game time")
                check(time.monotonic() < deadline, "the games' frames stopped")
                for i, g in enumerate(games):
                    im, now = g.screenshot(), time.monotonic()
                    if not same_picture(last[i], im):
                        passed[i] += min(now - shot_at[i], MAX_FRAME_STEP)
                        last[i], shot_at[i] = im, now
                seen = near_target()
            print("the guest's report near the target %.2f s after the line ran (game time: guest %.2f s, "
                  "host %.2f s)" % (seen - told, passed[0], passed[1]), flush=True)
            guest.wait_screen(lambda im: changed(before, im, (320, 180, 960, 540)) > 0.2, timeout=30,
                              what="the guest's picture changed by the teleport")
            guest.screenshot("guest_after_tp")

            # 5. A moderator's kick from the guest's own console.
            host.console(hwin, "promote Guest moderator",
                         lambda: wait_until(lambda: (mp.roles(host) or {}).get("Guest") == "MODERATOR", 30,
                                            what="Guest a MODERATOR in roles.json"))
            say(guest, gwin, "role Guest", "Guest is: MODERATOR")
            say(guest, gwin, "kick Third", "Kicked Third")
            wait_until(lambda: "kick Kicked by admin" in probe_text(), 30, what="the third player's kick")
            wait_until(lambda: "disconnected" in probe_text(), 30, what="the third player disconnected")
            wait_until(lambda: "Permissions: Third disconnected" in host.stdout(), 30,
                       what="the third player's leave on the host")
        finally:
            if probe is not None:
                probe.kill()
                probe.wait()
            probe_out.close()
            for g in (host, guest):
                if g is not None:
                    g._xdotool("keyup", "Escape")
        guest.close_and_check_exit(gwin, 90)
        host.close_and_check_exit(hwin, 90)
        check(not host.stderr_troubles(), "the host's standard error:\n" + host.stderr())
        os.unlink(probe_out.name)


run_case(case)
