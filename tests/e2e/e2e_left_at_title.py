"""A player the host sends away ends at the title screens with the reason on
screen, not in an offline copy of the host's world. Host hosts a new world,
Guest joins. The host's "/kick Guest" sends him back: his game prints "Back at
the title screens: Disconnected: Kicked by admin" and shows the multiplayer
screen with the red reason strip along its bottom; nothing of the host's world
is left in his saves. The host then bans him; CONNECT again from the same
screen is turned away, and he is back at the title screens with "You are
banned from this server". Before the kick the host made him a moderator and
he gave himself stone in the host's world; from the title screens he then
creates a world of his own, and its player file, written by the console's
save, holds none of that stone: nothing of the host's world came along. His
game then closes from there and ends cleanly."""
import os

from console_screen import say
from dmharness import MULTIPLAYER_CONNECT, CaseFailed, Session, check, hotbar_shown, run_case, title_screens_shown, wait_until
import multiplayer as mp

BACK = "Back at the title screens: "
KICKED = BACK + "Disconnected: Kicked by admin"
BANNED = BACK + "Disconnected: You are banned from this server"
# The multiplayer screen's BACK, right of CONNECT (ui/frontend/menu_screens.cpp).
MULTIPLAYER_BACK = (750, 465)
STONE = "1"
# The reason strip: 40 px high, 24 px above the window's bottom (ui/frontend/menu.h).
STRIP_FROM_BOTTOM = (28, 60)


def reason_red(p):
    return p[0] > 90 and p[1] < 70 and p[2] < 70 and p[0] > p[1] + 50


def reason_strip_shown(im):
    """The title screens with the red strip; its ends, left and right of the
    centred text."""
    y0, y1 = im.height - STRIP_FROM_BOTTOM[1], im.height - STRIP_FROM_BOTTOM[0]
    ends = im.share(reason_red, 4, y0, 150, y1, step=4) + im.share(reason_red, im.width - 150, y0, im.width - 4, y1, step=4)
    return title_screens_shown(im) and not hotbar_shown(im) and ends > 1.6


def world_files(game):
    saves = game.path("saves")
    if not os.path.isdir(saves):
        return []
    return sorted(f for f in os.listdir(saves) if ".vxl" in f)


def carried_stone(player_file):
    """Stone in the hotbar and the bag of a player file: nine "block item
    count" rows, the bag's size, then its rows."""
    with open(player_file, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i in range(9, len(lines)):
        if lines[i].isdigit() and all(len(lines[j].split()) == 3 for j in range(i - 9, i)):
            rows = lines[i - 9:i] + lines[i + 1:i + 1 + int(lines[i])]
            check(all(len(r.split()) == 3 for r in rows), "the bag rows of %s: %r" % (player_file, rows))
            return sum(int(r.split()[2]) for r in rows if r.split()[0] == STONE and r.split()[1] == "0")
    raise CaseFailed("no hotbar and bag rows in " + player_file)


def case():
    mp.wait_port_free("the host")
    with Session() as s:
        host = s.start_game("host", own_display=True)
        hwin = host.wait_window()
        guest = gwin = None
        host.login(hwin, "Host", "host-secret")
        mp.host(host, hwin, "the host")
        guest_dir, _ = s.new_workdir("guest")
        with host.held_still():
            guest = s.start_game("guest", workdir=guest_dir, own_display=True)
            gwin = guest.wait_window()
            guest.login(gwin, "Guest", "guest-secret")
        mp.join(guest, gwin, "the guest")
        wait_until(lambda: "Permissions: Guest connected as PLAYER" in host.stdout(), 60,
                   what="the host's line for the guest")
        wait_until(lambda: "world sync received" in guest.stdout(), 60, what="the guest's world sync")
        # Something of the host's world to carry: the guest, made a moderator, takes stone.
        host.console(hwin, "promote Guest moderator",
                     lambda: wait_until(lambda: (mp.roles(host) or {}).get("Guest") == "MODERATOR", 30,
                                        what="Guest a MODERATOR in roles.json"))
        say(guest, gwin, "role Guest", "Guest is: MODERATOR")
        say(guest, gwin, "give stone 20", "Given 20 x Stone")

        # 1. Kicked: back at the title screens with the host's reason.
        say(host, hwin, "kick Guest", "Kicked Guest")
        wait_until(lambda: KICKED in guest.stdout(), 60, what="the guest's way back to the title screens")
        guest.wait_screen(reason_strip_shown, timeout=60, what="the guest's title screens with the reason")
        check(guest.running(), "the kicked guest's game ended")
        check(world_files(guest) == [], "the host's world kept on the guest's disk: %r" % world_files(guest))

        # 2. Banned, a new try from the same screen is turned away the same way.
        say(host, hwin, "ban Guest", "Banned Guest | Player 'Guest' not online")
        guest.click(gwin, *MULTIPLAYER_CONNECT)
        wait_until(lambda: BANNED in guest.stdout(), 90, what="the banned guest back at the title screens")
        guest.wait_screen(reason_strip_shown, timeout=60, what="the banned guest's title screens with the reason")
        check(world_files(guest) == [], "a world kept on the banned guest's disk: %r" % world_files(guest))

        # 3. A world of his own: none of the host's world's stone in his bag.
        guest.click_to_next_screen(gwin, *MULTIPLAYER_BACK, what="the title screen")
        guest.new_world(gwin, ready=hotbar_shown)
        saved = guest.save_by_console(gwin)
        check(carried_stone(saved + ".player") == 0,
              "the host's stone in the new world's player file:\n" + open(saved + ".player").read())

        guest.close_and_check_exit(gwin, 90)
        host.close_and_check_exit(hwin, 90)
        for g in (host, guest):
            check(not g.stderr_troubles(), "standard error:\n" + g.stderr())


run_case(case)
