"""A new player sees the bottom HUD: the health orb full and green at the
bottom left, the mana orb blue at the bottom right. Q opens the character
screen (its header bar shows), C moves the gold bar to the ATTRS tab, Escape
closes the screen and mouse look turns the view again. Z opens the emote
wheel (its centre text over the dark disc) and closes it; open again, the
sector under the pointer lights up and follows it, and a click on a sector
closes the wheel; Escape closes it too, with no pause menu."""
import math
from dmharness import Session, check, in_play, pause_menu_shown, run_case, wait_until

W, H = 1280, 720
PX, PY = (W - 680) / 2.0, (H - 520) / 2.0   # the character screen's panel origin
TAB_PITCH = 680 / 9.0


def close(p, want, tol):
    return all(abs(a - b) <= tol for a, b in zip(p, want))


def hp_green(im):
    # full health: (0, 0.55, 0) at full brightness
    return close(im.pixel(40, 660), (0, 140, 0), 12)


def mp_blue(im):
    return close(im.pixel(1240, 660), (64, 102, 255), 12)


def hud_shown(im):
    # In play (under the spawn rotunda's dome the top rows need not be sky).
    return in_play(im) and hp_green(im) and mp_blue(im)


def header_shown(im):
    # the header bar (0.14, 0.11, 0.06) just right of the panel's left edge
    return close(im.pixel(310, 95), (36, 28, 15), 5)


def gold_bar_on(im, tab):
    # the current tab's 3-pixel gold bar (0.85, 0.68, 0.22), rows 108-110 from the top
    x = int(PX + TAB_PITCH * tab + 36)
    return close(im.pixel(x, 109), (217, 173, 56), 8)


def centre_moved(before, im):
    a = before.region(320, 120, 960, 600, 8)
    b = im.region(320, 120, 960, 600, 8)
    moved = sum(1 for p, q in zip(a, b) if max(abs(u - v) for u, v in zip(p, q)) > 24)
    return moved / float(len(a)) > 0.2


def wheel_text(p):
    # the wheel's centre text, (0.98, 0.9, 0.4)
    return p[0] > 200 and p[1] > 180 and p[0] - p[2] > 80


def centre_text(im):
    """The share of the wheel's text colour in the middle of its centre line
    (where "CLICK SEGMENT | Z TO CLOSE" and every emote's label fall)."""
    return im.share(wheel_text, 600, 357, 680, 368, step=1)


def wheel_shown(im):
    """The emote wheel: its centre text over the dark disc."""
    disc = im.share(lambda p: max(p) < 60, 612, 318, 668, 342, step=2)
    return centre_text(im) > 0.05 and disc > 0.9


def wheel_point(sector, radius=170):
    """Window pixel (from the top) inside a sector of the emote wheel, clear of its label."""
    a = math.pi * (0.2 * sector + 0.1)
    return int(W / 2 + radius * math.cos(a)), int(H / 2 - radius * math.sin(a))


def lit(im, sector):
    """The hovered sector's colour at alpha 0.88: WAVE (0.4, 0.85, 0.4) or
    POINT (0.8, 0.5, 0.2), little of the view showing through."""
    r, g, b = im.pixel(*wheel_point(sector))
    if sector == 0:
        return g > 170 and g - r > 60 and g - b > 60
    return r > 165 and r - b > 90 and r - g > 40


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        game.new_world(win, ready=hud_shown, what="the world with the health and mana orbs")
        game.screenshot("hud")

        game.key(win, "q")
        shot = game.wait_screen(lambda im: header_shown(im) and gold_bar_on(im, 0), what="the character screen")
        shot.save(s.artifacts + "/character_screen.ppm")
        check(not gold_bar_on(shot, 7), "the gold bar is on two tabs")

        game.key(win, "c")
        shot = game.wait_screen(lambda im: header_shown(im) and gold_bar_on(im, 7), what="the gold bar on tab 7")
        check(not gold_bar_on(shot, 0), "the gold bar stayed on tab 0")

        game.key(win, "Escape")
        before = game.wait_screen(lambda im: not header_shown(im) and hp_green(im) and mp_blue(im),
                                 what="the screen closed")

        # Mouse look: the first motion after capture only records the
        # pointer, so the view is nudged down until the picture follows.
        def turned():
            game._xdotool("mousemove_relative", "--", "0", "1")
            game._xdotool("mousemove_relative", "--", "0", "250")
            return centre_moved(before, game.screenshot())
        wait_until(turned, 20, step=0.3, what="mouse look turning the view")
        check(game.running(), "the game stopped")

        # Z opens the emote wheel and closes it again.
        game.key(win, "z")
        shot = game.wait_screen(wheel_shown, what="the emote wheel")
        shot.save(s.artifacts + "/emote_wheel.ppm")
        game.key(win, "z")
        game.wait_screen(lambda im: centre_text(im) < 0.01, what="the emote wheel closed")

        # Open again, the pointer on a sector lights it up and the highlight
        # follows the pointer. (Freeing the pointer warps it without telling
        # the game, so each look moves it by a pixel to make it report.)
        game.key(win, "z")
        game.wait_screen(wheel_shown, what="the emote wheel again")

        def hover(sector, lit, what):
            step = [0]

            def look():
                step[0] += 1
                game._xdotool("mousemove", "--window", win, *wheel_point(sector, 170 + step[0] % 2))
                return lit(game.screenshot())
            wait_until(look, 30, step=0.3, what=what)
        hover(0, lambda im: lit(im, 0), "WAVE lit under the pointer")
        hover(5, lambda im: lit(im, 5) and not lit(im, 0), "the highlight following the pointer to POINT")
        game.click(win, *wheel_point(5))
        game.wait_screen(lambda im: centre_text(im) < 0.01, what="the wheel closed by the click")
        # Escape closes the wheel as Z does, with no pause menu over the world.
        game.key(win, "z")
        game.wait_screen(wheel_shown, what="the emote wheel once more")
        game.key(win, "Escape")
        shot = game.wait_screen(lambda im: centre_text(im) < 0.01, what="the wheel closed by Escape")
        check(not pause_menu_shown(shot), "Escape opened the pause menu over the wheel")
        game.close_and_check_exit(win)


run_case(case)
