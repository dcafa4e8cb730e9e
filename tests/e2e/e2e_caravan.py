"""A merchant caravan comes to a new player's world: half a minute of caravan
time into play (the caravans' clocks run five times as fast,
DM_CARAVAN_CLOCK_SCALE) a travelling merchant with two guards sets out near
the player, and the world's NPC file keeps them when the game is closed: the
merchant and both guards persistent, the merchant selling the first caravan
set (four blocks and six items, 99 of each) and nothing else. Heights are not
looked at: the caravan may stand where the ground has not been made yet."""

from dmharness import Session, check, npc_reader_lines, run_case, wait_until

HUMAN = 0
SCALE = 5
# The first caravan set: (block, item, count, price) for slots 0..9: Torch,
# Chest, Crafting Table, Bed; IRON SWORD, GOLD SWORD, HEALTH POTION, MANA
# POTION, ARROW, ENCHANT SCROLL. The other 17 slots are empty.
FIRST_SET = [(210, 0, 99, 5), (185, 0, 99, 15), (197, 0, 99, 20), (214, 0, 99, 30),
             (0, 2, 99, 35), (0, 3, 99, 60), (0, 80, 99, 25), (0, 81, 99, 25), (0, 26, 99, 5),
             (0, 84, 99, 120)] + [(0, 0, 0, 0)] * 17


def npc_lines(path):
    """Every NPC of the world's NPC file: kind, persistent flag, shop rows, title."""
    npcs = []
    for line in npc_reader_lines(path):
        f = line.split(" ", 37)  # 10 columns, 27 shop rows, the title
        check(len(f) >= 37, "a short line from the NPC reader: %r" % line)
        shop = [tuple(int(v) for v in row.split(":")) for row in f[10:37]]
        npcs.append({"kind": int(f[1]), "persistent": f[2] == "1", "shop": shop,
                     "title": f[37] if len(f) > 37 else ""})
    return npcs


def titled(npcs, title):
    return [n for n in npcs if n["title"] == title]


def case():
    with Session() as s:
        game = s.start_game(extra_env={"DM_CARAVAN_CLOCK_SCALE": str(SCALE)})
        win = game.wait_window()
        game.new_world(win)
        # The first caravan sets out 30 s of caravan time into play; its
        # stock changes 300 s later, long after the game is closed here.
        game.wait_game_time(30.0 / SCALE + 0.5, timeout=120)

        def caravan_saved():
            check(game.running(), "the game exited during play:\n" + game.stderr())
            return titled(npc_lines(game.save_by_console(win, sidecars=(".npcs",))), "Travelling Merchant")
        wait_until(caravan_saved, 120, step=0.0, what="a travelling merchant in a saved NPC file")
        game.close_and_check_exit(win, 120)

        npcs = npc_lines(game.the_save())
        merchants = titled(npcs, "Travelling Merchant")
        guards = titled(npcs, "Caravan Guard")
        check(len(merchants) == 1, "travelling merchants: %r" % merchants)
        check(len(guards) == 2, "caravan guards: %r" % guards)
        for n in merchants + guards:
            check(n["kind"] == HUMAN and n["persistent"], "a caravan member not kept as a persistent Human: %r" % n)
        got = merchants[0]["shop"]
        check(got == FIRST_SET, "the merchant's stock is not the first caravan set: %r" % got)


run_case(case)
