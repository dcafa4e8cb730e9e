"""A new player in the flat world turns to creative, takes a Bank from the
palette, sets it down on the grass ahead and right-clicks it: the bank's
panel opens with its blue-grey header band. BUY GOLD at the default amount
of 100, paid from the wallet every run starts with, puts 100 gold in the
vault: the panel's vault line grows by two digits. After Escape and a clean
exit the player file's vault holds 100 coins more than a new player's 0."""
import glob
import os

from dmharness import Session, check, near, run_case, saved_vault
from palette import open_creative_palette, palette_gone, place_ahead_and_use, take_from_palette

W, H = 1280, 720
# The panel: 500 x 300, its lower left corner at (390, 210) from the bottom.
X0, Y0 = 390, 210
HEADER = (38, 64, 89)
PANEL = (242, 242, 250)
INK = (26, 26, 51)
BUY = (X0 + 140, H - (Y0 + 57))


def top(y):
    return H - y


def header_shown(im):
    band = im.share(lambda p: near(p, HEADER, 14), X0 + 300, top(Y0 + 290), X0 + 440, top(Y0 + 255), step=4)
    body = im.share(lambda p: near(p, PANEL, 14), X0 + 60, top(Y0 + 240), X0 + 440, top(Y0 + 232), step=4)
    return band > 0.95 and body > 0.9


def header_gone(im):
    return not header_shown(im)


def vault_digits(im):
    """Ink right of "Vault Balance: 0 Gold", where "100 Gold" reaches (scale 1.2: 9.6 pixels a character)."""
    return im.share(lambda p: near(p, INK, 40), X0 + 236, top(Y0 + 219), X0 + 250, top(Y0 + 211), step=1)


def case():
    with Session() as s:
        game = s.start_game("bank")
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            take_from_palette(game, win, "bank")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            place_ahead_and_use(game)
            shot = game.wait_screen(header_shown, timeout=30, what="the bank panel's header band")
            game.screenshot("bank_open")
            check(vault_digits(shot) == 0, "the vault line of a new player is longer than \"0 Gold\"")
            game.click(win, *BUY)
            game.wait_screen(lambda im: header_shown(im) and vault_digits(im) > 0.05, timeout=30,
                             what="the vault line after BUY GOLD")
            game.screenshot("bank_bought")
            game.key(win, "Escape")
            game.wait_screen(header_gone, timeout=30, what="the bank panel closed")
        finally:
            game._xdotool("keyup", "--window", win, "Escape")
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        check(saved_vault(saves[0]) == 100, "the vault after buying holds %d coins, not 100" % saved_vault(saves[0]))


if __name__ == "__main__":
    run_case(case)
