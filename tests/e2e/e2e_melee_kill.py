"""A saved player stands facing a Goblin three blocks ahead. Left clicks at
the cross-hair strike it until it dies: after quitting, the saved bag holds
the coins it dropped, the NPC file no longer holds it, and standard error
tells of nothing gone wrong."""
from npc_menu import face_npc, strike
from dmharness import Session, check, make_save, run_case, show_save

COIN = 93
GOBLIN = 8


def show(path):
    return [r.split() for r in show_save(path) if r]


def coins(rows):
    return sum(int(r[3]) for r in rows if r[0] == "bag" and int(r[2]) == COIN)


def goblins(rows):
    return [r for r in rows if r[0] == "npc" and int(r[1]) == GOBLIN]


def case():
    with Session() as s:
        work, path = make_save(s, "goblin", "--goblin")
        before = show(path)
        check(len(goblins(before)) == 1, "the prepared NPC file: %r" % before)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        face_npc(game, win).save(s.artifacts + "/facing_goblin.ppm")  # the Goblin's chest
        # The cursor is captured for mouse look: clicks where it stands, no move.
        strike(game).save(s.artifacts + "/after_clicks.ppm")

        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())
        after = show(path)
        check(coins(after) > coins(before), "coins before %d, after %d: %r" % (coins(before), coins(after), after))
        check(not goblins(after), "the Goblin is still in the NPC file: %r" % after)


run_case(case)
