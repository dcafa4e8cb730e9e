"""A player creates a world and closes the window: the world is saved under
saves/ as a "VXLW" file holding where the player stood, with its NPC file
beside it. Loading it again puts the player back at the saved place, and the
next exit saves it there."""
import glob
import os
import struct

from dmharness import Session, check, hotbar_shown, move_saved_player, read_world_file, run_case

POSITION_AT = 168  # the player's feet follow the settings head in the payload


def saved_position(path):
    version, payload = read_world_file(path)
    check(version == 6, "world file version %d" % version)
    return struct.unpack_from("<3f", payload, POSITION_AT)


def check_npc_file(path):
    """The NPC file lies beside the world file, whole: "VCPN", version 3."""
    npcs = path + ".npcs"
    check(os.path.isfile(npcs), "no NPC file beside %s: %r" % (path, os.listdir(os.path.dirname(path))))
    check(not os.path.exists(npcs + ".tmp"), "a temporary NPC file was left behind")
    with open(npcs, "rb") as f:
        data = f.read()
    check(len(data) >= 16 and data[:4] == b"VCPN", "the NPC file does not start with VCPN")
    version, count = struct.unpack_from("<II", data, 4)
    check(version == 3, "NPC file version %d" % version)
    if count == 0:
        # No NPC record: only the stored-companion list follows.
        (stored,) = struct.unpack_from("<I", data, 12)
        check(stored > 0 or len(data) == 16, "an empty NPC file of %d bytes" % len(data))


def near(a, b):
    return all(abs(x - y) <= 0.01 for x, y in zip(a, b))


def case():
    with Session() as s:
        game = s.start_game("first")
        work = game.workdir
        win = game.wait_window()
        game.new_world(win)
        game.close_and_check_exit(win, 90)

        saves = glob.glob(os.path.join(work, "saves", "*.vxl"))
        check(len(saves) == 1, "saves after the first run: %r" % saves)
        path = saves[0]
        check(os.path.basename(path).startswith("world_"), "an unnamed world's file: %s" % path)
        with open(path, "rb") as f:
            check(f.read(4) == b"VXLW", "the world file does not start with VXLW")
        first = saved_position(path)
        check_npc_file(path)
        # A new player starts at (0.5, 200, 0.5), or on the ground below it
        # once the body walks.
        check(near((first[0], first[2]), (0.5, 0.5)) and first[1] <= 200.0,
              "a new player stands under (0.5, 200, 0.5), saved %r" % (first,))

        walked = (37.25, 150.5, -12.75)
        move_saved_player(path, walked)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)
        # Wherever the saved place looks (a cliff may fill the view), the
        # hotbar says the world is in play.
        game.wait_screen(hotbar_shown, timeout=60, what="the loaded world")
        game.close_and_check_exit(win, 90)

        check("Failed to load" not in game.stderr(), game.stderr())
        again = saved_position(path)
        check_npc_file(path)
        # The body comes back at the saved place (a walking body is set down
        # on the ground below it).
        check(near((again[0], again[2]), (walked[0], walked[2])) and again[1] <= walked[1],
              "loaded at %r, saved again at %r" % (walked, again))
        check(glob.glob(os.path.join(work, "saves", "*.vxl")) == [path], "the load run wrote another world")


run_case(case)
