"""A player starts the game from a folder of their own that holds no assets/
(the harness usually links one in): it finds its atlases beside the
executable, so the flat world's grass is drawn green, not black, and nothing
on standard error says an atlas is missing. The world is saved into saves/
of that folder, and game.log there holds one line for the world entered
(the flat world is the construct world) and one for the save on quitting,
and no trace lines."""
import glob
import os

from dmharness import Session, check, grass_below, run_case


def case():
    with Session() as s:
        base = os.path.join(s.root, "elsewhere")
        work, home = os.path.join(base, "work"), os.path.join(base, "home")
        os.makedirs(work)
        os.makedirs(home)
        game = s.start_game(workdir=work)
        win = game.wait_window()
        check(not os.path.exists(os.path.join(work, "assets")), "an assets folder in the working folder")
        shot = game.flat_world(win)
        game.screenshot("grass")
        check(grass_below(shot), "no green grass: the blocks are drawn without their atlas")
        game.close_and_check_exit(win)

        check("Failed to load" not in game.stderr(), "standard error:\n" + game.stderr())
        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(len(saves) == 1, "saves in the working folder: %r" % saves)
        rel = os.path.relpath(saves[0], work)
        with open(os.path.join(work, "game.log")) as f:
            lines = f.read().splitlines()
        entered = [l for l in lines if l.startswith(("World created: ", "World loaded: ", "Construct mode: "))]
        saved = [l for l in lines if l == "World saved: " + rel]
        check(entered == ["Construct mode: " + rel], "game.log's world lines: %r" % lines)
        check(len(saved) >= 1, "no save line in game.log: %r" % lines)
        traces = [l for l in lines if l.startswith(("Entering ", "Exiting ", "makeNpcName"))]
        check(not traces, "trace lines in game.log: %r" % traces[:5])


if __name__ == "__main__":
    run_case(case)
