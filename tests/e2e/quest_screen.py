"""The quest panel as the end-to-end cases meet it: its place for a window,
its ACCEPT button and status label, and opening it through the NPC menu's
QUEST row for the NPC ahead."""
from npc_menu import MenuPlaces, menu_shown
from dmharness import near

QUEST_ROW = 2  # row 1 is TALK

OFFERED = (230, 204, 26)   # (0.9, 0.8, 0.1)
ACTIVE = (51, 255, 102)    # (0.2, 1.0, 0.4)
TITLE_BAR = (20, 26, 51)   # (0.08, 0.10, 0.20), opaque
ACCEPT_BOX = (25, 89, 31)  # (0.1, 0.35, 0.12) at 0.95 over the dark frame


class Panels(MenuPlaces):
    """The menu's and the quest panel's places in screen pixels."""

    # The quest panel: 460 x 340, centred.
    def quest(self):
        return (self.w - 460) / 2, (self.h - 340) / 2


def status_has(im, p, colour):
    """Whether the status label's cells hold a glyph pixel of this colour."""
    x0, y0 = p.quest()
    for yy in range(int(y0 + 318), int(y0 + 327)):
        for xx in range(int(x0 + 340), int(x0 + 412)):
            if near(im.pixel(*p.at(xx, yy)), colour, 16):
                return True
    return False


def panel_shown(p):
    x0, y0 = p.quest()
    return lambda im: near(im.pixel(*p.at(x0 + 250, y0 + 335)), TITLE_BAR, 10)


def accept_shown(im, p):
    x0, y0 = p.quest()
    return near(im.pixel(*p.at(x0 + 100, y0 + 14)), ACCEPT_BOX, 14)


def open_quest_panel(game, win, p):
    game.key(win, "e")
    game.wait_screen(menu_shown(p), timeout=30, what="the NPC context menu")
    x, y = p.menu_row_centre(QUEST_ROW)
    game.click(win, x - p.ox, y - p.oy)
    game.wait_screen(panel_shown(p), timeout=30, what="the quest panel")
