"""A trade request asks before any window opens. Ann hosts, Bob joins; both
stand at the spawn, inside each other, so Bob's right click picks Ann and
opens the player menu. His TRADE opens his own window at once; Ann's screen
shows "Bob wants to trade" with ACCEPT and DECLINE, and no trade window.
DECLINE closes her question and Bob's window. A second request, ACCEPTed,
opens Ann's window, which closes when Bob leaves."""
from dmharness import Session, check, near, run_case
import multiplayer as mp

# In the 1280 x 720 window, y from the top. The player menu opens at the
# middle; its TRADE entry (input/use/player_action_popup.h).
TRADE_ENTRY = (720, 412)
TRADE_BLUE = (51, 153, 230)
# The question (ui/panels/trade_panel.h): 360 x 110 across the middle, its
# top a fifth of the way down; the buttons' left ends, beside their labels.
ACCEPT_BOX = (480, 206, 516, 234)
DECLINE_BOX = (652, 206, 686, 234)
ACCEPT_GREEN = (13, 140, 13)
DECLINE_RED = (128, 20, 20)
ACCEPT_AT = (554, 220)
DECLINE_AT = (726, 220)
# The trade window: its CONFIRM button, right of its label.
CONFIRM_BOX = (560, 310, 630, 336)
CONFIRM_GREEN = (31, 82, 13)


def filled(im, box, rgb, share=0.8):
    return im.share(lambda p: near(p, rgb, 40), *box, step=3) >= share


def asked(im):
    return filled(im, ACCEPT_BOX, ACCEPT_GREEN) and filled(im, DECLINE_BOX, DECLINE_RED)


def window_open(im):
    return filled(im, CONFIRM_BOX, CONFIRM_GREEN)


def request_trade(bob, bwin):
    """Bob's right click on Ann (at the spawn, inside him), then TRADE."""
    bob._xdotool("click", "--window", bwin, "3")
    bob.wait_screen(lambda im: near(im.pixel(*TRADE_ENTRY), TRADE_BLUE, 50), timeout=60, what="Bob's player menu")
    bob.click(bwin, *TRADE_ENTRY)
    bob.wait_screen(window_open, timeout=60, what="Bob's trade window")


def case():
    mp.wait_port_free("Ann's host")
    with Session() as s:
        ann = s.start_game("ann", own_display=True)
        awin = ann.wait_window()
        ann.login(awin, "Ann", "ann-secret")
        mp.host(ann, awin, "Ann's host")
        with ann.held_still():
            bob = s.start_game("bob", own_display=True)
            bwin = bob.wait_window()
            bob.login(bwin, "Bob", "bob-secret")
        mp.join(bob, bwin, "Bob")
        bob.wait_view_settled(timeout=240, what="Bob's view settled")

        # 1. Asked, nothing open on Ann's side; DECLINE closes both.
        request_trade(bob, bwin)
        shot = ann.wait_screen(asked, timeout=60, what="Ann's trade question")
        check(not window_open(shot), "Ann's trade window opened before she accepted")
        ann.click(awin, *DECLINE_AT)
        ann.wait_screen(lambda im: not asked(im), timeout=60, what="Ann's question gone after DECLINE")
        bob.wait_screen(lambda im: not window_open(im), timeout=60, what="Bob's window closed by the refusal")

        # 2. Asked again, ACCEPT opens Ann's window.
        request_trade(bob, bwin)
        ann.wait_screen(asked, timeout=60, what="Ann's second trade question")
        ann.click(awin, *ACCEPT_AT)
        ann.wait_screen(lambda im: window_open(im) and not asked(im), timeout=60, what="Ann's trade window")

        # 3. Bob leaves: Ann's window goes with him.
        bob.close_and_check_exit(bwin, 90)
        ann.wait_screen(lambda im: not window_open(im), timeout=60, what="Ann's window closed when Bob left")
        ann.close_and_check_exit(awin, 90)


run_case(case)
