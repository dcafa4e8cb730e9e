"""A new player faces a villager three blocks ahead. E opens the NPC context
menu (its colours where its rectangle is computed); a click on TALK opens the
dialogue panel; a typed question and Enter, with a model server on port
11434, puts the server's answer at the top of the history, and the server
received exactly the panel's question prompt; Escape closes the panel.
Without a server the same question is answered with one of the stock
lines: the answer tops the history, the question under it, and the game
goes on. A port 11434 held by some other program is reported as a skip
(status 77)."""
import json
import os

from fake_model import PORT, port_free, skip, start_fake, stop_fake
from npc_menu import dialogue_shown, history_row_lit, talk_to_villager
from dmharness import Session, check, make_save, run_case, wait_until

QUESTION = "Where is the well?"
PROMPT = ("You are Mira, a Human in a voxel world. The player (Player) asks: \"" + QUESTION +
          "\". Reply in character, max 2 sentences.")


def recorded(path):
    """The prompts the server received for Mira. A save without its NPC file
    gets the story's cast at the spawn, and their gossip reaches the same
    server: those prompts are not the panel's."""
    if not os.path.isfile(path):
        return []
    with open(path) as f:
        return [prompt for prompt in json.load(f) if "\nContext: You are Mira," in prompt]


def ask(game, win, p):
    x0, y0 = p.dialogue()
    fx, fy = p.at(x0 + 240, y0 + 65)
    game.click(win, fx - p.ox, fy - p.oy)
    game.wait_frames(2)
    game.type(win, QUESTION)
    game.wait_frames(2)
    game.key(win, "Return")


def case():
    if not port_free():
        skip("127.0.0.1:%d is taken by another program" % PORT)
    with Session() as s:
        # With a server: the greeting and the question both reach it.
        work, path = make_save(s, "villager", "--villager")
        record = os.path.join(work, "prompts.json")
        fake = start_fake(record)
        try:
            game = s.start_game(workdir=work)
            win = game.wait_window()
            p = talk_to_villager(game, win)
            # The greeting arrives first (the server's one answer).
            wait_until(lambda: len(recorded(record)) >= 1, 30, what="the greeting prompt at the server")
            game.wait_screen(lambda im: history_row_lit(im, p, 232), timeout=30, what="the greeting in the history")
            before = game.screenshot("dialogue_greeting")
            check(not history_row_lit(before, p, 200), "the history holds more than the greeting")
            ask(game, win, p)
            wait_until(lambda: len(recorded(record)) >= 2, 30, what="the question prompt at the server")
            # The client frames the panel's text as the context of its persona.
            check("\nContext: " + PROMPT + "\n" in recorded(record)[1], "the question prompt: %r" % recorded(record)[1])
            # Three lines now: the question and the greeting below the answer,
            # which stands highest.
            game.wait_screen(lambda im: history_row_lit(im, p, 200) and history_row_lit(im, p, 216)
                             and history_row_lit(im, p, 232), timeout=30, what="the answer in the history")
            game.screenshot("dialogue_answer")
            game.key(win, "Escape")
            game.wait_screen(lambda im: not dialogue_shown(p)(im), timeout=30, what="the dialogue closed")
            game.close_and_check_exit(win, 90)
            check(not game.stderr_troubles(), "standard error:\n" + game.stderr())
        finally:
            stop_fake(fake)
        check(len(recorded(record)) == 2, "prompts at the server: %r" % recorded(record))

        # Without a server: the question and a stock answer above it (the
        # greeting is the model's alone, so nothing stood there before).
        if not port_free():
            skip("127.0.0.1:%d was taken meanwhile" % PORT)
        work, path = make_save(s, "offline", "--villager")
        game = s.start_game(workdir=work)
        win = game.wait_window()
        p = talk_to_villager(game, win)
        before = game.screenshot("offline_before")
        check(not history_row_lit(before, p, 232), "the history holds a line before the question")
        ask(game, win, p)
        game.wait_screen(lambda im: history_row_lit(im, p, 232) and history_row_lit(im, p, 216), timeout=30,
                         what="the stock answer above the question in the history")
        shot = game.screenshot("offline_dialogue")
        check(not history_row_lit(shot, p, 200), "more than the question and one answer in the history")
        game.key(win, "Escape")
        game.wait_screen(lambda im: not dialogue_shown(p)(im), timeout=30, what="the dialogue closed")
        game.wait_frames(5)
        game.close_and_check_exit(win, 90)
        check(not game.stderr_troubles(), "standard error:\n" + game.stderr())


run_case(case)
