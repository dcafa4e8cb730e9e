"""A saved flat world holds an Arcade Cabinet at eye height two blocks ahead
of the player with a Game Cartridge on its +x side, and the player's file
keeps one gold coin in the bank vault. Loaded, E on the cabinet starts its
game, and the cabinet's face in the world shows the game's picture: the
screen area over the cabinet, ahead of the player, changes from what it was
before E to a picture of several colours the cabinet did not show before."""
from dmharness import Session, make_save, run_case
from e2e_arcade import strip_shown

# The cabinet stands two blocks ahead, below the eye: its screen is the
# face's upper part, left of the middle of the window's lower half.
FACE = (545, 472, 740, 585)


def colours(im):
    x0, y0, x1, y1 = FACE
    return {(p[0] // 16, p[1] // 16, p[2] // 16) for p in im.region(x0, y0, x1, y1, step=1)}


def game_picture(before):
    """The game's dark playfield fills the face, with colours it did not show before."""
    def shown(im):
        x0, y0, x1, y1 = FACE
        dark = im.share(lambda p: max(p) < 40, x0, y0, x1, y1, step=2)
        return dark > 0.6 and len(colours(im) - before) >= 2
    return shown


def case():
    with Session() as s:
        work, _ = make_save(s, "arcade_screen", "--arcade")
        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.enter_saved_world(win)
        before = colours(game.capture_pointer())
        game.key(win, "e")
        game.wait_screen(strip_shown, timeout=30, what="the PLAYING: read-out")
        game.wait_screen(game_picture(before), timeout=30, what="the game's picture on the cabinet")
        game.screenshot("arcade_face")
        game.key(win, "e")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
