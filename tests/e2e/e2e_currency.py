"""A new player in the flat world turns to creative, takes a Computer Block
from the palette, sets it down on the grass ahead and right-clicks it: its
terminal window opens. The wallet every run starts with holds 50, so
`send <address> 10` answers with the transaction's lines and no error row,
`send <address> 100` then adds one error row, right under its echo, and so
does `send 1abc 5`, whose made-up address is refused. Escape closes the
window and the game ends cleanly."""
from dmharness import (Session, check, run_case, terminal_gone, terminal_row_has_text, terminal_row_kinds,
                       terminal_shown)
from palette import open_creative_palette, palette_gone, place_ahead_and_use, take_from_palette

BANNER_ROWS = 5
SENT_ROWS = 8  # "BTC  TRANSACTION SENT", a rule, From, To, Amount, Fee, New Balance, a rule
SHORT_ROWS = 3  # "ERROR: Insufficient funds", Balance, Needed
# A well-formed address of the currency: "1" and 31 lower-case hex digits.
ADDRESS = "1" + "0123456789abcdef0123456789abcde"


def echo_rows(kinds):
    return [i for i, k in enumerate(kinds) if k == "echo"]


def case():
    with Session() as s:
        game = s.start_game("currency")
        win = game.wait_window()
        try:
            game.flat_world(win)
            open_creative_palette(game, win)
            take_from_palette(game, win, "computer block")
            game.key(win, "Escape")
            game.wait_screen(palette_gone, timeout=20, what="the palette closed")
            place_ahead_and_use(game)
            game.wait_screen(terminal_shown, timeout=30, what="the computer's terminal window")

            # The reply is added with the echo, so the frame that shows the
            # echo shows the whole reply.
            game.type(win, "send %s 10" % ADDRESS)
            game.key(win, "Return")
            shot = game.wait_screen(lambda im: len(echo_rows(terminal_row_kinds(im))) == 1, timeout=30,
                                    what="the first send's echo")
            game.screenshot("first_send")
            kinds = terminal_row_kinds(shot)
            check(echo_rows(kinds) == [BANNER_ROWS], "rows after the first send: %r" % kinds)
            reply = [terminal_row_has_text(shot, BANNER_ROWS + 1 + i) for i in range(SENT_ROWS + 1)]
            check(reply == [True] * SENT_ROWS + [False], "the first send's reply rows (text drawn): %r" % reply)
            check("error" not in kinds, "an error row after the first send: %r" % kinds)

            game.type(win, "send %s 100" % ADDRESS)
            game.key(win, "Return")
            shot = game.wait_screen(lambda im: len(echo_rows(terminal_row_kinds(im))) == 2, timeout=30,
                                    what="the second send's echo")
            game.screenshot("second_send")
            kinds = terminal_row_kinds(shot)
            second = BANNER_ROWS + 1 + SENT_ROWS
            check(echo_rows(kinds) == [BANNER_ROWS, second], "rows after the second send: %r" % kinds)
            errors = [i for i, k in enumerate(kinds) if k == "error"]
            check(errors == [second + 1], "error rows after the second send: %r" % errors)

            game.type(win, "send 1abc 5")
            game.key(win, "Return")
            shot = game.wait_screen(lambda im: len(echo_rows(terminal_row_kinds(im))) == 3, timeout=30,
                                    what="the made-up address's echo")
            game.screenshot("made_up_address")
            kinds = terminal_row_kinds(shot)
            third = second + 1 + SHORT_ROWS
            check(echo_rows(kinds) == [BANNER_ROWS, second, third], "rows after `send 1abc 5`: %r" % kinds)
            errors = [i for i, k in enumerate(kinds) if k == "error"]
            check(errors == [second + 1, third + 1], "error rows after `send 1abc 5`: %r" % errors)

            game.key(win, "Escape")
            game.wait_screen(terminal_gone, timeout=30, what="the terminal closed")
        finally:
            game._xdotool("keyup", "--window", win, "Escape")
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)


if __name__ == "__main__":
    run_case(case)
