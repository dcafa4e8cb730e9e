"""A new player hears the game: OpenAL Soft's wave backend captures the real
mix into a WAV file while the game runs. The title screen plays the first
song (a 110 Hz drone over a 55 Hz bass); in a new world a left click that
breaks a block is a burst well above the music; Pause, SOUND, Sound FX off
silences everything after it, and QUIT ends the game with status 0 and a
finished capture. Without any audio backend the game runs silently and says
so once."""
import math
import os
import struct
import time

from dmharness import Session, check, pause_menu_shown, run_case, wait_until

RATE = 44100
HEADER_GUESS = 44
SOUND_BUTTON = (640, 346)     # pause menu, window pixels from the top
QUIT_BUTTON = (640, 554)
SFX_TOGGLE = (695, 344)       # sound panel: the Sound FX switch
SILENT_LINE = "No audio device: the game runs silent."


def wave_env(s, name):
    folder = os.path.join(s.root, name + "_audio")
    os.makedirs(folder, exist_ok=True)
    capture = os.path.join(folder, "capture.wav")
    conf = os.path.join(folder, "alsoft.conf")
    with open(conf, "w") as f:
        f.write("[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = %d\n"
                "dither = false\noutput-limiter = false\n[wave]\nfile = %s\n" % (RATE, capture))
    return capture, {"ALSOFT_DRIVERS": "wave", "ALSOFT_CONF": conf}


class Capture:
    """The WAV as written so far: 16-bit mono samples after the header."""

    def __init__(self, path):
        self.path = path

    def _read(self):
        with open(self.path, "rb") as f:
            return f.read()

    def data_offset(self, data):
        check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not a WAV capture")
        pos = 12
        while pos + 8 <= len(data):
            tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
            if tag == b"fmt ":
                fmt, channels, rate = struct.unpack_from("<HHI", data, pos + 8)
                bits = struct.unpack_from("<H", data, pos + 22)[0]
                check((channels, rate, bits) == (1, RATE, 16), "capture format %r" % ((channels, rate, bits),))
            if tag == b"data":
                return pos + 8, size
            pos += 8 + size
        raise AssertionError("no data chunk")

    def seconds(self):
        try:
            size = os.path.getsize(self.path)
        except OSError:
            return 0.0
        return max(0, size - HEADER_GUESS) / 2.0 / RATE

    def samples(self):
        data = self._read()
        start, _ = self.data_offset(data)
        n = (len(data) - start) // 2
        return struct.unpack_from("<%dh" % n, data, start)

    def finished(self):
        """The header's data size matches the file: the device was closed."""
        data = self._read()
        start, size = self.data_offset(data)
        return size == len(data) - start and size > 0


def amplitude(samples, start, length, freq):
    """Amplitude (full scale 1) of a sine at freq in a Hann-windowed span."""
    re = im = weight = 0.0
    w = 2 * math.pi * freq / RATE
    for n in range(length):
        win = 0.5 - 0.5 * math.cos(2 * math.pi * n / (length - 1))
        x = samples[start + n] / 32767.0 * win
        re += x * math.cos(w * n)
        im -= x * math.sin(w * n)
        weight += win
    return 2 * math.hypot(re, im) / weight


def peak(samples, start, end):
    return max(abs(v) for v in samples[max(0, start):end]) / 32767.0


def wait_audio(game, cap, seconds, what):
    wait_until(lambda: cap.seconds() >= seconds or not game.running(), 60, step=0.2, what=what)
    check(game.running(), "the game exited:\n" + game.stderr())


def press_captured(game, button=1):
    """A click where the captured cursor stands."""
    game._xdotool("click", str(button))


FIRST_SLOT = (404, 662, 446, 704)  # inside the hotbar's first slot, window pixels from the top


def slot_changed(a, b):
    pa, pb = a.region(*FIRST_SLOT, step=2), b.region(*FIRST_SLOT, step=2)
    return sum(1 for p, q in zip(pa, pb) if max(abs(u - v) for u, v in zip(p, q)) > 24) / float(len(pa))


def look_down(game):
    # The first motion after capture only records where the pointer is; the
    # second turns the view down at the grass a step ahead.
    for dy in ("1", "300"):
        game._xdotool("mousemove_relative", "--", "0", dy)
        time.sleep(0.5)


def sfx_switch(on):
    def shown(im):
        area = im.region(SFX_TOGGLE[0] - 25, SFX_TOGGLE[1] - 8, SFX_TOGGLE[0] + 25, SFX_TOGGLE[1] + 8, step=2)
        if on:
            return sum(1 for p in area if p[1] > 120 and p[0] < 90) > 0.8 * len(area)
        return sum(1 for p in area if p[0] > 60 and p[0] > p[1] + 15) > 0.6 * len(area)
    return shown


