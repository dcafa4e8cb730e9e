"""A new player in the flat world turns to creative, takes a Cinema Camera
from the palette, sets it on the grass ahead and presses E on it: the drone
lifts off and the view shows its recording read-out. W held for 3 s of game
time flies it forward; Escape lands it. By the game's clock, the flight took
a little over 3 s, and the drone captured at most one frame each drawn frame
and at least one every 0.2 s. M pressed while the drone flies opens no map
behind its view (the view hides every screen): the normal view after landing
shows no map, and only then does M open it.

The clip folder under HOME (.config/Brackenhold/cinema/unlinked/<launch ms>)
then holds output.mp4, which ffprobe reads as a video as long as its frames
at 10 a second, and manifest.txt saying 10 frames per second with the frame count;
no frame file is left."""
import glob
import os
import shutil
import subprocess

from dmharness import Session, check, near, run_case, wait_until
from e2e_maps import map_open
from palette import open_creative_palette, palette_gone, take_from_palette

REC_RED = (255, 51, 51)  # "[o REC ...]" in (1.0, 0.2, 0.2)


def readout_shown(im):
    """The red first line of the read-out, at the top of the screen, centred."""
    cx = im.width // 2
    return im.share(lambda p: near(p, REC_RED, 60), cx - 150, 24, cx + 120, 37, step=1) > 0.02


def readout_gone(im):
    return not readout_shown(im)


def fly_drone(game, win, seconds, hidden_keys=()):
    """In the flat world: a Cinema Camera from the palette set down ahead and
    used, the drone flown forward (W) for `seconds` of game time and landed.
    `hidden_keys` are pressed once the drone flies: screen hotkeys, whose
    screens its view hides. Gives the clip folder, the game clock at launch
    and at landing, and the first picture of the normal view after landing."""
    open_creative_palette(game, win)
    take_from_palette(game, win, "cinema")
    game.key(win, "Escape")
    game.wait_screen(palette_gone, timeout=20, what="the palette closed")
    # The first motion after capture only records where the pointer is.
    game._xdotool("mousemove_relative", "--", "0", "1")
    game._xdotool("mousemove_relative", "--", "0", "150")
    game.wait_frames(3)
    game._xdotool("click", "3")
    game.wait_frames(3)
    launched = game.game_clock()
    game.key(win, "e")
    game.wait_screen(readout_shown, timeout=30, what="the drone's recording read-out")
    cinema = os.path.join(game.home, ".config", "Brackenhold", "cinema", "unlinked")
    folders = glob.glob(os.path.join(cinema, "*"))
    check(len(folders) == 1, "one clip folder: %r" % folders)
    for k in hidden_keys:
        game.key(win, k)
    game._xdotool("keydown", "--window", win, "w")
    try:
        game.wait_game_time(seconds)
    finally:
        game._xdotool("keyup", "--window", win, "w")
    game.key(win, "Escape")
    landed_view = game.wait_screen(readout_gone, timeout=30, what="the normal view after landing")
    return folders[0], launched, game.game_clock(), landed_view


def case():
    ffprobe = shutil.which("ffprobe")
    check(shutil.which("ffmpeg") and ffprobe, "ffmpeg and ffprobe are needed (scripts/install_deps.sh --test)")
    with Session() as s:
        game = s.start_game("cinema_drone")
        win = game.wait_window()
        game.flat_world(win)
        folder, launched, landed, landed_view = fly_drone(game, win, 3.0, hidden_keys=("m",))
        check(not map_open(landed_view), "M during the flight opened the map behind the drone's view")
        game.key(win, "m")
        game.wait_screen(map_open, timeout=30, what="the map M opens after landing")
        game.key(win, "m")
        game.wait_screen(lambda im: not map_open(im), timeout=30, what="the map closed again")
        flight, drawn = landed[0] - launched[0], landed[1] - launched[1]

        manifest = os.path.join(folder, "manifest.txt")
        wait_until(lambda: os.path.exists(manifest), 120, step=0.2, what="the clip's manifest")
        with open(manifest) as f:
            lines = f.read().splitlines()
        check(lines[0] == "fps=10" and lines[2] == "mp4=output.mp4", "manifest: %r" % lines)
        frames = int(lines[1].split("=")[1])
        left = glob.glob(os.path.join(folder, "frame_*.ppm"))
        check(not left, "frame files left: %d" % len(left))
        probe = subprocess.run([ffprobe, "-v", "error", "-show_entries", "format=duration", "-of",
                                "default=noprint_wrappers=1:nokey=1", os.path.join(folder, "output.mp4")],
                               capture_output=True, text=True, timeout=60)
        check(probe.returncode == 0, "ffprobe: %s" % probe.stderr)
        duration = float(probe.stdout.strip())
        check(abs(duration - frames / 10.0) < 0.25, "%.2f s of video for %d frames at 10 a second" % (duration, frames))
        # The drone captures once its timer, restarted at each capture, has
        # run 0.1 s of game time, at most once a drawn frame: every frame at
        # 10 frames a second or fewer, so the clip lasts the flight; every
        # other frame up to 20, and so on, so it may run short of the flight,
        # by half at most (a frame steps at most 0.1 s). Launch to landing
        # took the 3 s of W held and a little more either side.
        check(3.0 <= flight <= 10.0, "a flight of %.2f s of game time for W held 3 s" % flight)
        check(flight / 0.2 - 2 <= frames <= drawn, "%d frames captured in a flight of %.2f s, %d frames drawn"
              % (frames, flight, drawn))
        check(duration <= 8.0, "a clip of %.2f s for a flight of about 3 s" % duration)
        print("cinema drone: %d frames captured, %d drawn in %.2f s of flight" % (frames, drawn, flight))
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
