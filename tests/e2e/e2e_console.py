"""A new player opens the console with "/", types "give stone 5" and Enter:
Stone shows in the first hotbar slot and the console answers. "save" writes
the world and the player file (which holds the 5 Stone) and answers "Saved
to ..."; with the saves folder made read-only the same command answers that
the save failed, and the game goes on."""
import glob
import os
import shutil
import stat

from dmharness import Session, check, run_case
from console_screen import console_shown, last_lines_are
from palette import W, changed, hotbar_in_player_file, top

B_STONE = 1

HOTBAR_LEFT = (W - 482) / 2.0


def hotbar_slot(i, inset=6):
    x = int(HOTBAR_LEFT + 54 * i)
    return (x + inset, top(62) + inset, x + 50 - inset, top(12) - inset)


def exe_for_case(s):
    """The game as run here. A superuser writes into read-only folders, so
    the game then runs without that override, as a player's game would."""
    exe = s.exe
    if os.geteuid() != 0:
        return exe
    setpriv = shutil.which("setpriv")
    check(setpriv is not None, "setpriv is needed to run this case as the superuser")
    wrapper = os.path.join(s.root, "dunmarrow_user.sh")
    with open(wrapper, "w") as f:
        f.write('#!/bin/sh\nexec %s --bounding-set -dac_override,-dac_read_search,-fowner -- "%s" "$@"\n'
                % (setpriv, exe))
    os.chmod(wrapper, 0o755)
    return wrapper


def case():
    with Session() as s:
        s.exe = exe_for_case(s)
        game = s.start_game("console")
        win = game.wait_window()
        saves_dir = game.path("saves")
        try:
            empty = game.new_world(win, name="Console")

            game.key(win, "slash")
            game.wait_screen(console_shown, timeout=20, what="the console")
            game.type(win, "give stone 5")
            game.key(win, "Return")
            given = game.wait_screen(lambda im: changed(empty, im, hotbar_slot(0)) > 0.3, timeout=20,
                                     what="Stone in the first hotbar slot")
            given.save(os.path.join(s.artifacts, "given.ppm"))
            check(max(changed(empty, given, hotbar_slot(i)) for i in range(1, 9)) < 0.05,
                  "another hotbar slot changed")
            game.wait_screen(last_lines_are("> /give stone 5", "Given 5 x Stone"), timeout=20,
                             what="the console's answer to give")

            game.type(win, "save")
            game.key(win, "Return")
            wait_for = lambda: glob.glob(os.path.join(saves_dir, "*.vxl"))
            game.wait_screen(lambda im: len(wait_for()) == 1, timeout=30, what="the world file")
            path = wait_for()[0]
            shown = os.path.relpath(path, game.workdir)
            game.wait_screen(last_lines_are("> save", "Saved to " + shown), timeout=30,
                             what="the console's answer to save")
            with open(path, "rb") as f:
                check(f.read(4) == b"VXLW", "the world file does not start with VXLW")
            rows = hotbar_in_player_file(path + ".player")
            check(os.path.basename(path) == "Console.vxl", "the world file: %s" % path)
            check(rows[0] == (B_STONE, 0, 5), "first hotbar slot in the player file: %r" % (rows[0],))

            # A save that cannot be written says so and keeps the old files.
            before = os.path.getmtime(path)
            os.chmod(saves_dir, stat.S_IRUSR | stat.S_IXUSR | stat.S_IRGRP | stat.S_IXGRP)
            game.type(win, "save")
            game.key(win, "Return")
            # The failure notices cover the line until they fade, which on a
            # slow software renderer takes many frames.
            failed = game.wait_screen(last_lines_are("> save", "Save failed: could not write " + shown),
                                      timeout=150, what="the console's answer to a failed save")
            failed.save(os.path.join(s.artifacts, "failed.ppm"))
            check("Save failed" in game.stderr(), "standard error: %r" % game.stderr())
            check(os.path.getmtime(path) == before, "the world file changed in a read-only folder")
            check(game.running(), "the game stopped after a failed save")
        finally:
            if os.path.isdir(saves_dir):
                os.chmod(saves_dir, 0o755)
            game._xdotool("keyup", "--window", win, "slash", "Return")
        game.key(win, "Escape")
        game.close_and_check_exit(win, 90)


run_case(case)
