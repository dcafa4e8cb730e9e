"""A new player faces their own companion Wolf two blocks ahead, with one item
in the bag. E opens the companion panel (its colours where its rectangles are
computed); a click on the bag's stack moves it into the companion's storage
(the slot's icon leaves the bag side, the storage slot fills). After the
window closes, the saved files hold the stack in the Wolf's storage and no
longer in the bag."""
from npc_menu import MenuPlaces, face_villager
from dmharness import CaseFailed, Session, check, make_save, near, run_case, show_save

ITEM = 28  # NPC WAND: a plain item stack, nothing stored beside it


class Places(MenuPlaces):
    # The companion panel: 906 x 420 (the left half 524 high), centred on 420.
    def panel(self):
        return (self.w - 906) / 2, (self.h - 420) / 2

    def bag_slot(self, g):
        x0, y0 = self.panel()
        return x0 + 8 + 44 * (g % 9), y0 + 8 + 44 * (g // 9)

    def storage_slot(self, k):
        x0, y0 = self.panel()
        return x0 + 498 + 52 * (k % 5), y0 + (66 if k < 5 else 14)


def panel_shown(p):
    x0, y0 = p.panel()

    def pred(im):
        band = im.pixel(*p.at(x0 + 600, y0 + 405))     # the sheet's header band
        rule = im.pixel(*p.at(x0 + 600, y0 + 393))     # its blue rule
        left = im.pixel(*p.at(x0 + 440, y0 + 300))     # the player's side, beside the bag grid
        return near(band, (26, 20, 46), 12) and near(rule, (102, 179, 255), 24) and near(left, (18, 15, 26), 12)
    return pred


def slot_fill(im, p, x, y, size):
    """How many pixels of the slot's middle differ from an empty slot's fill."""
    lit = 0
    for yy in range(int(y + 6), int(y + size - 6)):
        for xx in range(int(x + 6), int(x + size - 6)):
            if not near(im.pixel(*p.at(xx, yy)), (26, 20, 36), 14):
                lit += 1
    return lit


def case():
    with Session() as s:
        work, path = make_save(s, "companion", "--pet", ITEM)
        before = show_save(path)
        check("bag 0 %d 1" % ITEM in before, "the made save's bag: %r" % before)
        game = s.start_game(workdir=work)
        win = game.wait_window()
        ox, oy, w, h = face_villager(game, win)
        p = Places(ox, oy, w, h)
        # The Wolf stands lower than a villager: aim a little lower each try
        # until E finds it.
        opened = None
        for _ in range(6):
            game.key(win, "e")
            try:
                opened = game.wait_screen(panel_shown(p), timeout=5, what="the companion panel")
                break
            except CaseFailed:
                game._xdotool("mousemove_relative", "--", "0", "40")
                game.wait_frames(2)
        check(opened is not None, "E on the companion opened no panel")
        game.screenshot("companion_panel")
        bx, by = p.bag_slot(0)
        sx, sy = p.storage_slot(0)
        check(slot_fill(opened, p, sx, sy, 44) == 0, "the storage slot is not empty before the click")
        cx, cy = p.at(bx + 20, by + 20)
        game.click(win, cx - ox, cy - oy)
        game.wait_screen(lambda im: panel_shown(p)(im) and slot_fill(im, p, sx, sy, 44) > 10,
                         timeout=30, what="the stack in the companion's storage")
        game.screenshot("stored")
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())
        after = show_save(path)
        check(not any(line.startswith("bag ") for line in after), "the bag after storing: %r" % after)
        stored = [line for line in after if line.startswith("storage ")]
        check(len(stored) == 1 and stored[0].split()[2:] == ["0", "0", str(ITEM), "1"],
              "the companion's storage: %r" % stored)


if __name__ == "__main__":
    run_case(case)
