"""A saved flat world holds a Lever at eye height two blocks ahead of the
player, then four Copper Wires and a Copper Lamp in a row behind it, all
written into the world file and never placed by a hand. Loaded, one right
click on the lever lights the row: saved on leaving, the world holds Lever
Active, four Copper Wire Lit and Copper Lamp Lit. Loaded again, one right
click switches it all off again."""
import glob
import os

from dmharness import Session, block_at, check, make_save, parse_chunks_and_chests, read_world_file, run_case

GROUND = 98  # the flat world's first cell above the grass
Y = GROUND + 1
LEVER = (0, Y, -2)
WIRES = [(0, Y, z) for z in range(-3, -7, -1)]
LAMP = (0, Y, -7)
B_WIRE, B_WIRE_LIT, B_LAMP, B_LAMP_LIT, B_LEVER, B_LEVER_ACTIVE = 186, 187, 188, 189, 193, 325


def row(path):
    _, payload = read_world_file(path)
    chunks, _ = parse_chunks_and_chests(payload)
    return [block_at(chunks, *c) for c in [LEVER] + WIRES + [LAMP]]


def click_lever_and_leave(s, work):
    game = s.start_game(workdir=work)
    win = game.wait_window()
    try:
        game.right_click_ahead(win)
        game.wait_frames(3)  # the click is read before the window closes
    finally:
        game._xdotool("mouseup", "3")
    game.close_and_check_exit(win, 90)
    saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
    check(len(saves) == 1, "saves: %r" % saves)
    return saves[0]


def case():
    with Session() as s:
        work, path = make_save(s, "circuit", "--circuit")
        check(row(path) == [B_LEVER] + [B_WIRE] * 4 + [B_LAMP], "the prepared row: %r" % row(path))
        lit = row(click_lever_and_leave(s, work))
        check(lit == [B_LEVER_ACTIVE] + [B_WIRE_LIT] * 4 + [B_LAMP_LIT], "after the first click: %r" % lit)
        dark = row(click_lever_and_leave(s, work))
        check(dark == [B_LEVER] + [B_WIRE] * 4 + [B_LAMP], "after the second click: %r" % dark)


if __name__ == "__main__":
    run_case(case)
