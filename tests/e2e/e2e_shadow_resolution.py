"""A finer shadow map keeps the shadows: in a new world with the HIGH preset
the player stands in the spawn rotunda's sunlit middle, and the floor under
the dome, farther off, lies in its shadow. After Pause > GRAPHICS > Shadow
Res 2048 (the panel then shows 2048 chosen) and back to play, that floor is
still darker than the lit floor beside the player, as it was at 512; a
depth texture left at its first size lost the shadow (the floor under the
dome as bright as the rest)."""
import os

from dmharness import OVERLAY_LOOK_STEP, Session, check, in_play, pause_menu_shown, run_case

# At 1280 x 720, rows from the top: a band of the floor under the dome, and
# one of the lit floor between the player's feet and the hotbar.
UNDER_ROWS, BESIDE_ROWS = (415, 465), (560, 640)
# Pause menu: GRAPHICS. The graphics panel (640 x 540, centred): the Shadow
# Res buttons, 40 x 18 from x 778 every 44 pixels, rows 352 to 370; its
# close button.
PAUSE_GRAPHICS = (640, 398)
SHADOW_RES_X = {512: 778, 1024: 822, 2048: 866, 4096: 910}
SHADOW_RES_ROWS = (353, 369)
GRAPHICS_CLOSE = (945, 105)
# How much darker the light tiles under the dome are (out of 255): about 18
# with the shadow, none without it.
SHADE = 8


def floor_light(im, ox, oy, rows):
    """The mean of the brighter half of the band's pixels: the light tiles."""
    values = sorted(sum(im.pixel(ox + x, oy + y)) / 3.0 for y in range(rows[0], rows[1], 2)
                    for x in range(0, 1280, 2))
    top = values[len(values) // 2:]
    return sum(top) / len(top)


def chosen(im, ox, oy, res):
    """Whether the panel shows that shadow resolution's button lit (full
    blue, the others at 0.4 over the panel)."""
    x = SHADOW_RES_X[res]

    def lit(p):
        return p[2] > 170 and 100 < p[1] < 160 and p[0] < 90
    return im.share(lit, ox + x + 1, oy + SHADOW_RES_ROWS[0], ox + x + 39, oy + SHADOW_RES_ROWS[1], step=1) > 0.3


def shaded(s, im, ox, oy, name):
    under, beside = floor_light(im, ox, oy, UNDER_ROWS), floor_light(im, ox, oy, BESIDE_ROWS)
    im.save(os.path.join(s.artifacts, name + ".ppm"))
    return under, beside


def case():
    with Session() as s:
        game = s.start_game("shadow_res", graphics_preset="high")
        win = game.wait_window()
        game.new_world(win, what="the world at the rotunda")
        ox, oy, _, _ = game.geometry(win)
        before = game.wait_view_settled()
        under0, beside0 = shaded(s, before, ox, oy, "at_512")
        check(under0 < beside0 - SHADE,
              "at 512 the floor under the dome (%.1f) is not darker than the lit floor (%.1f)" % (under0, beside0))

        game.key(win, "Escape")
        game.wait_screen(pause_menu_shown, timeout=60, what="the pause menu", step=OVERLAY_LOOK_STEP)
        game.click(win, *PAUSE_GRAPHICS)
        game.wait_screen(lambda im: chosen(im, ox, oy, 512), what="the graphics panel with 512 chosen",
                         step=OVERLAY_LOOK_STEP)
        game.click(win, SHADOW_RES_X[2048] + 20, sum(SHADOW_RES_ROWS) // 2)
        game.wait_screen(lambda im: chosen(im, ox, oy, 2048) and not chosen(im, ox, oy, 512),
                         what="2048 chosen on the graphics panel", step=OVERLAY_LOOK_STEP)
        game.click(win, *GRAPHICS_CLOSE)
        game.wait_screen(lambda im: not chosen(im, ox, oy, 2048), what="the graphics panel closed",
                         step=OVERLAY_LOOK_STEP)
        game.key(win, "Escape")
        game.wait_screen(lambda im: not pause_menu_shown(im) and in_play(im), timeout=60, what="play again",
                         step=OVERLAY_LOOK_STEP)

        after = game.wait_view_settled()
        under1, beside1 = shaded(s, after, ox, oy, "at_2048")
        check(under1 < beside1 - SHADE,
              "at 2048 the floor under the dome (%.1f) is as bright as the lit floor (%.1f): the shadow is gone"
              % (under1, beside1))
        check(abs(under1 - under0) < SHADE,
              "the floor under the dome changed from %.1f to %.1f with the finer shadow map" % (under0, under1))
        game.close_and_check_exit(win, 90)


run_case(case)
