"""A new player faces a villager who offers a quest (kept in its NPC record).
E and QUEST open the quest panel with ACCEPT (the panel's colours where its
rectangles are computed, the OFFERED label's colour); ACCEPT closes it; E and
QUEST again show the quest ACTIVE, with no ACCEPT button; Escape closes the
panel; saved, quit and loaded again, the quest is still ACTIVE."""
from npc_menu import face_npc, face_villager
from dmharness import Session, check, make_save, run_case
from quest_screen import ACTIVE, OFFERED, Panels, accept_shown, open_quest_panel, panel_shown, status_has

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
        # Saved looking at the villager: the view comes back on him.
        face_npc(game, win, down=0)
        ox, oy, w, h = game.geometry(win)
        p = Panels(ox, oy, w, h)
        open_quest_panel(game, win, p)
        game.wait_screen(lambda im: status_has(im, p, ACTIVE), timeout=30, what="the ACTIVE label after the load")
        shot = game.screenshot("quest_active_after_load")
        check(not accept_shown(shot, p), "ACCEPT is offered after the load for the accepted quest")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
