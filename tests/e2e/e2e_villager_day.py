"""Villagers keep their day in the running game: a saved flat world holds two
level-25 villagers beside the player with no coins. The player saves from
the console now and then; the saved NPC file soon shows each villager paid
(7 coins every 5 s of game time at level 25) and moved from where it stood.
A slow software renderer runs few frames a second, so the case waits on the
saved files, not on the clock."""
import time

from console_screen import console_shown, save_npcs
from dmharness import Session, check, hotbar_shown, make_save, run_case, show_save

HUMAN = 0


def villagers(path):
    """The two prepared villagers: the world's other humans (the story's
    quest givers, newcomers) are of low level."""
    rows = [r.split() for r in show_save(path) if r.startswith("npc ")]
    return [dict(level=int(r[3]), coins=int(r[4]), x=float(r[5]), z=float(r[6])) for r in rows
            if int(r[1]) == HUMAN and int(r[3]) >= 25]


def case():
    with Session() as s:
        work, path = make_save(s, "village", "--villagers")
        before = villagers(path)
        check(len(before) == 2 and all(v["coins"] == 0 and v["level"] == 25 for v in before),
              "the prepared villagers: %r" % before)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        game.key(win, "slash")
        game.wait_screen(console_shown, timeout=20, what="the console")

        def paid_and_moved():
            # Frames drawn between saves: the villagers' day goes on.
            game.wait_frames(10)
            save_npcs(game, win, path)
            now = villagers(path)
            return len(now) == 2 and all(
                a["coins"] >= 7 and abs(a["x"] - b["x"]) + abs(a["z"] - b["z"]) > 0.1 for b, a in zip(before, now))

        deadline = time.time() + 200
        done = False
        while not done and time.time() < deadline:
            done = paid_and_moved()
        game.screenshot("villagers")
        after = villagers(path)
        check(done, "the villagers as last saved: %r (before %r)" % (after, before))
        for a in after:
            check(a["coins"] % 7 == 0, "a villager's coins are not a number of 7-coin wages: %r" % a)
        game._xdotool("keyup", "--window", win, "slash", "Return")
        game.key(win, "Escape")
        game.close_and_check_exit(win, 90)


run_case(case)
