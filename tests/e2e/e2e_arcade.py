"""A saved flat world holds an Arcade Cabinet at eye height two blocks ahead
of the player with a Game Cartridge on its +x side, and the player's file
keeps one gold coin in the bank vault. Loaded, E on the cabinet starts a
game: the "PLAYING:" strip shows at the foot of the screen. E ends the game
and the strip goes. After quitting, the player file holds no vault coin."""
import glob
import os

from dmharness import Session, check, make_save, near, run_case, saved_vault

# The read-out strip (ui/readouts/arcade_readout.cpp, drawn from the bottom
# up): its green rule runs 36 to 38 pixels above the bottom edge, centred,
# some 360 pixels wide.
RULE_GREEN = (51, 255, 128)


def strip_shown(im):
    cx = im.width // 2
    return im.share(lambda p: near(p, RULE_GREEN, 40), cx - 120, im.height - 38, cx + 120, im.height - 36,
                    step=2) > 0.9


def strip_gone(im):
    return not strip_shown(im)


def case():
    with Session() as s:
        work, path = make_save(s, "arcade", "--arcade")
        check(saved_vault(path) == 1, "the prepared vault holds %d coins" % saved_vault(path))
        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.enter_saved_world(win)
        game.capture_pointer()
        game.key(win, "e")
        game.wait_screen(strip_shown, timeout=30, what="the PLAYING: read-out")
        game.wait_frames(10)  # the game runs a few frames
        game.key(win, "e")
        game.wait_screen(strip_gone, timeout=30, what="the read-out gone after E")
        game.close_and_check_exit(win, 90)
        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        check(saved_vault(saves[0]) == 0, "the vault after one game holds %d coins" % saved_vault(saves[0]))


if __name__ == "__main__":
    run_case(case)
