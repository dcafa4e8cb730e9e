"""A saved flat world holds a Computer Block at eye height two blocks ahead
of the player, with a Lever touching it, neither ever reported to the
circuitry. Loaded, a right click on the computer opens its terminal window
(close box and the TERMINAL tab's marker where they belong). `ping 1.2.3.4`
and Enter put the reply under the echo on the error background; a click on
the third tab (the lever's) flips the lever; Escape closes the window and
the pointer turns the view again. Saved from the pause menu, the world holds
Lever Active at the lever."""
from dmharness import (Session, block_at, changed, check, make_save, near, parse_chunks_and_chests, read_world_file,
                       run_case, terminal_gone, terminal_row_kind, wait_until)

GROUND = 98  # the flat world's first cell above the grass
Y = GROUND + 1
LEVER = (1, Y, -2)
B_LEVER, B_LEVER_ACTIVE = 193, 325
W, H = 1280, 720
TAB_W = (W - 72) / 3.0  # TERMINAL, FTP and the lever's tab


def error_row(im):
    # Row 6: below the echo of the typed line, under the five banner rows.
    return terminal_row_kind(im, 6) == "error"


def lever_tab_selected(im):
    return near(im.pixel(int(36 + 2 * TAB_W) + 8, 94), (0, 255, 128)) and not near(im.pixel(46, 94), (0, 255, 128))


def case():
    with Session() as s:
        work, path = make_save(s, "computer", "--computer")
        _, payload = read_world_file(path)
        chunks, _ = parse_chunks_and_chests(payload)
        check(block_at(chunks, *LEVER) == B_LEVER, "the prepared lever: %r" % block_at(chunks, *LEVER))
        game = s.start_game(workdir=work)
        win = game.wait_window()
        try:
            game.open_terminal_ahead(win)
            game.screenshot("terminal_window")

            game.type(win, "ping 1.2.3.4")
            game.key(win, "Return")
            game.wait_screen(error_row, timeout=30, what="the ping's error row")

            game.click(win, int(36 + 2.5 * TAB_W), 83)
            game.wait_screen(lever_tab_selected, timeout=30, what="the lever's tab selected")

            game.key(win, "Escape")
            game.wait_screen(terminal_gone, timeout=30, what="the terminal closed")
            game.wait_frames(3)
            before = game.screenshot()

            # Mouse look: the first motion after capture only records the
            # pointer, so the view is nudged down until the picture follows.
            def turned():
                game._xdotool("mousemove_relative", "--", "0", "1")
                game._xdotool("mousemove_relative", "--", "0", "250")
                return changed(before, game.screenshot(), (320, 180, 960, 540), 8) > 0.2
            wait_until(turned, 30, step=0.3, what="the view turned by the pointer (captured again)")
            path = game.save_from_pause_menu(win)
        finally:
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)
        _, payload = read_world_file(path)
        chunks, _ = parse_chunks_and_chests(payload)
        check(block_at(chunks, *LEVER) == B_LEVER_ACTIVE, "the lever after its tab: %r" % block_at(chunks, *LEVER))


if __name__ == "__main__":
    run_case(case)
