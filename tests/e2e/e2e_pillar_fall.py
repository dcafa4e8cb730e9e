"""A new player in a new flat world takes Stone from the creative palette, goes
back to survival with the game-mode key, builds a pillar of twelve blocks
under itself by jumping and placing, and steps off. The fall hurts: the saved
health is below the maximum, the player stands on the ground again, and
standard error tells of nothing gone wrong."""

from dmharness import Session, check, run_case, turn_view, wait_until
from palette import FIRST_CELL, palette_gone, palette_shown
from pillar_steps import at_rest, jump_and_place, saved_feet

PILLAR = 12
# Stone is the palette's first entry.
STONE_CELL = FIRST_CELL


def saved_health(path):
    with open(path + ".player") as f:
        lines = f.read().split("\n")
    return float(lines[0]), float(lines[1])


def save_now(game, win):
    """Pauses, saves, waits for the new file and the menu to close; the feet."""
    return saved_feet(game.save_from_pause_menu(win))


def case():
    with Session() as s:
        game = s.start_game("pillar")
        win = game.wait_window()
        try:
            # A flat world: the new world's spawn lies under the rotunda's dome.
            game.flat_world(win)

            # Creative, the palette, Stone into the hotbar; Escape closes the
            # palette, and Tab twice (navigator, then survival) walks again.
            game.key(win, "Tab", "i")
            game.wait_screen(palette_shown, timeout=20, what="the creative palette")
            game.click(win, *STONE_CELL)
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            game.key(win, "Tab")
            game.key(win, "Tab")
            ground = at_rest(game, win)
            print("standing at y %.3f" % ground)

            # Jump and place under the feet until the pillar is twelve high.
            top = ground
            for _ in range(60):
                top = jump_and_place(game, win, 30)
                with open(game.the_save() + ".player") as f:
                    lines = f.read().split("\n")
                homes = int(lines[112])
                print("round: feet at y %.3f, first slot %s" % (top, lines[113 + 8 * homes]), flush=True)
                if top - ground >= PILLAR - 0.01:
                    break
            print("pillar top at y %.3f" % top)
            check(top - ground >= PILLAR - 0.01, "the pillar reached only %.2f blocks" % (top - ground))

            # Look ahead and step off the pillar sideways, onto the grass:
            # D held for a second of game time, five blocks' walk.
            turn_view(game, dy=-890)
            game._xdotool("keydown", "--window", win, "d")
            try:
                game.wait_game_time(1.0)
            finally:
                game._xdotool("keyup", "--window", win, "d")

            def landed():
                check(game.running(), "the game exited:\n" + game.stderr())
                y = save_now(game, win)[1]
                return y if y < top - 6.0 and abs(y - round(y)) < 0.01 else None
            wait_until(landed, 90, step=0.2, what="the body on the ground below the pillar")
        finally:
            game._xdotool("keyup", "--window", win, "space", "d", "Tab", "i", "Escape")
            game._xdotool("mouseup", "3")

        game.close_and_check_exit(win, 90)
        path = game.the_save()
        hp, max_hp = saved_health(path)
        x, y, z = saved_feet(path)
        print("saved health %.2f of %.2f, feet at %.3f %.3f %.3f" % (hp, max_hp, x, y, z))
        check(0.0 < hp < max_hp, "saved health %.2f of %.2f after the fall" % (hp, max_hp))
        check(y < top - 6.0 and abs(y - round(y)) < 0.01, "feet at y %.3f, not on the ground below the pillar" % y)
        # The renderer announces its mesh path there; nothing may go wrong.
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
