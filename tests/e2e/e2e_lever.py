"""A new player in the flat world turns to creative, takes a Lever from the
palette, sets it down on the grass ahead and right-clicks it. Saved from the
pause menu, the world holds one Lever Active, standing on the grass, and no
Lever left off."""
from dmharness import Session, cells_of, check, parse_chunks_and_chests, read_world_file, run_case
from palette import open_creative_palette, palette_gone, place_ahead_and_use, take_from_palette

B_GRASS, B_LEVER_BLOCK, B_LEVER_ACTIVE = 3, 193, 325


def case():
    with Session() as s:
        game = s.start_game("lever")
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            take_from_palette(game, win, "lever block")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            place_ahead_and_use(game)
            game.wait_frames(3)  # the use is read before the pause menu opens
            path = game.save_from_pause_menu(win)
        finally:
            game._xdotool("keyup", "--window", win, "Escape")
            game._xdotool("mouseup", "3")
        _, payload = read_world_file(path)
        chunks, _ = parse_chunks_and_chests(payload)
        active = cells_of(chunks, B_LEVER_ACTIVE)
        check(len(active) == 1, "Lever Active cells: %r" % active)
        check(not cells_of(chunks, B_LEVER_BLOCK), "a Lever left off: %r" % cells_of(chunks, B_LEVER_BLOCK))
        x, y, z = active[0]
        below = chunks[(x // 16, z // 16)][((x % 16) * 256 + y - 1) * 16 + (z % 16)]
        check(below == B_GRASS, "the lever stands on %d" % below)
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
