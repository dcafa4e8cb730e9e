"""Three games, each with its own display, HOME and the recording mod: Ann
logs in and hosts a new world, Bob and Cid log in and join. Bob presses
Enter, types "hello" and Enter: the recording mods of Ann and Cid log onChat
with "Bob" and "hello". Bob sends "/w Cid psst": only Cid's mod logs it.
Ann's console "party invite Bob" shows the party panel at her screen's left
edge, centred vertically: its dark background and the blue strip along its
bottom edge."""

from dmharness import Session, check, run_case, wait_until
from multiplayer import say_in_chat
from recording_mod import host_with_mod, join_with_mod, library, read_log


def chat_lines(game):
    return [l for l in read_log(game.home) if l.startswith("onChat ")]


def panel_rows(h, members):
    """Screen rows (from the top) of the panel's bottom strip and of the
    background between the second row's text and its bar."""
    height = 26 * members + 32
    y0 = (h - height) // 2
    return h - 1 - y0, (h - 1 - (y0 + 26 + 26), h - 1 - (y0 + 26 + 12))


def strip_blue(p):
    r, g, b = p
    return b > 200 and g > 140 and r < 110


def panel_dark(p):
    """The panel's near-black blue at 82% over whatever the world shows."""
    return max(p) < 75


def case():
    lib = library()
    with Session() as s:
        ann, awin = host_with_mod(s, lib)
        bob = cid = None
        try:
            players = join_with_mod(s, lib, ("Bob", "Cid"), host_game=ann)
            (bob, bwin), (cid, cwin) = players["Bob"], players["Cid"]
            # The host sent Cid the world sync after admitting him: Ann
            # knows both players by now.

            # Bob's chat line: Enter opens it, Enter sends it.
            say_in_chat(bob, bwin, "hello", "Bob")
            wait_until(lambda: "onChat Bob hello" in chat_lines(ann) and "onChat Bob hello" in chat_lines(cid),
                       60, what="Bob's hello in Ann's and Cid's mod logs")
            check("onChat Bob hello" not in chat_lines(bob), "Bob's own line went through his mod")

            # A whisper to Cid reaches Cid only: the host routed it before
            # Cid could hear it, so Ann's handler would already have run.
            say_in_chat(bob, bwin, "/w Cid psst", "Bob")
            whisper = "onChat [WHISPER] Bob -> Cid psst"
            wait_until(lambda: whisper in chat_lines(cid), 60, what="Bob's whisper in Cid's mod log")
            check(not any("psst" in l for l in chat_lines(ann)), "Ann heard the whisper: %r" % chat_lines(ann))
            check(not any("psst" in l for l in chat_lines(bob)), "Bob heard his own whisper back")

            _, _, w, h = ann.geometry(awin)
            strip, (bg0, bg1) = panel_rows(h, 2)
            before = ann.screenshot("ann_before_party")
            check(before.share(strip_blue, 20, strip, 220, strip + 1) < 0.3, "a blue strip before any party")
            ann.console(awin, "party invite Bob")
            shot = ann.wait_screen(lambda im: im.share(strip_blue, 20, strip, 220, strip + 1) > 0.8,
                                   timeout=60, what="the party panel's bottom strip")
            ann.screenshot("ann_party_panel")
            dark = shot.share(panel_dark, 150, bg0 + 1, 225, bg1)
            check(dark > 0.9, "the party panel's background is %.0f%% dark" % (100 * dark))
        finally:
            for g in (ann, bob, cid):
                if g is not None:
                    g._xdotool("keyup", "Return", "Escape")
        cid.close_and_check_exit(cwin, 90)
        bob.close_and_check_exit(bwin, 90)
        ann.close_and_check_exit(awin, 90)
        for g in (ann, bob, cid):
            check(not g.stderr_troubles(), "standard error:\n" + g.stderr())


run_case(case)
