"""A new player faces a villager who offers a quest (kept in its NPC record).
E and QUEST open the quest panel with ACCEPT (the panel's colours where its
rectangles are computed, the OFFERED label's colour); ACCEPT closes it; E and
QUEST again show the quest ACTIVE, with no ACCEPT button; Escape closes the
panel; saved, quit and loaded again, the quest is still ACTIVE."""
from npc_menu import MenuPlaces, face_villager, menu_shown
from dmharness import Session, check, make_save, near, run_case

QUEST_ROW = 2  # row 1 is TALK

OFFERED = (230, 204, 26)   # (0.9, 0.8, 0.1)
ACTIVE = (51, 255, 102)    # (0.2, 1.0, 0.4)
TITLE_BAR = (20, 26, 51)   # (0.08, 0.10, 0.20), opaque
ACCEPT_BOX = (25, 89, 31)  # (0.1, 0.35, 0.12) at 0.95 over the dark frame


class Panels(MenuPlaces):
    """The menu's and the quest panel's places in screen pixels."""

    # The quest panel: 460 x 340, centred.
    def quest(self):
        return (self.w - 460) / 2, (self.h - 340) / 2


def status_has(im, p, colour):
    """Whether the status label's cells hold a glyph pixel of this colour."""
    x0, y0 = p.quest()
    for yy in range(int(y0 + 318), int(y0 + 327)):
        for xx in range(int(x0 + 340), int(x0 + 412)):
            if near(im.pixel(*p.at(xx, yy)), colour, 16):
                return True
    return False


def panel_shown(p):
    x0, y0 = p.quest()
    return lambda im: near(im.pixel(*p.at(x0 + 250, y0 + 335)), TITLE_BAR, 10)


def accept_shown(im, p):
    x0, y0 = p.quest()
    return near(im.pixel(*p.at(x0 + 100, y0 + 14)), ACCEPT_BOX, 14)


def open_quest_panel(game, win, p):
    game.key(win, "e")
    game.wait_screen(menu_shown(p), timeout=30, what="the NPC context menu")
    x, y = p.menu_row_centre(QUEST_ROW)
    game.click(win, x - p.ox, y - p.oy)
    game.wait_screen(panel_shown(p), timeout=30, what="the quest panel")


def case():
    with Session() as s:
        work, _ = make_save(s, "quest", "--quest-villager")
        game = s.start_game(workdir=work)
        win = game.wait_window()
        ox, oy, w, h = face_villager(game, win)
        p = Panels(ox, oy, w, h)

        open_quest_panel(game, win, p)
        game.wait_screen(lambda im: accept_shown(im, p) and status_has(im, p, OFFERED), timeout=30,
                         what="ACCEPT and the OFFERED label")
        shot = game.screenshot("quest_offered")
        check(not status_has(shot, p, ACTIVE), "the offered quest shows the ACTIVE colour")

        x0, y0 = p.quest()
        ax, ay = p.at(x0 + 58, y0 + 24)
        game.click(win, ax - ox, ay - oy)
        game.wait_screen(lambda im: not panel_shown(p)(im), timeout=30, what="the quest panel closed by ACCEPT")
        game.wait_frames(5)

        open_quest_panel(game, win, p)
        game.wait_screen(lambda im: status_has(im, p, ACTIVE), timeout=30, what="the ACTIVE label")
        shot = game.screenshot("quest_active")
        check(not accept_shown(shot, p), "ACCEPT is offered for an accepted quest")
        check(not status_has(shot, p, OFFERED), "the accepted quest still shows the OFFERED colour")
        game.key(win, "Escape")
        game.wait_screen(lambda im: not panel_shown(p)(im), timeout=30, what="the quest panel closed by Escape")
        game.save_by_console(win)
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())

        # The accepted quest is kept with the save: loaded again, the giver's
        # panel shows it ACTIVE, not offered anew.
        game = s.start_game(workdir=work)
        win = game.wait_window()
        ox, oy, w, h = face_villager(game, win)
        p = Panels(ox, oy, w, h)
        open_quest_panel(game, win, p)
        game.wait_screen(lambda im: status_has(im, p, ACTIVE), timeout=30, what="the ACTIVE label after the load")
        shot = game.screenshot("quest_active_after_load")
        check(not accept_shown(shot, p), "ACCEPT is offered after the load for the accepted quest")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
