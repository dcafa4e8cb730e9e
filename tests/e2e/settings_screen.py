"""The title screen's SETTINGS as the cases read it: the render distance its
slider's knob stands at."""

# The render-distance slider on SETTINGS at 1280 x 720: its bar 500 wide from
# x 390, rows 200 to 209 from the top (4 to 40 chunks); the knob, 18 x 18, light grey.
BAR_X, BAR_W, BAR_ROW = 390, 500, 205


def knob_chunks(im, ox, oy):
    """The render distance the slider's knob stands at, or None."""
    def knob(x):
        p = im.pixel(ox + x, oy + BAR_ROW)
        return 170 <= p[0] <= 240 and abs(p[0] - p[1]) <= 3 and abs(p[0] - p[2]) <= 3
    xs = [x for x in range(BAR_X - 12, BAR_X + BAR_W + 12) if knob(x)]
    if not 14 <= len(xs) <= 20 or max(xs) - min(xs) > 20:
        return None
    centre = (min(xs) + max(xs)) / 2.0
    return int(round(4 + 36 * (centre - BAR_X) / BAR_W))