def title_music(s):
    cap_path, env = wave_env(s, "title")
    game = s.start_game("title", extra_env=env)
    win = game.wait_window()
    game.title_screen(win)
    cap = Capture(cap_path)
    wait_audio(game, cap, 7.5, "7.5 s of captured sound")
    x = cap.samples()
    start, length = 5 * RATE, 2 * RATE
    a55, a110 = amplitude(x, start, length, 55), amplitude(x, start, length, 110)
    others = max(amplitude(x, start, length, f) for f in (47, 65, 95, 125))
    print("title screen: 55 Hz %.5f, 110 Hz %.5f, other tones up to %.6f" % (a55, a110, others))
    check(a55 > 0.003 and a55 > 10 * others, "55 Hz at %.5f, other tones up to %.5f" % (a55, others))
    check(a110 > 0.003 and a110 > 10 * others, "110 Hz at %.5f, other tones up to %.5f" % (a110, others))
    game.close_and_check_exit(win)
    check(cap.finished(), "the capture was not finished: the device stayed open")
    check(SILENT_LINE not in game.stderr(), "silent with a device:\n" + game.stderr())


def break_then_silence(s):
    cap_path, env = wave_env(s, "world")
    game = s.start_game("world", extra_env=env)
    win = game.wait_window()
    game.flat_world(win)
    look_down(game)
    cap = Capture(cap_path)

    # A left click breaks the grass in front (it shows in the hotbar): a burst
    # well above the music.
    # Enough music before the click to compare the burst with.
    wait_audio(game, cap, 4.0, "4 s of captured sound before the click")
    shot = game.screenshot()
    before = cap.seconds()
    check(before >= 4, "only %.1f s captured" % before)
    press_captured(game)
    game.wait_screen(lambda im: slot_changed(shot, im) > 0.2, what="the broken grass in the hotbar")
    wait_audio(game, cap, before + 2.0, "2 s of sound after the click")
    x = cap.samples()
    at = int(before * RATE)
    # The music's chords peak unevenly (a loud one can reach 0.19 where most
    # stay near 0.1): the burst must stand well above the music just before
    # the click, and clearly above the loudest chord of the last three seconds.
    music, burst = peak(x, at - 3 * RATE, at - RATE // 4), peak(x, at - RATE // 4, at + 2 * RATE)
    recent = peak(x, at - RATE, at - RATE // 4)
    print("break: burst peak %.4f, music peak %.4f, music in the last second %.4f" % (burst, music, recent))
    check(burst > 0.15 and burst > 2.5 * recent and burst > 1.5 * music,
          "break burst %.4f over music %.4f (last second %.4f)" % (burst, music, recent))

    # Pause, SOUND, Sound FX off: nothing more is heard, music included.
    game.key(win, "Escape")
    game.wait_screen(pause_menu_shown, what="the pause menu")
    game.click(win, *SOUND_BUTTON)
    game.wait_screen(sfx_switch(True), what="the sound panel with Sound FX on")
    game.click(win, *SFX_TOGGLE)
    game.wait_screen(sfx_switch(False), what="Sound FX switched off")
    off = cap.seconds()
    wait_audio(game, cap, off + 2.0, "2 s of sound after Sound FX off")
    game.key(win, "Escape")  # closes the sound panel; the pause menu stays
    game.wait_screen(lambda im: pause_menu_shown(im) and not sfx_switch(False)(im), what="the pause menu alone")
    game.click(win, *QUIT_BUTTON)
    check(game.wait_exit(90) == 0, "exit status %s\n%s" % (game.returncode, game.stderr()))
    check(cap.finished(), "the capture was not finished: the device stayed open")
    x = cap.samples()
    tail = x[int((off + 0.3) * RATE):]
    check(len(tail) > RATE, "only %d samples after Sound FX off" % len(tail))
    loud = max(abs(v) for v in tail)
    check(loud == 0, "sound after Sound FX off: peak %d" % loud)


def no_backend(s):
    game = s.start_game("silent", extra_env={"ALSOFT_DRIVERS": "no-such-backend"})
    win = game.wait_window()
    game.title_screen(win)
    game.close_and_check_exit(win)
    err = game.stderr()
    print("standard error without a backend: %r" % err)
    check(err.count(SILENT_LINE) == 1, "the silent line %d times in:\n%s" % (err.count(SILENT_LINE), err))


def case():
    with Session() as s:
        no_backend(s)
        title_music(s)
        break_then_silence(s)


run_case(case)
