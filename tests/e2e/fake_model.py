"""The stand-in language-model server of the end-to-end cases: the game looks
for its model server on this machine's port 11434, so a case that needs one
starts dm_fake_model_server there, and a port held by some other program is
reported as a skip (status 77) rather than a failure."""
import os
import socket
import subprocess
import sys

from dmharness import REPO, check

PORT = 11434
FAKE_EXE = os.environ.get("DM_FAKE_MODEL_EXE") or os.path.join(REPO, "build", "tests", "e2e", "dm_fake_model_server")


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


def start_fake(record=None):
    """Starts the server; with `record`, it writes the prompts it receives
    to that JSON file."""
    check(os.access(FAKE_EXE, os.X_OK), "no fake model server at " + FAKE_EXE)
    args = [FAKE_EXE, str(PORT)] + ([record] if record else [])
    fake = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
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
