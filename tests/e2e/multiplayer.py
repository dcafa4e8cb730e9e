"""The multiplayer cases' common steps: the default port free on this
machine, a game hosting a new world on it, a game joining it on 127.0.0.1."""
import socket

from console_screen import say
from dmharness import CaseFailed, wait_until

PORT = 25565
LISTENING = "Network: server listening on port %d" % PORT
CONNECTED = "Network: connected to 127.0.0.1:%d" % PORT


def port_free(port=PORT):
    """No other game on this machine listens on the port (another multiplayer
    case may still be running or closing its host)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        try:
            sock.bind(("", port))
        except OSError:
            return False
    return True


def wait_port_free(who):
    wait_until(port_free, 300, step=0.5, what="port %d free for %s" % (PORT, who))


def host(game, win, who):
    """A new world hosted from the title screen, and the host's listening
    line. The port is waited for again just before: another case may have
    taken it while this game started and logged in."""
    wait_port_free(who)
    game.host_new_world(win)
    wait_until(lambda: LISTENING in game.stdout(), 30, what=who + "'s listening line")


def join(game, win, who):
    """The host's world joined from the multiplayer screen, and the
    connected line."""
    game.join(win)
    wait_until(lambda: CONNECTED in game.stdout(), 60, what=who + "'s connected line")


def clear_weather(game, win):
    """The host's weather forced clear; the joined players follow it within
    the second. A new world chooses its weather anew every two minutes of
    game time, and a slow run reaches the first choice while the players
    still look: rain over the view hides what they look at."""
    say(game, win, "weather clear", "Weather set to: Clear")


# How long a notice of another player's join stands (app/remote_player_events.cpp),
# in game time: on a loaded machine that is many times as long on the clock.
JOIN_NOTICE_SECONDS = 4.0


def guest_sees(host_game, host_win, guest, pred, what, tries=3, timeout=20):
    """The guest's screen once `pred` holds, the host's weather forced clear
    before each try (a choice may fall between one try and the next). The
    join notices stand over the middle of his screen for their seconds of
    game time: dark boxes and coloured text, which a look for what the world
    shows there (the stone ahead) never takes for it. A try lasts at least
    as long as the notices take to go at a frame a second (the most game
    time a frame counts is a tenth of a second), so that a notice over the
    place looked at delays the look rather than failing it; where none
    covers it, the look needs no wait for them at all."""
    timeout = max(timeout, 10 * JOIN_NOTICE_SECONDS + 10)
    for attempt in range(tries):
        clear_weather(host_game, host_win)
        try:
            return guest.wait_screen(pred, timeout=timeout, what=what)
        except CaseFailed:
            if attempt == tries - 1:
                raise
