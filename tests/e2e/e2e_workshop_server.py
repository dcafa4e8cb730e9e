"""The workshop screen against a stand-in workshop server on a loopback port
(tests/ui/workshop/workshop_test_server.py), its address given through
DUNMARROW_WORKSHOP_SERVER: after a login the feed tab shows the server's one
post and the mods tab its two mods; DOWNLOAD on "Test Mod" shows
DOWNLOADING... and then INSTALLED, and the next start holds the mod for the
player's consent (e2e_mod_consent.py follows a waiting package through LOAD)
instead of loading it unasked. Quitting
while the server stalls the feed and a download ends with status 0 within a
few seconds. With the server stopped the arena shows the four sample posts
and mods, and DOWNLOAD on a sample mod turns FAILED at once."""
import json
import os
import subprocess
import sys
import time

from dmharness import Session, arena_box, arena_page_shown, check, run_case, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "ui", "workshop", "workshop_test_server.py")

# Faces of a mod's button, by state.
DOWNLOAD = (0.12, 0.20, 0.35)
DOWNLOAD_HOVERED = (0.156, 0.26, 0.455)
DOWNLOADING = (0.35, 0.28, 0.10)
INSTALLED = (0.12, 0.35, 0.12)
FAILED = (0.35, 0.10, 0.10)
FEED_CARD = (0.12, 0.10, 0.20)
MOD_CARD = (0.10, 0.08, 0.18)


def near(p, colour, tol=6):
    return all(abs(p[i] - round(colour[i] * 255)) <= tol for i in range(3))


class Layout:
    """The arena's rows for a w x h window, in pixels from the top-left."""

    def __init__(self, w, h):
        ox, oy, pw, ph = arena_box(w, h)
        self.w, self.h, self.ox, self.oy, self.pw, self.ph = w, h, ox, oy, pw, ph
        self.top, self.right = oy + ph, ox + pw
        self.ctop = self.top - 70

    def feed_card(self, i):
        y = self.ctop - 30 - 44 * i
        return int(self.right - 40), int(self.h - (y - 9))

    def mod_card(self, i):
        y = self.ctop - 30 - 38 * i
        return int(self.ox + 30), int(self.h - (y - 20))

    def button_face(self, i):
        y = self.ctop - 30 - 38 * i
        bx = self.right - 20 - 154
        return int(bx + 5), int(self.h - (y - 16))

    def button_middle(self, i):
        y = self.ctop - 30 - 38 * i
        bx = self.right - 20 - 154
        return int(bx + 70), int(self.h - (y - 6))

    def mods_tab(self):
        return int(self.ox + 168 + 70), int(self.h - (self.top - 47))


def rows(im, at, colour, most=6):
    n = 0
    while n < most and near(im.pixel(*at(n)), colour):
        n += 1
    return n


class Server:
    def __init__(self, root, config):
        self.dir = os.path.join(root, "workshop_server")
        os.makedirs(self.dir, exist_ok=True)
        self.write(config)
        self.proc = subprocess.Popen([sys.executable, SERVER, self.dir], stdout=subprocess.PIPE)
        self.port = int(self.proc.stdout.readline())

    def write(self, config):
        with open(os.path.join(self.dir, "config.json"), "w") as f:
            json.dump(config, f)

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def log_in(game, win, name):
    game._to_login_page(win)
    game.type(win, name)
    game.key(win, "Tab")
    game.type(win, "pw")
    game.key(win, "Return")
    return game.wait_screen(arena_page_shown, what="the arena page")


