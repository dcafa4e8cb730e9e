"""A new player in the flat world sets a Cinema Camera down, flies its drone
forward for a second of game time and lands it; the clip's encoder (a slow
stand-in for ffmpeg first on PATH, which begins its output and would take two
minutes more) starts. The player closes the window while it runs: the game
ends with status 0 long before the encode would have, no half-written video
(output.part.mp4) is left in the clip folder, no output.mp4 pretends to be
the clip, the frames are kept, and the manifest says the encode failed."""
import glob
import os
import shutil
import tempfile
import time

from dmharness import Session, check, run_case, wait_until
from e2e_cinema_drone import fly_drone

SLOW_FFMPEG = """#!/bin/sh
for a in "$@"; do last="$a"; done
printf part > "$last"
exec sleep 120
"""


def case():
    fake = tempfile.mkdtemp(prefix="dm_slow_ffmpeg_")
    try:
        with open(os.path.join(fake, "ffmpeg"), "w") as f:
            f.write(SLOW_FFMPEG)
        os.chmod(os.path.join(fake, "ffmpeg"), 0o755)
        path = fake + os.pathsep + os.environ.get("PATH", "")
        with Session() as s:
            game = s.start_game("clip_quit", extra_env={"PATH": path})
            win = game.wait_window()
            game.flat_world(win)
            folder, _, _, _ = fly_drone(game, win, 1.0)
            part = os.path.join(folder, "output.part.mp4")
            wait_until(lambda: os.path.exists(part), 120, step=0.2, what="the encode under way")

            began = time.monotonic()
            game.close_and_check_exit(win, 90)
            took = time.monotonic() - began
            check(not os.path.exists(part), "the half-written video is left behind")
            check(not os.path.exists(os.path.join(folder, "output.mp4")), "a video that was never finished")
            frames = glob.glob(os.path.join(folder, "frame_*.ppm"))
            check(frames, "the flight's frames are kept")
            with open(os.path.join(folder, "manifest.txt")) as f:
                lines = f.read().splitlines()
            check(lines == ["fps=10", "frames=%d" % len(frames), "mp4=(encode failed)"], "manifest: %r" % lines)
            print("clip quit: %d frames kept, the game ended %.1f s after the close" % (len(frames), took))
    finally:
        shutil.rmtree(fake, ignore_errors=True)


if __name__ == "__main__":
    run_case(case)
