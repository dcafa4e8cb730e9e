"""A host protects the spawn with a build group, as a new player would: in a
newly hosted world it marks a tall box around the spawn column with F6 and F7
(teleporting to its corners), makes the group "keep" and gives it the box. A
Stone placed inside is refused until the player joins the group, then placed.
Quitting writes saves/groups.dat and saves/regions.dat with the group, the
world's "W" line and the region; hosting the saved world again reads them
back, and once the player leaves the group the Stone is refused again."""
import os

from dmharness import Session, check, run_case, wait_until
from console_screen import say
from region_steps import corner
from palette import W, hotbar_in_player_file, top

B_STONE = 1
HOTBAR_LEFT = (W - 482) / 2.0


def first_slot(inset=6):
    x = int(HOTBAR_LEFT)
    return (x + inset, top(62) + inset, x + 50 - inset, top(12) - inset)


def look_down(game, pixels=300):
    """Turns the view down at the floor a step ahead (a world saved looking
    there comes back looking there: 0 pixels more)."""
    # The first motion after capture only records where the pointer is.
    game._xdotool("mousemove_relative", "--", "0", "1")
    if pixels:
        game._xdotool("mousemove_relative", "--", "0", str(pixels))
    return game.wait_frames(5)


def right_click(game):
    game._xdotool("click", "3")  # where the captured cursor stands: the middle of the view


def saved_first_slot(game, win):
    return hotbar_in_player_file(game.save_by_console(win) + ".player")[0]


def case():
    with Session() as s:
        game = s.start_game("host")
        win = game.wait_window()
        game.host_new_world(win)
        game.wait_view_settled()

        # A tall box around the spawn column (x and z from -4 to 4).
        say(game, win, "tp -4 140 -4", "Teleported to -4.0 / 140.0 / -4.0")
        a = corner(game, win, "F6", "A")
        say(game, win, "tp 4 100 4", "Teleported to 4.0 / 100.0 / 4.0")
        b = corner(game, win, "F7", "B")
        say(game, win, "tp 0 106 0", "Teleported to 0.0 / 106.0 / 0.0")
        game.wait_view_settled()
        lo = tuple(min(u, v) for u, v in zip(a, b))
        hi = tuple(max(u, v) for u, v in zip(a, b))
        check(lo[0] == -4 and hi[0] == 4 and lo[2] == -4 and hi[2] == 4 and lo[1] <= 105 and hi[1] >= 107,
              "the box %r - %r does not hold the spawn column" % (lo, hi))

        say(game, win, "perm create keep", "Created group 'keep'")
        say(game, win, "perm region set keep Keep",
            "Region 'Keep' [%d,%d,%d to %d,%d,%d] assigned to group 'keep'" % (lo + hi))

        # Not a member: the Stone stays in the hand.
        say(game, win, "give stone 1", "Given 1 x Stone")
        look_down(game)
        right_click(game)
        game.wait_frames(5)
        slot = saved_first_slot(game, win)
        check(slot == (B_STONE, 0, 1), "the refused Stone: first hotbar slot %r" % (slot,))

        # A member: the same click places it.
        say(game, win, "perm Player group add keep", "Added Player to group 'keep'")
        before = game.wait_frames(2)
        right_click(game)
        game.wait_screen(lambda im: game_slot_changed(before, im), timeout=30, what="the Stone placed from the hotbar")
        slot = saved_first_slot(game, win)
        check(slot[2] == 0, "the placed Stone: first hotbar slot %r" % (slot,))
        # Broken again, so that the floor is as it was for the next run.
        before = game.wait_frames(2)
        game._xdotool("click", "1")
        game.wait_screen(lambda im: game_slot_changed(before, im), timeout=30, what="the Stone back in the hotbar")
        say(game, win, "clear", "Hotbar cleared.")

        game.close_and_check_exit(win, 90)
        saves = game.path("saves")
        worlds = [n for n in os.listdir(saves) if n.endswith(".vxl")]
        check(len(worlds) == 1, "saves: %r" % worlds)
        with open(os.path.join(saves, "groups.dat")) as f:
            groups = f.read()
        with open(os.path.join(saves, "regions.dat")) as f:
            regions = f.read()
        check(groups == "G keep\nM keep Player\n", "groups.dat: %r" % groups)
        want = "W %s\nR keep %d %d %d %d %d %d Keep\n" % ((worlds[0],) + lo + hi)
        check(regions == want, "regions.dat: %r, wanted %r" % (regions, want))

        # The saved world hosted again: the files are read back.
        again = s.start_game(workdir=game.workdir)
        win = again.wait_window()
        again.host_world(win, 0)
        wait_until(lambda: "GroupPerms: loaded 1 groups, 1 regions" in again.stdout(), 30,
                   what="the groups loaded when hosting began")
        again.wait_view_settled()
        say(again, win, "perm Player group del keep", "Removed Player from group 'keep'")
        say(again, win, "give stone 1", "Given 1 x Stone")
        look_down(again, 0)
        right_click(again)
        again.wait_frames(5)
        slot = saved_first_slot(again, win)
        check(slot == (B_STONE, 0, 1), "refused after leaving the group: first hotbar slot %r" % (slot,))
        # The same click is a good one for a member: the refusal was the region's.
        say(again, win, "perm Player group add keep", "Added Player to group 'keep'")
        right_click(again)
        again.wait_frames(5)
        slot = saved_first_slot(again, win)
        check(slot[2] == 0, "placed as a member again: first hotbar slot %r" % (slot,))
        again.close_and_check_exit(win, 90)


def game_slot_changed(a, b):
    pa, pb = a.region(*first_slot(), step=2), b.region(*first_slot(), step=2)
    return sum(1 for p, q in zip(pa, pb) if max(abs(u - v) for u, v in zip(p, q)) > 24) / float(len(pa)) > 0.3


run_case(case)
