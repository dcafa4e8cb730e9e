"""The language-model client at start-up: beside a model server on this
machine's port 11434 the game says it is connected; without one it says it
runs offline, and a new world plays as usual. A port 11434 held by some other
program is reported as a skip (status 77) with its reason."""

from fake_model import PORT, port_free, skip, start_fake, stop_fake
from dmharness import Session, check, run_case, wait_until

CONNECTED = "[OllamaAI] Connected to 127.0.0.1:%d" % PORT
OFFLINE = "[OllamaAI] Ollama not available. Running in offline mode."


def case():
    if not port_free():
        skip("127.0.0.1:%d is taken by another program" % PORT)
    with Session() as s:
        fake = start_fake()
        try:
            game = s.start_game("with_server")
            win = game.wait_window()
            wait_until(lambda: CONNECTED in game.stdout(), 30, what="the connected line")
            check(OFFLINE not in game.stdout(), "both lines printed:\n" + game.stdout())
            game.close_and_check_exit(win)
        finally:
            stop_fake(fake)

        if not port_free():
            skip("127.0.0.1:%d is still taken after the fake server stopped" % PORT)
        game = s.start_game("offline")
        win = game.wait_window()
        wait_until(lambda: OFFLINE in game.stdout(), 30, what="the offline line")
        game.new_world(win, what="the world in play")
        check(game.running(), "the game stopped")
        check(CONNECTED not in game.stdout(), "connected without a server:\n" + game.stdout())
        game.close_and_check_exit(win)


run_case(case)
