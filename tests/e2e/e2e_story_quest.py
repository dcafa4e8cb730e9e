"""A new player's flat world gets the story cast: the High Sage at the origin,
the guardians around him and the five quest givers at their stations. Quit,
the High Sage is held at the origin (he walks about the temple), the player
is put on the ground three blocks +z of him (the view starts along -z,
toward him) and the world is loaded: E, QUEST and ACCEPT on
the Sage's "The Sky Citadel", and its first step (go to the High Sage) is
complete at once, with its green notice. Quit again: the five givers are in
the NPC file at their stations, persistent. Loaded once more in front of the
Sage, his quest shows ACTIVE without ACCEPT: it is not offered again from
its first step."""
import os
import subprocess

from dmharness import Session, check, move_saved_player, near, run_case
from quest_panel_places import ACTIVE, Panels, accept_shown, open_quest_panel, status_has
from npc_menu import face_villager

GIVERS = {"Herbalist Mira": (28, 0), "Master Blacksmith Torund": (-28, 0), "Ranger Syla": (0, 28),
          "Captain Orex": (0, -28), "Arcanist Zev": (20, 20)}
SAGE = "The High Sage"
STEP_DONE = "Quest step complete: The Sky Citadel"
STEP_GREEN = (77, 255, 77)  # (0.3, 1.0, 0.3)


def read_npcs(save):
    """The saved NPCs: {title: (persistent, (x, y, z))}, the last of a title kept."""
    exe = os.environ.get("DM_E2E_NPCS_EXE")
    check(exe and os.access(exe, os.X_OK), "no NPC reader (DM_E2E_NPCS_EXE)")
    out = subprocess.run([exe, save], capture_output=True, text=True, timeout=60)
    check(out.returncode == 0, "the NPC file could not be read: " + out.stderr)
    npcs = {}
    for line in out.stdout.splitlines():
        f = line.split(" ")
        title = " ".join(f[10 + 27:]).strip()
        npcs.setdefault(title, []).append((f[2] == "1", tuple(float(v) for v in f[4:7])))
    return npcs


def ground_of(npcs):
    """The flat ground's height, where the High Sage stands."""
    return npcs[SAGE][0][1][1]


def check_givers(npcs, when):
    ground = ground_of(npcs)
    for title, (x, z) in GIVERS.items():
        found = npcs.get(title, [])
        check(len(found) == 1, "%s: %d NPCs titled %r" % (when, len(found), title))
        persistent, pos = found[0]
        check(persistent, "%s: %s is not kept" % (when, title))
        check(abs(pos[0] - x) < 0.75 and abs(pos[2] - z) < 0.75 and ground - 0.5 <= pos[1] <= ground + 0.5,
              "%s: %s stands at %r, its station is (%d, %d)" % (when, title, pos, x, z))
    guardians = [t for t in npcs if t.startswith("Guardian ")]
    check(len(guardians) == 10 and all(len(npcs[t]) == 1 for t in guardians),
          "%s: guardians %r" % (when, {t: len(npcs[t]) for t in guardians}))
    check(len(npcs.get(SAGE, [])) == 1, "%s: %d High Sages" % (when, len(npcs.get(SAGE, []))))


def in_front_of_the_sage(save, npcs):
    """The High Sage walks about the temple, and a loaded world's frames are
    slow here: he would be gone from the cross-hair before E. He is set back
    at his place at the origin to stay there, and the player three blocks +z
    of him, within reach of the quest's first step."""
    y = ground_of(npcs)
    out = subprocess.run([os.environ["DM_E2E_NPCS_EXE"], "--hold", save, SAGE, "0", str(y), "0"],
                         capture_output=True, text=True, timeout=60)
    check(out.returncode == 0, "the High Sage could not be held: " + out.stderr)
    move_saved_player(save, (0.0, y, 3.0))


def step_notice(p):
    """A notice box among the four newest as wide as STEP_DONE, striped green."""
    want = 8 * len(STEP_DONE) + 20

    def test(im):
        for i in range(4):
            bottom = 0.72 * p.h - 34 * i
            stripe = int(bottom + 25)
            left = (p.w - want) / 2
            xs = range(int(left + 4), int(left + want - 4), 3)
            green = sum(1 for x in xs if near(im.pixel(*p.at(x, stripe)), STEP_GREEN, 40))
            # The box ends where its width says: just outside it, no stripe.
            outside = near(im.pixel(*p.at(left - 4, stripe)), STEP_GREEN, 40)
            if green > 0.9 * len(xs) and not outside:
                return True
        return False
    return test


def quit_and_read(game, win, save):
    game.close_and_check_exit(win, 90)
    check(not game.stderr_troubles(), "standard error:\n" + game.stderr())
    return read_npcs(save)


def case():
    with Session() as s:
        game = s.start_game("story")
        work = game.workdir
        win = game.wait_window()
        game.flat_world(win)
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())
        save = game.the_save()
        check(save is not None, "the flat world was not saved")
        npcs = read_npcs(save)
        check_givers(npcs, "the new world")
        in_front_of_the_sage(save, npcs)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        p = Panels(*face_villager(game, win))
        open_quest_panel(game, win, p)
        game.wait_screen(lambda im: accept_shown(im, p), timeout=30, what="ACCEPT for the High Sage's quest")
        game.screenshot("sage_offers")
        x0, y0 = p.quest()
        ax, ay = p.at(x0 + 58, y0 + 24)
        game.click(win, ax - p.ox, ay - p.oy)
        game.wait_screen(step_notice(p), timeout=30, what="the notice of the first step done")
        game.screenshot("first_step_done")
        npcs = quit_and_read(game, win, save)
        check_givers(npcs, "after the quest was accepted")
        in_front_of_the_sage(save, npcs)

        # Loaded again: the quest stands at its second step, not offered anew.
        game = s.start_game(workdir=work)
        win = game.wait_window()
        p = Panels(*face_villager(game, win))
        open_quest_panel(game, win, p)
        game.wait_screen(lambda im: status_has(im, p, ACTIVE), timeout=30, what="the ACTIVE label after the load")
        shot = game.screenshot("sage_active_after_load")
        check(not accept_shown(shot, p), "the High Sage offers his quest again after the load")
        npcs = quit_and_read(game, win, save)
        check_givers(npcs, "after the second load")


run_case(case)