def case():
    lib = os.environ.get("DM_E2E_RECORDING_MOD")
    check(lib and os.path.exists(lib), "DM_E2E_RECORDING_MOD names no library: %r" % lib)
    with Session() as s:
        config = {"mod_so": lib, "archive_delay": 2,
                  "feed": json.dumps({"posts": [{"username": "ann", "content": "hello from the server",
                                                 "created_at": "2025-01-02 03:04:05"}]})}
        server = Server(s.root, config)
        base = "http://127.0.0.1:%d" % server.port
        config["mods"] = json.dumps({"mods": [
            {"title": "Test Mod", "version": "1.0", "username": "ann", "download_url": base + "/archive/good.zip"},
            {"title": "Stall Mod", "version": "1.0", "username": "ann", "download_url": base + "/archive/stall.zip"}]})
        server.write(config)
        env = {"DUNMARROW_WORKSHOP_SERVER": "127.0.0.1:%d" % server.port}
        try:
            game = s.start_game("server", extra_env=env)
            win = game.wait_window()
            _, _, w, h = game.geometry(win)
            at = Layout(w, h)
            log_in(game, win, "Ann")
            game.wait_screen(lambda im: rows(im, at.feed_card, FEED_CARD) == 1, timeout=20,
                             what="the server's one post on the feed tab").save(
                os.path.join(s.artifacts, "feed.ppm"))
            game.click(win, *at.mods_tab())
            game.wait_screen(lambda im: rows(im, at.mod_card, MOD_CARD) == 2, timeout=20,
                             what="the server's two mods on the mods tab")
            game.click(win, *at.button_middle(0))
            game.wait_screen(lambda im: near(im.pixel(*at.button_face(0)), DOWNLOADING), timeout=20,
                             what="DOWNLOADING... on Test Mod")
            game.wait_screen(lambda im: near(im.pixel(*at.button_face(0)), INSTALLED), timeout=40,
                             what="INSTALLED on Test Mod").save(os.path.join(s.artifacts, "installed.ppm"))
            game.close_and_check_exit(win, 30)
            installed = os.path.join(game.home, ".config", "Brackenhold", "mods", "good", "linux", "testmod.so")
            check(os.path.exists(installed), "no %s" % installed)

            # The next start holds it for the player's consent, which the
            # title screens ask for; this time the feed stalls, and so does
            # the second mod's download, when the window closes.
            config["feed_stall"] = True
            server.write(config)
            again = s.start_game(workdir=game.workdir, extra_env=env)
            win = again.wait_window()
            wait_until(lambda: "[ModLoader] Waiting for the player's consent: good (" in again.stderr(), 30,
                       what="the installed mod waiting for consent on standard error")
            check("[ModLoader] Loaded: testmod" not in again.stderr(),
                  "the downloaded mod loaded unasked:\n" + again.stderr())
            log_in(again, win, "Ann")
            again.click(win, *at.mods_tab())
            again.wait_screen(lambda im: near(im.pixel(*at.button_face(0)), INSTALLED), timeout=20,
                              what="Test Mod listed as INSTALLED")
            again.click(win, *at.button_middle(1))
            again.wait_screen(lambda im: near(im.pixel(*at.button_face(1)), DOWNLOADING), timeout=20,
                              what="DOWNLOADING... on Stall Mod")
            started = time.monotonic()
            again.close_and_check_exit(win, 15)
            check(time.monotonic() - started < 10, "quitting took %.1f s" % (time.monotonic() - started))
        finally:
            server.stop()

        # No server: the samples within ten seconds; a sample mod fails at once.
        alone = s.start_game("alone", extra_env=env)
        win = alone.wait_window()
        log_in(alone, win, "Ann")
        alone.wait_screen(lambda im: rows(im, at.feed_card, FEED_CARD) == 4, timeout=10,
                          what="the four sample posts")
        alone.click(win, *at.mods_tab())
        alone.wait_screen(lambda im: rows(im, at.mod_card, MOD_CARD) == 4, timeout=10, what="the four sample mods")
        alone.click(win, *at.button_middle(0))
        alone.wait_screen(lambda im: near(im.pixel(*at.button_face(0)), FAILED), timeout=5,
                          what="FAILED on a sample mod")
        alone.close_and_check_exit(win, 15)


run_case(case)
