"""A new player's maps: the minimap stands in the top-right corner with its
frame and the "Day 1" line under the season, and after a short walk its
picture shows the land; M opens the full map (a dark backdrop, the framed
square) whose picture shows terrain, a left click on it places "WP1" where
the click landed and a right click removes it, the wheel changes the length
of its scale bar, and M closes it again."""
from dmharness import Session, check, in_play, run_case, wait_until

W, H = 1280, 720

# The full map's square: 0.82 of the height, centred.
SIDE = 0.82 * H
LEFT, BOTTOM = (W - SIDE) / 2.0, (H - SIDE) / 2.0


def close(p, want, tol):
    return all(abs(a - b) <= tol for a, b in zip(p, want))


def count(im, pred, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if pred(im.pixel(x, y)))


def minimap_framed(im):
    # The frame (0.7, 0.7, 0.8) at 0.9 over the dark panel, along the picture's left edge.
    p = im.pixel(W - 89, 60)
    return 150 <= p[0] <= 180 and abs(p[0] - p[1]) <= 3 and 15 <= p[2] - p[0] <= 32


def text_rows(y_from_bottom, scale=1.2):
    """The window rows (from the top) of a text line the game places by its
    lower edge, y from the bottom."""
    return int(H - y_from_bottom - 8 * scale), int(H - y_from_bottom)


def day_one(im):
    # "Day 1" (five glyphs at scale 1.2, centred on the picture) in (0.75, 0.75, 0.8);
    # "Spring" above it in (0.55, 0.95, 0.55).
    def day_ink(p):
        return close(p, (191, 191, 204), 4)
    left, right = int(W - 88 + 16), int(W - 88 + 16 + 48)
    y0, y1 = text_rows(H - 158)
    inside = count(im, day_ink, left, y0, right, y1)
    beyond = count(im, day_ink, right + 1, y0, W - 2, y1)
    s0, s1 = text_rows(H - 144)
    spring = count(im, lambda p: close(p, (140, 242, 140), 4), int(W - 77), s0, W - 18, s1)
    return inside >= 12 and beyond == 0 and spring >= 12


def map_open(im):
    # The frame (0.6, 0.65, 0.75) just left of the square, and the backdrop
    # darkening what lies outside it.
    frame = im.pixel(int(LEFT) - 2, H // 2)
    return close(frame, (153, 166, 191), 3) and max(im.pixel(40, H // 2)) <= 75


def scale_bar_length(im):
    """The white bar's run along a row of the bar, from its left end."""
    row = int(H - (BOTTOM + 10) - 2)
    x = int(LEFT + 11)
    run = 0
    while x < W and min(im.pixel(x, row)) > 200:
        run += 1
        x += 1
    return run


def colours(im, x0, y0, x1, y1, step=2):
    """The distinct colours of a box (window pixels from the top-left)."""
    return {im.pixel(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step)}


def minimap_shows_land(im):
    # The 80 x 80 picture (its top edge 102 - 80 pixels below the window's
    # top): the land's many shades, not the panel's one card colour.
    return len(colours(im, W - 88 + 2, 24, W - 8 - 2, 100)) >= 12


def map_shows_terrain(im):
    # The square's picture: many shades of land, little of its dark ground.
    x0, y0 = int(LEFT) + 4, int(H - BOTTOM - SIDE) + 4
    x1, y1 = int(LEFT + SIDE) - 4, int(H - BOTTOM) - 4
    ground = im.share(lambda p: close(p, (13, 20, 31), 3), x0, y0, x1, y1)
    return map_open(im) and ground < 0.05 and len(colours(im, x0, y0, x1, y1, step=8)) >= 20


WP1 = (255, 102, 102)   # the first waypoint's colour (1.0, 0.4, 0.4)


def marker_at(im, x, y):
    # The marker's inner 4 x 4 square in the waypoint's colour, centred where clicked.
    return all(close(im.pixel(x + dx, y + dy), WP1, 6) for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        game.new_world(win, ready=lambda im: in_play(im) and minimap_framed(im), what="the minimap in a new world")
        shot = game.wait_screen(day_one, what='the "Day 1" line under the minimap')
        check(not map_open(shot), "the full map shows before M")

        # A short walk: the minimap refreshes round the player as it goes.
        game._xdotool("keydown", "--window", win, "w")
        try:
            game.wait_game_time(1.0)
        finally:
            game._xdotool("keyup", "--window", win, "w")
        shot = game.wait_screen(minimap_shows_land, timeout=60, what="the minimap's picture of the land")
        shot.save(s.artifacts + "/minimap.ppm")

        game.key(win, "m")
        shot = game.wait_screen(map_shows_terrain, timeout=60, what="the full map's picture of the terrain")
        shot.save(s.artifacts + "/full_map.ppm")

        # A left click in the square places WP1 there; a right click removes it.
        cx, cy = W // 2 + 70, H // 2 - 50
        check(not marker_at(shot, cx, cy), "a marker before the click")
        game.click(win, cx, cy)
        shot = game.wait_screen(lambda im: marker_at(im, cx, cy), what="WP1's marker where the click landed")
        shot.save(s.artifacts + "/waypoint.ppm")
        game.click(win, cx + 3, cy + 2, button=3)
        game.wait_screen(lambda im: not marker_at(im, cx, cy), what="WP1 removed by the right click")
        # Zoom 4: the bar stands for 100 blocks, 25 texels.
        at4 = scale_bar_length(shot)
        check(abs(at4 - 25 * SIDE / 512) <= 2, "scale bar %d pixels at zoom 4" % at4)

        game._xdotool("mousemove", "--window", win, W // 2, H // 2)
        game._xdotool("click", "5")   # wheel toward the player: zoom out to 5.32, a 500-block bar
        wider = 500 / (4 * 1.33) * SIDE / 512
        wait_until(lambda: abs(scale_bar_length(game.screenshot()) - wider) <= 2, 20,
                   what="the scale bar grown to 500 blocks")
        game._xdotool("click", "4")
        game._xdotool("click", "4")   # zoom in twice: 3.99, back to 100 blocks
        narrower = 100 / (4 * 1.33 * 0.75 * 0.75) * SIDE / 512
        wait_until(lambda: abs(scale_bar_length(game.screenshot()) - narrower) <= 2, 20,
                   what="the scale bar back to 100 blocks")

        game.key(win, "m")
        game.wait_screen(lambda im: not map_open(im) and minimap_framed(im), what="the full map closed")
        check(game.running(), "the game stopped")
        game.close_and_check_exit(win)


run_case(case)
