"""A new player in the flat world turns to creative, takes a Computer Block
from the palette, sets it down on the grass ahead and uses it: its terminal
opens. `write notes hello` and Enter store a file; Escape closes the window.
Saved from the pause menu and quit, the world's ".circuits" file holds the
file "notes" with "hello". Loaded again, saved again and quit, the
".circuits" file still holds it, and the ".shops" file is there beside it."""
import os

from dmharness import Session, check, hotbar_shown, run_case, terminal_gone, terminal_shown
from palette import open_creative_palette, palette_gone, place_ahead_and_use, take_from_palette


def circuits_hold_notes(path):
    with open(path + ".circuits", "rb") as f:
        text = f.read()
    check(text.startswith(b"NETMACS:"), "a circuits file: %r" % text[:40])
    return b"\nnotes\n5\nhello\n" in text


def case():
    with Session() as s:
        game = s.start_game("circuits")
        work = game.workdir
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            take_from_palette(game, win, "computer block")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")

            place_ahead_and_use(game)
            game.wait_screen(terminal_shown, timeout=30, what="the computer's terminal")
            game.type(win, "write notes hello")
            game.key(win, "Return")
            game.wait_frames(3)  # the line is run before the window closes
            game.key(win, "Escape")
            game.wait_screen(terminal_gone, timeout=30, what="the terminal closed")
            path = game.save_from_pause_menu(win)
        finally:
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)
        check(circuits_hold_notes(path), "the saved circuits hold notes")

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        game.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        game.wait_frames(3)
        again = game.save_from_pause_menu(win)
        game.close_and_check_exit(win, 90)
        check(again == path, "the load saved %s, not %s" % (again, path))
        check(circuits_hold_notes(path), "the circuits after a load and a save hold notes")
        check(os.path.exists(path + ".shops"), "the shops file beside the save")


if __name__ == "__main__":
    run_case(case)
