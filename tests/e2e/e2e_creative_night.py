"""Creative mode takes no damage: in a new world the player switches to
creative with Tab, makes it night with the console's "time night" (which
brings the night horde to the spawn rotunda) and stays there for two
minutes of game time. The health the save's player file holds afterwards is
the full health it held before, and standard error tells of nothing gone
wrong."""

from dmharness import OVERLAY_LOOK_STEP, Session, check, run_case
from console_screen import console_shown, last_lines_are


def saved_health(path):
    with open(path + ".player") as f:
        lines = f.read().split("\n")
    return float(lines[0]), float(lines[1])


def case():
    with Session() as s:
        game = s.start_game("creative_night")
        win = game.wait_window()
        game.new_world(win, what="the world at the rotunda")
        game.key(win, "Tab")  # survival -> creative

        # The console by hand: at night its dark panel cannot be told from
        # the sky, so the answer is read while it is still day behind it.
        game.key(win, "slash")
        game.wait_screen(console_shown, timeout=30, what="the console", step=OVERLAY_LOOK_STEP)
        game.type(win, "time night")
        game.key(win, "Return")
        game.wait_screen(last_lines_are("> /time night", "Time set to 0.750"), timeout=30,
                         what="the answer to time night", step=OVERLAY_LOOK_STEP)
        game.key(win, "Escape")

        hp, max_hp = saved_health(game.save_from_pause_menu(win))
        print("night, creative: health %.2f of %.2f" % (hp, max_hp))
        check(hp == max_hp, "health %.2f of %.2f before the night" % (hp, max_hp))

        game.wait_game_time(120.0, timeout=900)
        game.screenshot("night_over")
        after, _ = saved_health(game.save_from_pause_menu(win))
        print("two minutes later: health %.2f" % after)
        check(after == hp, "in creative mode health went from %.2f to %.2f in two minutes of night" % (hp, after))
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
