"""Loading a save that cannot be read: the game says so on standard error and
on screen, plays a fresh world, and never writes over the file it could not
read."""
import glob
import os

from dmharness import Session, check, not_black, run_case


def case():
    with Session() as s:
        work, home = s.new_workdir("broken")
        os.makedirs(os.path.join(work, "saves"))
        broken = os.path.join(work, "saves", "broken.vxl")
        junk = b"VXLW" + bytes(range(256)) * 4
        with open(broken, "wb") as f:
            f.write(junk)

        game = s.start_game(workdir=work)
        win = game.wait_window()
        game.load_first_world(win)

        # The notice box sits in the upper middle: dark, with reddish text.
        def notice(im):
            sky = im.pixel(640, 60)
            box = im.pixel(640, 182)
            text = im.share(lambda p: p[0] > 150 and p[1] < 160 and p[2] < 140, 300, 180, 980, 200, step=1)
            return not_black(sky) and max(box) < 70 and text > 0.02
        game.wait_screen(notice, timeout=60, what="the failed-load notice").save(s.artifacts + "/notice.ppm")
        check("Failed to load save: saves/broken.vxl\n" in game.stderr(), "stderr: %r" % game.stderr())

        game.close_and_check_exit(win)
        with open(broken, "rb") as f:
            check(f.read() == junk, "the file that failed to load was changed")
        fresh = [p for p in glob.glob(os.path.join(work, "saves", "*.vxl")) if p != broken]
        check(len(fresh) == 1 and os.path.basename(fresh[0]).startswith("world_"),
              "the fresh world's file: %r" % fresh)
        with open(fresh[0], "rb") as f:
            check(f.read(4) == b"VXLW", "the fresh world's file is not a world file")


run_case(case)
