"""The language-model client at start-up: beside a model server on this
machine's port 11434 the game says it is connected; without one it says it
runs offline, and a new world plays as usual. A port 11434 held by some other
program is reported as a skip (status 77) with its reason."""
import os
import socket
import subprocess
import sys

from dmharness import REPO, Session, check, run_case, wait_until

PORT = 11434
FAKE_EXE = os.environ.get("DM_FAKE_MODEL_EXE") or os.path.join(REPO, "build", "tests", "e2e", "dm_fake_model_server")
CONNECTED = "[OllamaAI] Connected to 127.0.0.1:%d" % PORT
OFFLINE = "[OllamaAI] Ollama not available. Running in offline mode."


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(77)


def port_free():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        s.bind(("127.0.0.1", PORT))
        return True
    except OSError:
        return False
    finally:
        s.close()


def start_fake():
    check(os.access(FAKE_EXE, os.X_OK), "no fake model server at " + FAKE_EXE)
    fake = subprocess.Popen([FAKE_EXE, str(PORT)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    line = fake.stdout.readline().strip()
    if line.startswith("taken"):
        fake.wait(timeout=10)
        skip("127.0.0.1:%d is taken by another program" % PORT)
    check(line == "listening %d" % PORT, "the fake model server said %r" % line)
    return fake


def stop_fake(fake):
    fake.stdin.close()
    try:
        fake.wait(timeout=10)
    except subprocess.TimeoutExpired:
        fake.kill()
        fake.wait(timeout=10)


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
