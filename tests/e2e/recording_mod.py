"""The recording mod (tests/e2e/testmod): a game started with it in its
per-user mods folder, and the log it writes there."""
import contextlib
import os
import shutil

from dmharness import check, wait_until
from multiplayer import host, join, wait_port_free


def library():
    """The built mod, named by the test's environment."""
    lib = os.environ.get("DM_E2E_RECORDING_MOD")
    check(lib and os.path.exists(lib), "DM_E2E_RECORDING_MOD names no library: %r" % lib)
    return lib


def install(home, lib):
    mods = os.path.join(home, ".config", "Brackenhold", "mods")
    os.makedirs(mods)
    shutil.copy(lib, os.path.join(mods, "testmod.so"))


def start_with_mod(s, name, lib, own_display=True):
    """A game in a new folder of its own whose player has the mod."""
    work, home = s.new_workdir(name)
    install(home, lib)
    return s.start_game(workdir=work, own_display=own_display)


def read_log(home):
    """The mod's lines so far (none before it first writes)."""
    try:
        with open(os.path.join(home, "testmod.log")) as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def login(game, win, name):
    """Logged in as `name`, password the name in lower case and "-secret"."""
    game.login(win, name, name.lower() + "-secret")


def host_with_mod(s, lib, name="Ann"):
    """Once the port is free: the named player's game, with the mod, logged
    in and hosting a new world; (game, window)."""
    wait_port_free(name + "'s host")
    g = start_with_mod(s, name.lower(), lib)
    w = g.wait_window()
    login(g, w, name)
    host(g, w, name + "'s host")
    return g, w


def join_with_mod(s, lib, names, host_game=None):
    """Each named player's game, with the mod, logged in (password: the name
    in lower case and "-secret"), then each joined to the host in turn, its
    world sync received; {name: (game, window)}. All log in before the first
    joins: a game at the title screens has little to draw, where one in the
    world would take a share of the cores from every later login. The host,
    `host_game` when given, is held still meanwhile: nobody has joined it
    yet."""
    started = []
    with host_game.held_still() if host_game is not None else contextlib.nullcontext():
        for name in names:
            g = start_with_mod(s, name.lower(), lib)
            w = g.wait_window()
            login(g, w, name)
            started.append((name, g, w))
    players = {}
    for name, g, w in started:
        join(g, w, name)
        wait_until(lambda: "Network: world sync received" in g.stdout(), 60, what=name + "'s world-sync line")
        players[name] = (g, w)
    return players
