"""A new player meets the main quest. A flat (construct) world gets the story
cast; quit, the saved player is set on the ground three blocks +z of the High
Sage (a new view looks along -z, at him). Loaded again: E, QUEST opens his
quest offered; ACCEPT, and its first step (go and speak with him) completes
at once with its notice. Saved and quit, the NPC file holds the five quest
givers at their stations; loaded again, the Sage's quest is still ACTIVE and
not offered anew."""
from dmharness import Session, check, move_saved_player, npc_reader_lines, run_case
from npc_menu import face_npc
from quest_screen import ACTIVE, OFFERED, Panels, accept_shown, open_quest_panel, status_has

SAGE = "The High Sage"
GIVERS = {"Herbalist Mira": (28, 0), "Master Blacksmith Torund": (-28, 0), "Ranger Syla": (0, 28),
          "Captain Orex": (0, -28), "Arcanist Zev": (20, 20)}
STEP_DONE = "Quest step complete: The Sky Citadel"


def npcs_by_title(path):
    """Title -> (x, y, z) of each NPC in the world's NPC file."""
    out = {}
    for line in npc_reader_lines(path):
        f = line.split(" ")
        # id kind persistent hasHome x y z hx hy hz, 27 shop cells, then the title
        out[" ".join(f[37:])] = tuple(float(v) for v in f[4:7])
    return out


def newest_notice_is(text, w, h, ox, oy):
    """The newest notice (26 high, its bottom at 0.72 of the height, 8 pixels
    a character plus 20 wide, centred) is as wide as `text` and striped green."""
    want = 8 * len(text) + 20
    stripe_row = int(round(h - (0.72 * h + 25)))
    fill_row = int(round(h - (0.72 * h + 20)))

    def dark(p):
        return max(p) < 80

    def test(im):
        mid = w // 2
        if not dark(im.pixel(ox + mid, oy + fill_row)):
            return False
        left, right = mid, mid
        while left > 0 and dark(im.pixel(ox + left - 1, oy + fill_row)):
            left -= 1
        while right < w - 1 and dark(im.pixel(ox + right + 1, oy + fill_row)):
            right += 1
        if abs(right - left + 1 - want) > 3:
            return False
        xs = range(left + 3, right - 2)
        green = sum(1 for x in xs if (lambda p: p[1] > 200 and p[0] < 120 and p[2] < 120)(
            im.pixel(ox + x, oy + stripe_row)))
        return green > 0.9 * len(xs)
    return test


def case():
    with Session() as s:
        game = s.start_game("mainquest")
        work = game.workdir
        win = game.wait_window()
        game.flat_world(win)
        path = game.save_by_console(win, sidecars=(".player", ".npcs"))
        game.close_and_check_exit(win, 90)

        cast = npcs_by_title(path)
        check(SAGE in cast, "no High Sage in the NPC file: %r" % sorted(cast))
        sx, sy, sz = cast[SAGE]
        move_saved_player(path, (sx, sy, sz + 3.0))

        game = s.start_game(workdir=work)
        win = game.wait_window()
        face_npc(game, win)
        p = Panels(*game.geometry(win))
        open_quest_panel(game, win, p)
        game.wait_screen(lambda im: accept_shown(im, p) and status_has(im, p, OFFERED), timeout=30,
                         what="the Sage's quest offered with ACCEPT")
        x0, y0 = p.quest()
        ax, ay = p.at(x0 + 58, y0 + 24)
        game.click(win, ax - p.ox, ay - p.oy)
        game.wait_screen(newest_notice_is(STEP_DONE, p.w, p.h, p.ox, p.oy), timeout=60,
                         what="the notice of the first step done")
        game.screenshot("first_step_done")
        game.save_by_console(win, sidecars=(".player", ".npcs"))
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())

        cast = npcs_by_title(path)
        for title, (x, z) in GIVERS.items():
            check(title in cast, "%s is missing after the reload: %r" % (title, sorted(cast)))
            gx, _, gz = cast[title]
            check(abs(gx - x) < 1.0 and abs(gz - z) < 1.0, "%s stands at %.2f, %.2f, not at its station %d, %d"
                  % (title, gx, gz, x, z))

        game = s.start_game(workdir=work)
        win = game.wait_window()
        # Saved looking at the Sage: the view comes back on him.
        face_npc(game, win, down=0)
        p = Panels(*game.geometry(win))
        open_quest_panel(game, win, p)
        game.wait_screen(lambda im: status_has(im, p, ACTIVE), timeout=30, what="the Sage's quest ACTIVE")
        check(not accept_shown(game.screenshot("sage_after_load"), p), "the Sage offers his quest anew")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
