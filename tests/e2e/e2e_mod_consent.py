"""A mod package the workshop installed (its folder holds the consent marker)
waits for the player's word: the game starts without loading it and, past
the workshop screen, shows the consent screen with the package's name in
gold. LOAD loads it there and then ("[ModLoader] Loaded: testmod v1.0" on
standard error), the title screen follows, and the mod runs with the game
(its log ends with onShutdown after quitting). The next start of the same
HOME loads it unasked and goes straight to the title screen."""
import os
import shutil

from dmharness import Session, check, run_case, title_screens_shown, wait_until

LOADED = "[ModLoader] Loaded: testmod v1.0\n"


def name_gold(p):
    """The package's name on the consent screen, (1, 0.85, 0.3)."""
    return p[0] > 230 and 190 < p[1] < 240 and 50 < p[2] < 110


def consent_shown(im):
    """The name "good" at scale 4, centred, its glyphs' tops 198 px down."""
    cx = im.width // 2
    return title_screens_shown(im) and im.share(name_gold, cx - 64, 198, cx + 64, 230, step=2) > 0.1


def title_shown(im):
    """"DUNMARROW!" in white at scale 5, 140 px down, and no gold name."""
    cx = im.width // 2
    white = im.share(lambda p: min(p) > 235, cx - 200, 140, cx + 200, 180, step=2)
    return title_screens_shown(im) and white > 0.1 and not consent_shown(im)


def case():
    lib = os.environ.get("DM_E2E_RECORDING_MOD")
    check(lib and os.path.exists(lib), "DM_E2E_RECORDING_MOD names no library: %r" % lib)
    with Session() as s:
        work, home = s.new_workdir("consent")
        package = os.path.join(home, ".config", "Brackenhold", "mods", "good")
        os.makedirs(os.path.join(package, "linux"))
        shutil.copy(lib, os.path.join(package, "linux", "testmod.so"))
        marker = os.path.join(package, ".awaiting-consent")
        with open(marker, "w") as f:
            f.write("Installed from the workshop: the game asks before loading it.\n")

        game = s.start_game(workdir=work)
        win = game.wait_window()
        wait_until(lambda: "[ModLoader] Waiting for the player's consent: good (%s)\n" % package in game.stderr(),
                   30, what="the package waiting for consent on standard error")
        game.pass_workshop(win)
        game.wait_screen(consent_shown, what="the consent screen with the package's name").save(
            os.path.join(s.artifacts, "consent.ppm"))
        check(LOADED not in game.stderr(), "the mod loaded before the player agreed:\n" + game.stderr())
        check(not os.path.exists(os.path.join(home, "testmod.log")), "the mod's code ran before the player agreed")

        _, _, w, h = game.geometry(win)
        game.click(win, w // 2 - 110, h - 225)  # LOAD
        wait_until(lambda: LOADED in game.stderr(), 30, what="the mod's Loaded line after LOAD")
        game.wait_screen(title_shown, what="the title screen after LOAD")
        check(not os.path.exists(marker), "the consent marker is still there after LOAD")
        game.close_and_check_exit(win, 60)
        with open(os.path.join(home, "testmod.log")) as f:
            lines = f.read().splitlines()
        check(lines and lines[-1] == "onShutdown", "the mod's log ends %r" % lines[-3:])

        again = s.start_game(workdir=work)
        win = again.wait_window()
        wait_until(lambda: LOADED in again.stderr(), 30, what="the mod's Loaded line at the next start")
        check("Waiting for the player's consent" not in again.stderr(), "asked again:\n" + again.stderr())
        again.pass_workshop(win)
        shot = again.wait_screen(title_screens_shown, what="the title screens at the next start")
        shot.save(os.path.join(s.artifacts, "next_start.ppm"))
        check(title_shown(shot), "the next start's first front-end screen is not the title screen")
        again.close_and_check_exit(win, 60)


run_case(case)
