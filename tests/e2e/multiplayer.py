"""The multiplayer cases' common steps: the default port free on this
machine, a game hosting a new world on it, a game joining it on 127.0.0.1."""
import json
import socket

from console_screen import say
from dmharness import OVERLAY_LOOK_STEP, CaseFailed, wait_until
from palette import top

PORT = 25565
LISTENING = "Network: server listening on port %d" % PORT
CONNECTED = "Network: connected to 127.0.0.1:%d" % PORT


# The chat line open: its dark box 320 x 18 at (4, 88) from the bottom-left
# corner of the 1280 x 720 window (above the health orb); the typed text from
# x 64, 92 up.
CHAT_BOX = (140, top(104), 320, top(92))
CHAT_TEXT = (64, top(105), 320, top(89))


def _chat_dark(p):
    return max(p) < 70 and p[2] >= p[0]


def chat_line_open(im):
    return im.share(_chat_dark, *CHAT_BOX, step=3) > 0.9


def chat_text_shown(im, line):
    """The typed line stands in the open chat line: its letters' bright pixels."""
    x0, y0, x1, y1 = CHAT_TEXT
    return chat_line_open(im) and sum(1 for p in im.region(x0, y0, x1, y1, 1) if min(p) > 180) >= 5 * len(line)


def say_in_chat(game, win, line, who):
    """Enter, the line typed, Enter: each step once the game shows the one
    before it. On slow frames a key sent before the game has drawn what the
    last one did cannot be told from one it never took: this way a failure
    names the step that went missing (the line never opened, the letters
    never reached it, or it never closed), and a line still open from before
    is never taken for the new one."""
    game.key(win, "Return")
    game.wait_screen(chat_line_open, timeout=60, what=who + "'s chat line open", step=OVERLAY_LOOK_STEP)
    game.type(win, line)
    game.wait_screen(lambda im: chat_text_shown(im, line), timeout=60, what="%r in %s's chat line" % (line, who),
                     step=OVERLAY_LOOK_STEP)
    game.key(win, "Return")
    game.wait_screen(lambda im: not chat_line_open(im), timeout=60, what=who + "'s chat line sent and closed",
                     step=OVERLAY_LOOK_STEP)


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


def roles(game):
    """The roles file of a hosting game's saves, or None while it is absent or
    being written."""
    try:
        with open(game.path("saves/roles.json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None
