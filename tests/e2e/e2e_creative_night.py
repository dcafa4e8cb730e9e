"""Creative mode takes no damage: in a new world, at night (the console's
"time night", which brings the night horde) the player switches to creative
with Tab and stays in the spawn rotunda for two minutes of game time. The
health the save's player file holds afterwards is the full health it held
before, and standard error tells of nothing gone wrong."""

from dmharness import Session, check, run_case


def saved_health(path):
    with open(path + ".player") as f:
        lines = f.read().split("\n")
    return float(lines[0]), float(lines[1])


def case():
    with Session() as s:
        game = s.start_game("creative_night")
        win = game.wait_window()
        game.new_world(win, what="the world at the rotunda")
        game.console(win, "time night")
        game.key(win, "Tab")  # survival -> creative
        hp, max_hp = saved_health(game.save_by_console(win))
        print("night, creative: health %.2f of %.2f" % (hp, max_hp))
        check(hp == max_hp, "health %.2f of %.2f before the night" % (hp, max_hp))

        game.wait_game_time(120.0, timeout=900)
        after, _ = saved_health(game.save_by_console(win))
        print("two minutes later: health %.2f" % after)
        check(after == hp, "in creative mode health went from %.2f to %.2f in two minutes of night" % (hp, after))
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
