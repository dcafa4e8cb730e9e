"""A player with a companion Wolf, "My Wolf", faces a wild Sheep three blocks
ahead in a closed lane. E on the Sheep and BATTLE at its row open the battle
screen (its panel's colours where the game puts it); TACKLE is clicked until
the result banner shows, then CLOSE. After quitting, the NPC file still
holds "My Wolf" with the battle's result written back: a fainted Wolf comes
back with 1 hp, a winning one with its new experience."""
import os

from npc_menu import MenuPlaces, face_npc
from dmharness import Session, check, make_save, near, npc_reader_lines, run_case, show_save, wait_until

SHEEP, WOLF = 1, 2
SHEEP_ROWS = 5  # TALK FEED ATTACK CAPTURE TO DISK BATTLE


class Places(MenuPlaces):
    """The context menu of a wild animal and the battle screen, in screen
    pixels (y from the top of the screen)."""

    def menu(self):
        hp = 32 * (SHEEP_ROWS + 1) + 8
        x0, y0 = (self.w - 200) // 2, (self.h - hp) / 2
        return x0, y0, y0 + hp

    # The battle panel: 780 x 520, centred.
    def panel(self):
        return (self.w - 780) / 2, (self.h - 520) / 2

    def battle(self, x, y):
        bx, by = self.panel()
        return self.at(bx + x, by + y)

    # One power: TACKLE, RUN, BAG centred at a pitch of 118.
    def tackle(self):
        return self.battle((780 - 118 * 3) / 2 + 56, 64)

    def close(self):
        return self.battle(390, 231)


def menu_up(p):
    x0, _, top = p.menu()

    def pred(im):
        return near(im.pixel(*p.at(x0 + 150, top - 12)), (31, 20, 46), 12)
    return pred


def battle_shown(p):
    """The title bar, the foe box's red border and the player box's green one."""
    def pred(im):
        title = im.pixel(*p.battle(100, 500))
        foe = im.pixel(*p.battle(25, 300))
        mine = im.pixel(*p.battle(527, 300))
        return near(title, (26, 18, 71), 10) and near(foe, (230, 51, 51), 14) and near(mine, (51, 230, 64), 14)
    return pred


def banner_shown(p):
    """CLOSE's button, unlit (the pointer rests on TACKLE)."""
    def pred(im):
        return near(im.pixel(*p.battle(430, 220)), (38, 26, 56), 8)
    return pred


def victory(im, p):
    """Green banner text (VICTORY!) rather than red (fainted)."""
    green = red = 0
    for y in range(254, 266):
        for x in range(290, 480, 2):
            r, g, b = im.pixel(*p.battle(x, y))
            if g > 200 and r < 120:
                green += 1
            if r > 200 and g < 120:
                red += 1
    return green > red


def npc_lines(path):
    npcs = []
    for line in npc_reader_lines(path):
        f = line.split(" ")
        npcs.append({"kind": int(f[1]), "title": " ".join(f[37:])})
    return npcs


def shown_npcs(path):
    rows = [r.split() for r in show_save(path) if r]
    return [{"kind": int(r[1]), "hp": float(r[2]), "xp": int(r[7]), "level": int(r[8])}
            for r in rows if r[0] == "npc"]


def case():
    with Session() as s:
        work, path = make_save(s, "companion", "--companion")
        before = shown_npcs(path)
        check(sorted(n["kind"] for n in before) == [SHEEP, WOLF], "the prepared NPC file: %r" % before)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        face_npc(game, win, down=150)  # the Sheep's back
        ox, oy, w, h = game.geometry(win)
        p = Places(ox, oy, w, h)

        game.key(win, "e")
        game.wait_screen(menu_up(p), timeout=30, what="the Sheep's context menu")
        game.screenshot("sheep_menu")
        bx, by = p.menu_row_centre(SHEEP_ROWS)
        game.click(win, bx - ox, by - oy)
        game.wait_screen(battle_shown(p), timeout=30, what="the battle screen")
        game.screenshot("battle_open")

        tx, ty = p.tackle()

        def turn():
            # Presses while a turn plays out do nothing; the next one after
            # it chooses the next move.
            im = game.screenshot()
            if banner_shown(p)(im):
                return im
            check(game.running(), "the game exited:\n" + game.stderr())
            game.click(win, tx - ox, ty - oy)
            return None
        banner = wait_until(turn, 180, step=0.3, what="the result banner")
        banner.save(os.path.join(s.artifacts, "battle_over.ppm"))
        won = victory(banner, p)

        cx, cy = p.close()
        game.click(win, cx - ox, cy - oy)
        game.wait_screen(lambda im: not battle_shown(p)(im), timeout=30, what="the battle screen closed")
        game.screenshot("battle_closed")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())

        titles = [n["title"] for n in npc_lines(path) if n["kind"] == WOLF]
        check(titles == ["My Wolf"], "the Wolves' titles in the NPC file: %r" % titles)
        wolves = [n for n in shown_npcs(path) if n["kind"] == WOLF]
        check(len(wolves) == 1, "the Wolves in the NPC file: %r" % wolves)
        wolf = wolves[0]
        check(wolf["hp"] >= 1.0, "the Wolf's hp after the battle: %r" % wolf)
        if won:
            check(wolf["xp"] > 0 or wolf["level"] > 1, "a victory wrote back no experience: %r" % wolf)
        else:
            check(wolf["hp"] == 1.0, "a fainted Wolf comes back with 1 hp: %r" % wolf)


run_case(case)
