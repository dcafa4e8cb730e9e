"""A new player faces Mira, a villager in her lane on open grass forty blocks
out from the origin column. E opens her menu, TALK the dialogue, and the Farm
button beside it gives the order: the bracketed line enters the history.
After the game quits, the saved world holds the five crop rows (Wheat,
Carrot, Potato, Wheat, Carrot) on Farm Land from her cell along +z, with Dirt
paths between them; a crop grows wherever the lane's walls, the tall grass,
Mira and the player leave its cell free."""
from npc_menu import dialogue_shown, history_row_lit, talk_to_villager
from dmharness import (Session, block_at, check, make_save, parse_chunks_and_chests, read_world_file,
                       run_case, world_settings)

FAR = 40                     # the save maker's far scene
MIRA_X = FAR                 # her column's x; she may step within her lane (z 37 or 38)
PLAYER = (FAR, FAR)          # the player's cell (x, z)
TALL_GRASS = {(FAR - 1, FAR), (FAR + 1, FAR)}
DIRT, GRASS, FARM_LAND = 2, 3, 328
STONE_BRICKS = 66
# Each crop's stages: it may have grown a little before the save.
CROPS = [range(329, 333), range(333, 336), range(336, 339), range(329, 333), range(333, 336)]


def lane_wall(x, z):
    """The lane's Stone Bricks around Mira (sides, back and front)."""
    lx, lz = x - FAR, z - FAR
    return (lx in (-1, 1) and -4 <= lz <= -1) or (lx == 0 and lz in (-4, -1))


def taken(x, z):
    """Cells where no seed can go: walls, tall grass, Mira's lane and the player."""
    return lane_wall(x, z) or (x, z) in TALL_GRASS or (x, z) == PLAYER or (x == MIRA_X and FAR - 3 <= z <= FAR - 2)


def case():
    with Session() as s:
        work, path = make_save(s, "farm", "--far-villager")
        g = world_settings(path)["waterLevel"] + 2  # the feet's level on the grass
        game = s.start_game(workdir=work)
        win = game.wait_window()
        p = talk_to_villager(game, win)
        game.screenshot("dialogue")
        game.click(win, *(c - o for c, o in zip(p.order_centre(1), (p.ox, p.oy))))
        game.wait_screen(lambda im: history_row_lit(im, p, 232), timeout=30, what="the Farm line in the history")
        game.screenshot("farm_ordered")
        game.key(win, "Escape")
        game.wait_screen(lambda im: not dialogue_shown(p)(im), timeout=30, what="the dialogue closed")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())

        _, payload = read_world_file(path)
        chunks, _ = parse_chunks_and_chests(payload)
        # The rows start at Mira's cell when the order was given.
        x = MIRA_X
        starts = [z for z in (FAR - 3, FAR - 2) if block_at(chunks, x - 3, g - 1, z) == FARM_LAND
                  and block_at(chunks, x - 3, g - 1, z + 1) == DIRT]
        check(len(starts) == 1, "no first row beside Mira's cell: %r" % [
            block_at(chunks, x - 3, g - 1, z) for z in range(FAR - 4, FAR + 8)])
        z = starts[0]
        planted = 0
        for j in range(5):
            row = z + 2 * j
            for dx in range(-3, 4):
                cx = x + dx
                ground = block_at(chunks, cx, g - 1, row)
                check(ground == FARM_LAND, "row %d at x %d: ground %r" % (j, cx, ground))
                if j < 4:
                    path_ground = block_at(chunks, cx, g - 1, row + 1)
                    check(path_ground == DIRT, "path %d at x %d: %r" % (j, cx, path_ground))
                if lane_wall(cx, row):
                    check(block_at(chunks, cx, g, row) == STONE_BRICKS, "the lane's wall at (%d, %d)" % (cx, row))
                    continue
                if taken(cx, row):
                    continue
                crop = block_at(chunks, cx, g, row)
                check(crop in CROPS[j], "row %d at x %d: crop %r" % (j, cx, crop))
                planted += 1
        check(planted >= 28, "only %d crops planted" % planted)
        # Nothing beyond the rows' width.
        check(block_at(chunks, x - 4, g - 1, z) == GRASS, "the ground beside the first row")


run_case(case)
