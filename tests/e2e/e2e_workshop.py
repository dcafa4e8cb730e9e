"""The workshop screen at start-up: the title card gives way to the login
page by itself; a login names the player (the arena page's badge), is
remembered in "player.json" and fills the page in at the next start, where
Enter alone logs in; another name typed over it replaces the account;
closing the window on the login page ends the game with status 0 and writes
nothing."""
import hashlib
import os
import stat

from dmharness import (Session, arena_box, arena_page_shown, check, login_page_shown, run_case,
                       title_screens_shown, workshop_backdrop)


def title_card_shown(im):
    """"DUNMARROW" in gold, 48-pixel glyphs, its foot 20 px above the middle,
    on the workshop's backdrop."""
    w, h = im.width, im.height
    letters = im.share(lambda p: p[0] > 120 and p[0] > p[2] + 60, w // 2 - 216, h // 2 - 68, w // 2 + 216,
                       h // 2 - 20, step=2)
    return letters > 0.1 and im.share(workshop_backdrop) > 0.4


def white_in(im, x, y_up, width, height=16):
    """The share of white pixels in a box given with y from the bottom (text cells)."""
    h = im.height
    return im.share(lambda p: min(p) > 200, x, h - (y_up + height), x + width, h - y_up, step=1)


def badge_shown(name):
    """The arena page with the badge "[ name ]" in green at its top right."""
    text = "[ %s ]" % name

    def shown(im):
        if not arena_page_shown(im):
            return False
        ox, oy, pw, ph = arena_box(im.width, im.height)
        x, y_up = int(ox + pw - 16 * len(text) - 12), int(oy + ph - 30)
        h = im.height
        green = im.share(lambda p: p[1] > 180 and p[0] < 170 and p[2] < 170, x, h - (y_up + 16), x + 16 * len(text),
                         h - y_up, step=1)
        return green > 0.05
    return shown


def credentials(name, password):
    digest = hashlib.sha256(password.encode()).hexdigest()
    return ('{\n  "username": "%s",\n  "password_hash": "%s"\n}\n' % (name, digest)).encode()


def case():
    with Session() as s:
        game = s.start_game("first")
        win = game.wait_window()
        _, _, w, h = game.geometry(win)
        game.wait_screen(title_card_shown, what="the title card").save(os.path.join(s.artifacts, "title_card.ppm"))
        # No key: the card gives way by itself.
        login = game.wait_screen(login_page_shown, what="the login page after the title card")
        login.save(os.path.join(s.artifacts, "login.ppm"))

        game.type(win, "Ann")
        game.key(win, "Tab")
        game.type(win, "pw")
        game.key(win, "Return")
        game.wait_screen(badge_shown("Ann"), what='the arena page with "[ Ann ]"').save(
            os.path.join(s.artifacts, "arena.ppm"))
        ox, oy, pw, ph = arena_box(w, h)
        game.click(win, int(ox + pw - 120), int(h - (oy + 29)))  # ENTER GAME  >
        game.wait_screen(title_screens_shown, what="the main menu after ENTER GAME")
        game.workshop_passed = True
        game.new_world(win)
        game.close_and_check_exit(win, 90)

        path = os.path.join(game.home, ".config", "Brackenhold", "player.json")
        check(os.path.exists(path), "no player.json: %r" % game.files())
        with open(path, "rb") as f:
            saved = f.read()
        check(saved == credentials("Ann", "pw"), "player.json holds %r" % saved)
        check(stat.S_IMODE(os.stat(path).st_mode) == 0o600, "player.json mode %o" % stat.S_IMODE(os.stat(path).st_mode))

        # The next start: the page filled in, Enter logs in.
        again = s.start_game(workdir=game.workdir)
        win = again.wait_window()
        shot = again._to_login_page(win)
        px, py = (w - 400) // 2, (h - 280) // 2
        check(white_in(shot, px + 28, py + 176, 48) > 0.1, "the name field is empty")
        check(white_in(shot, px + 28, py + 106, 128) > 0.05, "the password field is empty")
        again.key(win, "Return")
        again.wait_screen(badge_shown("Ann"), what='the arena page with "[ Ann ]" after Enter alone')
        again.key(win, "Escape")
        again.wait_screen(title_screens_shown, what="the main menu after Escape")
        again.close_and_check_exit(win)
        with open(path, "rb") as f:
            check(f.read() == saved, "player.json changed by logging in again")

        # Another name over the filled-in page makes a new account in its place.
        third = s.start_game(workdir=game.workdir)
        win = third.wait_window()
        third.login(win, "Bob", "pw2")
        third.close_and_check_exit(win)
        with open(path, "rb") as f:
            replaced = f.read()
        check(replaced == credentials("Bob", "pw2"), "player.json holds %r after Bob's login" % replaced)

        # Closing the window on the login page: status 0, nothing written but
        # what the mod loader keeps at every start and end (its folders and
        # its data file).
        closing = s.start_game("closing")
        win = closing.wait_window()
        closing._to_login_page(win)
        closing.close_and_check_exit(win)
        mods_own = ("home/.config/Brackenhold/mods/", "home/.config/Brackenhold/moddata/")
        left = [f for f in closing.files() if not f.startswith(mods_own)]
        check(left == [], "closing on the login page left %r" % left)


run_case(case)
