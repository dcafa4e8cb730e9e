"""Guilds kept in saves/guilds.json come back when a new world is hosted: with
a guild file holding Oakshield, led by the local player "Player", and
Ironpact, "colony" lists both; "war declare Oakshield Ironpact" starts a war
that "war list" shows active, and "trade link Oakshield Ironpact" opens a
route. Quitting writes the file again with both guilds and their members in
the same order."""
import json
import os

from dmharness import Session, check, run_case
from console_screen import say

GUILDS = [
    {"id": "Oakshield", "name": "Oakshield", "leader": "Player", "level": 1, "xp": 0,
     "members": [{"name": "Player", "rank": 3, "npc": False}, {"name": "Wren", "rank": 0, "npc": True}]},
    {"id": "Ironpact", "name": "Ironpact", "leader": "Brann", "level": 2, "xp": 150,
     "members": [{"name": "Brann", "rank": 3, "npc": False}, {"name": "Ash", "rank": 0, "npc": True},
                 {"name": "Tove", "rank": 2, "npc": False}]},
]


def guild_file_text(guilds):
    """The file as the game writes it: one guild a line, no other blanks."""
    lines = ["  " + json.dumps(g, separators=(",", ":"), ensure_ascii=False) for g in guilds]
    return "[\n" + ",\n".join(lines) + "\n]\n"


def case():
    with Session() as s:
        work, _ = s.new_workdir("guilds")
        os.makedirs(os.path.join(work, "saves"))
        path = os.path.join(work, "saves", "guilds.json")
        written = guild_file_text(GUILDS)
        with open(path, "w") as f:
            f.write(written)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.host_new_world(win)
        game.wait_view_settled()

        say(game, win, "colony", "Oakshield: pop=5/10 wealth=100 food=50 influence=0",
            "Ironpact: pop=5/10 wealth=100 food=50 influence=0")
        say(game, win, "war declare Oakshield Ironpact", "War declared: Oakshield vs Ironpact")
        say(game, win, "war list", "Oakshield vs Ironpact  score=0  [ACTIVE]")
        say(game, win, "trade link Oakshield Ironpact", "Trade route established: Oakshield -> Ironpact")

        game.close_and_check_exit(win, 90)
        with open(path) as f:
            saved = f.read()
        check(json.loads(saved) == GUILDS, "the guild file after quitting: %r" % saved)
        check(saved == written, "the guild file changed its layout: %r" % saved)
        check("Guilds:" not in game.stderr(), "the guild file was refused: %s" % game.stderr()[-2000:])


run_case(case)
