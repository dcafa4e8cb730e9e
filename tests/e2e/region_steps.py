"""The region corners as a player marks them: F6 or F7 where the feet stand,
and the corner the game took, read from its log."""
import re

from dmharness import wait_until


def corner(game, win, key, label):
    """Presses F6 or F7 and reads the corner the game took from its log."""
    game.key(win, key)
    pattern = re.compile(r"Corner %s set to player position: (-?\d+),(-?\d+),(-?\d+)" % label)
    found = wait_until(lambda: pattern.search(game.stdout()), 30, what="corner %s in the log" % label)
    return tuple(int(v) for v in found.groups())
