"""The NPC context menu as the end-to-end cases meet it: where the game puts
it for a window, how to tell it is up, and how a player in a prepared save
turns to face the NPC ahead (the villager before pressing E); the dialogue
that TALK opens beside it."""
import math

from dmharness import HALF_VIEW_DEGREES, LOOK_STEP, PIXELS_PER_DEGREE, near, trace

MENU_ROWS = 7  # TALK QUEST GIFT BUILD COLONY ATTACK INSPECT BATTLE


class MenuPlaces:
    """The menu's places in screen pixels (y from the top), as the game
    computes them for a w x h window at (ox, oy); the panel cases add their
    own panel's place."""

    def __init__(self, ox, oy, w, h):
        self.ox, self.oy, self.w, self.h = ox, oy, w, h

    def at(self, x, y_up):
        return int(self.ox + x), int(self.oy + self.h - y_up)

    # The context menu: 200 wide, 32 (n + 1) + 8 high, centred.
    def menu(self):
        hp = 32 * (MENU_ROWS + 1) + 8
        x0, y0 = (self.w - 200) // 2, (self.h - hp) / 2
        return x0, y0, y0 + hp

    def menu_row_centre(self, i):
        x0, _, top = self.menu()
        return self.at(x0 + 100, top - 32 * i - 9)


def menu_shown(p, whole=False):
    """The menu's header and rule in their colours; with `whole`, also its
    body and the unlit TALK row."""
    x0, y0, top = p.menu()

    def pred(im):
        header = im.pixel(*p.at(x0 + 150, top - 12))
        rule = im.pixel(*p.at(x0 + 150, top - 23))
        if not (near(header, (31, 20, 46), 12) and near(rule, (128, 77, 230), 20)):
            return False
        if not whole:
            return True
        body = im.pixel(*p.at(x0 + 100, y0 + 4))
        talk = im.pixel(*p.at(x0 + 8, top - 41))
        return near(body, (18, 15, 23), 12) and near(talk, (24, 17, 34), 14)
    return pred


def face_npc(game, win, down=100):
    """Loads the first world and turns the view `down` pixels of mouse motion
    down, onto the NPC the prepared save stands ahead of the player (100 aims
    at the chest of one three blocks ahead); the last frame drawn."""
    game.enter_saved_world(win)
    game.capture_pointer(frames=1)
    game._xdotool("mousemove_relative", "--", "0", str(down))
    return game.wait_frames(3)


def goblin_blue(p):
    """The lit side of the Goblin's blue clothes, (64, 104, 160) or near it:
    not the bluish shade of grass and stone far off (darker) nor the sky at
    the horizon (greener)."""
    r, g, b = p
    return 40 <= r <= 96 and 72 <= g <= 116 and b >= 148 and b - r >= 64 and b - g >= 40


def aim_at(game, im, pred=goblin_blue, least=12, near_enough=8):
    """Turns the view onto the middle of what `pred` picks out near the
    cross-hair, as a player follows a foe with the mouse: only within a sixth
    of the width and a quarter of the height of it, where a Goblin driven
    about its lane stays, so that nothing far off draws the view away once
    it is dead. Nothing when too little of it is in view or it is already
    under the cross-hair."""
    w, h = im.width, im.height
    xs, ys = [], []
    for y in range(h // 4, h * 3 // 4, 4):
        for x in range(w // 3, w * 2 // 3, 4):
            if pred(im.pixel(x, y)):
                xs.append(x)
                ys.append(y)
    if len(xs) < least:
        return
    dx, dy = sum(xs) / len(xs) - w / 2.0, sum(ys) / len(ys) - h / 2.0
    if abs(dx) < near_enough and abs(dy) < near_enough:
        return
    focal = (h / 2.0) / math.tan(math.radians(HALF_VIEW_DEGREES))

    def travel(d):
        turn = math.degrees(math.atan(d / focal)) * PIXELS_PER_DEGREE
        return int(round(max(-LOOK_STEP, min(LOOK_STEP, turn))))
    trace("aim: %d px of blue, %+.0f, %+.0f off the cross-hair" % (len(xs), dx, dy))
    game._xdotool("mousemove_relative", "--", str(travel(dx)), str(travel(dy)))


def strike(game, strikes=80, until=None):
    """Left clicks at the cross-hair, as a player striking the NPC ahead
    keeps striking: the Goblin closes in, sidesteps and is driven back by the
    blows, so before each strike the view follows it (`aim_at`). Once it
    stood at the lane's far end off to the side, and eighty strikes at the
    spot it had left only mined the floor. A quarter second of the game's own
    time between strikes: on a starved machine a quarter of wall time may
    hold no frame, and strikes would fall within one swing's cool-down. Stops
    early once `until()` holds; the last frame drawn."""
    shot = game.screenshot()
    for _ in range(strikes):
        if until is not None and until():
            break
        aim_at(game, shot)
        game._xdotool("click", "1")
        shot = game.wait_game_time(0.25)
    return shot


def face_villager(game, win):
    """Loads the first world and aims at the chest of the villager standing
    ahead; the window's geometry (ox, oy, w, h)."""
    face_npc(game, win)
    return game.geometry(win)


class DialoguePlaces(MenuPlaces):
    """The menu's and the dialogue's places in screen pixels."""

    # The dialogue: 480 x 300, centred.
    def dialogue(self):
        return (self.w - 480) // 2, (self.h - 300) // 2

    # The order buttons stand right of the dialogue, the first at the top.
    def order_centre(self, i):
        x0, y0 = self.dialogue()
        return self.at(x0 + 545, y0 + 286 - 33 * i)


def dialogue_shown(p):
    x0, y0 = p.dialogue()

    def pred(im):
        header = im.pixel(*p.at(x0 + 200, y0 + 290))
        history = im.pixel(*p.at(x0 + 300, y0 + 100))
        return near(header, (26, 18, 46), 12) and near(history, (10, 10, 20), 12)
    return pred


def history_row_lit(im, p, row_y):
    """Whether the history row drawn at y0 + row_y holds text (light glyph pixels)."""
    x0, y0 = p.dialogue()
    lit = 0
    for yy in range(int(y0 + row_y), int(y0 + row_y + 8)):
        for xx in range(x0 + 16, x0 + 300, 2):
            if min(im.pixel(*p.at(xx, yy))) > 180:
                lit += 1
    return lit > 10


def talk_to_villager(game, win):
    """Facing the villager ahead: E opens her menu, TALK the dialogue; the
    dialogue's places."""
    ox, oy, w, h = face_villager(game, win)
    p = DialoguePlaces(ox, oy, w, h)
    game.key(win, "e")
    game.wait_screen(menu_shown(p, whole=True), timeout=30, what="the NPC context menu")
    game.screenshot("context_menu")
    game.click(win, *(c - o for c, o in zip(p.menu_row_centre(1), (ox, oy))))
    game.wait_screen(dialogue_shown(p), timeout=30, what="the dialogue panel")
    return p
