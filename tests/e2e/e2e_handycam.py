"""A new player in the flat world turns to creative, takes a Handycam from
the palette and sets it down on the grass a step ahead with one right click.

Picked up and dropped: E on the handycam takes it into the hands (its cell
becomes Air); E again a second later sets it down one block below the eye.
The world file written on quitting holds the Handycam there, and Air where
it stood.

Thrown: in a second world, a quick double E picks it up and throws it. It
flies off and comes down; after quitting it is back, exactly one, as a block
in the world file or in the player file's bag.

Thrown far: in a third world, picked up with E, the view turned level and
thrown with a left click, it comes down on the grass well beyond where it
stood."""
import glob
import math
import os
import struct

from dmharness import (WORLD_PLAYER_AT, Session, block_at, check, parse_chunks_and_chests, read_world_file,
                       run_case)
from palette import open_creative_palette, palette_gone, slot_rows_in_player_file, take_from_palette

B_AIR, B_HANDYCAM = 0, 253


def sky_share(im):
    return im.share(lambda p: p[2] > p[1] + 20 and p[2] > p[0] + 40, 0, 0, im.width, 120, step=16)


def level_view(im):
    """The sky fills the band just above the cross-hair."""
    return im.share(lambda p: p[2] > p[1] + 20 and p[2] > p[0] + 40, 0, 320, im.width, 350, step=8) > 0.6


def grass_ahead(im):
    """Grass fills the square round the cross-hair: no creature of the flat
    world stands where the right click will set the Handycam down."""
    cx, cy = im.width // 2, im.height // 2
    return im.share(lambda p: p[1] > p[0] + 10 and p[1] > p[2] + 10, cx - 40, cy - 40, cx + 40, cy + 40,
                    step=4) > 0.7


def handycam_cells(chunks):
    """Every Handycam block of a saved world, as world cells."""
    cells = []
    for (cx, cz), blocks in chunks.items():
        for i, b in enumerate(blocks):
            if b == B_HANDYCAM:
                cells.append((cx * 16 + i // 4096, (i // 16) % 256, cz * 16 + i % 16))
    return cells


EYE_ABOVE_FEET = 1.6


def saved_world(path):
    payload = read_world_file(path)[1]
    # The save keeps the player's feet, flying or not; the eye stands 1.6 above.
    feet = struct.unpack_from("<3f", payload, WORLD_PLAYER_AT)
    chunks, _ = parse_chunks_and_chests(payload)
    return (feet[0], feet[1] + EYE_ABOVE_FEET, feet[2]), chunks


def handycam_in_hand(game, win):
    """The flat world in creative, a Handycam taken from the palette and set
    down on the grass a step ahead; returns once the player's hands are
    free again."""
    game.flat_world(win)
    open_creative_palette(game, win)
    take_from_palette(game, win, "handycam")
    game.key(win, "Escape")
    game.wait_screen(palette_gone, timeout=20, what="the palette closed")
    # The first motion after capture only records where the pointer is.
    game._xdotool("mousemove_relative", "--", "0", "1")
    game._xdotool("mousemove_relative", "--", "0", "300")
    game.wait_screen(lambda im: sky_share(im) < 0.05, timeout=30, what="the view turned down at the grass")
    # The flat world's sheep and horses wander about the spawn: a right click
    # on one of them opens its menu instead of setting anything down.
    game.wait_screen(grass_ahead, timeout=120, what="nothing but grass ahead")
    game._xdotool("click", "3")
    game.wait_frames(3)


def the_save(game):
    saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
    check(len(saves) == 1, "saves: %r" % saves)
    return saves[0]


def quit_and_read(game, win):
    """Quits, then reads what was saved: the eye, the world's Handycam cells
    and the bag's rows."""
    game.close_and_check_exit(win, 90)
    path = the_save(game)
    eye, chunks = saved_world(path)
    _, bag = slot_rows_in_player_file(path + ".player")
    return eye, handycam_cells(chunks), bag


def case():
    with Session() as s:
        # Picked up, and dropped a second later.
        game = s.start_game("handycam_drop")
        win = game.wait_window()
        try:
            handycam_in_hand(game, win)
            eye, chunks = saved_world(game.save_from_pause_menu(win))
            placed = handycam_cells(chunks)
            check(len(placed) == 1, "one Handycam set down: %r" % placed)
            stood = placed[0]
            game.wait_frames(3)
            game.key(win, "e")
            game.wait_game_time(1.2)
            game.key(win, "e")
            game.wait_frames(3)
        finally:
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)
        eye, chunks = saved_world(the_save(game))
        below = (math.floor(eye[0]), math.floor(eye[1] - 1.0), math.floor(eye[2]))
        check(block_at(chunks, *stood) == B_AIR, "where the handycam stood, %r holds %r"
              % (stood, block_at(chunks, *stood)))
        check(block_at(chunks, *below) == B_HANDYCAM, "below the eye %r, %r holds %r"
              % (eye, below, block_at(chunks, *below)))
        check(handycam_cells(chunks) == [below], "the Handycams of the world: %r" % handycam_cells(chunks))

        # Thrown with a quick double E: it flies off and is back, exactly one.
        game = s.start_game("handycam_throw")
        win = game.wait_window()
        try:
            handycam_in_hand(game, win)
            # Both presses in one go: the second comes within the same frame
            # or the next, well inside the throw's 0.35 s.
            game._xdotool("key", "--window", win, "e", "e")
            game.wait_game_time(4.0)  # a flight lasts 3 s at most
        finally:
            game._xdotool("mouseup", "3")
        _, in_world, bag = quit_and_read(game, win)
        in_bag = sum(count for block, _, count in bag if block == B_HANDYCAM)
        check(len(in_world) + in_bag == 1, "after the throw: Handycams in the world %r, in the bag %d"
              % (in_world, in_bag))

        # Picked up, the view turned level, thrown with the left press. The
        # handycam stood within the E key's reach of 6 blocks; it comes down
        # on the grass well beyond that.
        game = s.start_game("handycam_far")
        win = game.wait_window()
        try:
            handycam_in_hand(game, win)
            game.key(win, "e")
            game.wait_frames(3)
            # Taking it up set the cursor mode again: the first motion after
            # that only records where the pointer is. Then up in short steps
            # until the sky reaches the cross-hair: the view is level.
            game._xdotool("mousemove_relative", "--", "0", "-1")
            game.wait_frames(2)
            for _ in range(40):
                if level_view(game.screenshot()):
                    break
                game._xdotool("mousemove_relative", "--", "0", "-40")
                game.wait_frames(2)
            check(level_view(game.screenshot()), "the view turned level")
            game._xdotool("click", "1")
            game.wait_game_time(4.0)
        finally:
            game._xdotool("mouseup", "1")
        eye, landed, bag = quit_and_read(game, win)
        check(not any(block == B_HANDYCAM for block, _, _ in bag), "a Handycam in the bag: %r" % bag)
        check(len(landed) == 1, "the Handycams of the world after the far throw: %r" % landed)
        reach = math.hypot(landed[0][0] + 0.5 - eye[0], landed[0][2] + 0.5 - eye[2])
        check(reach > 7.0, "thrown from %r, it came down at %r, %.1f blocks away" % (eye, landed[0], reach))

if __name__ == "__main__":
    run_case(case)
