"""The recording mod hears the game's events from their places in the game: a
flat world is created, the player walks forward into the next chunk, takes
Stone with the console, places it in front, breaks the grass underfoot, runs
the mod's "echo" command in the console and quits. The mod's log holds, in
order, onWorldStart with the player name, onFrame calls, onChunkEnter with
the new chunk, onBlockPlaced at the placed cell, onBlockBroken with the grass
that was there, the command's call with its answer, and onShutdown last."""
import os

from console_screen import last_lines_are
from dmharness import Session, check, look_straight_down, run_case, turn_view, wait_until
from recording_mod import install, library, read_log

B_STONE, B_GRASS = 1, 3


def first_index(lines, pred, start=0, what="a line"):
    for i in range(start, len(lines)):
        if pred(lines[i]):
            return i
    check(False, "the mod's log has no %s after line %d: %r" % (what, start, lines[start:start + 20]))


def numbers(line):
    return [int(v) for v in line.split()[1:]]


def case():
    lib = library()
    with Session() as s:
        work, home = s.new_workdir("mod_events")
        install(home, lib)
        game = s.start_game(workdir=work)
        win = game.wait_window()
        wait_until(lambda: "[ModLoader] Loaded: testmod v1.0\n" in game.stderr(), 30,
                   what="the mod's Loaded line on standard error")
        try:
            game.flat_world(win)
            chunk_lines = lambda: [l for l in read_log(home) if l.startswith("onChunkEnter ")]
            wait_until(lambda: any(l.startswith("onPlayerTick ") for l in read_log(home)), 30,
                       what="the first onPlayerTick")
            before_walk = len(chunk_lines())

            game._xdotool("keydown", "--window", win, "w")
            try:
                wait_until(lambda: len(chunk_lines()) > before_walk, 60,
                           what="onChunkEnter for the next chunk")
            finally:
                game._xdotool("keyup", "--window", win, "w")
            game.wait_ground_still()

            game.console(win, "give stone 5", lambda: game.wait_screen(
                last_lines_are("> /give stone 5", "Given 5 x Stone"), timeout=30, what="the stone given"))

            # Look down at the grass a step ahead and place the Stone on it.
            turn_view(game, dy=300)
            game._xdotool("click", "3")
            wait_until(lambda: any(l.startswith("onBlockPlaced ") for l in read_log(home)), 30,
                       what="onBlockPlaced in the mod's log")
            # Straight down: the grass underfoot, another cell, is broken.
            look_straight_down(game, from_pitch=-40)
            game._xdotool("click", "1")
            wait_until(lambda: any(l.startswith("onBlockBroken ") for l in read_log(home)), 30,
                       what="onBlockBroken in the mod's log")

            game.console(win, "echo hello mods", lambda: wait_until(
                lambda: "command echo hello mods = echo:hello mods" in read_log(home), 30,
                what="the mod's command in its log"))
        finally:
            game._xdotool("keyup", "--window", win, "w", "slash", "Escape")
            game._xdotool("mouseup", "1")
            game._xdotool("mouseup", "3")
        game.close_and_check_exit(win, 90)

        lines = read_log(home)
        with open(os.path.join(s.artifacts, "testmod.log"), "w") as f:
            f.write("\n".join(lines) + "\n")
        check(lines and lines[-1] == "onShutdown", "the mod's log ends %r" % lines[-3:])
        ws = first_index(lines, lambda l: l.startswith("onWorldStart"), what="onWorldStart")
        check(lines[ws] == "onWorldStart Player", "world start line %r" % lines[ws])
        check(sum(1 for l in lines if l.startswith("onWorldStart")) == 1, "onWorldStart more than once")
        check(not any(l.startswith("onFrame") for l in lines[:ws]), "onFrame before onWorldStart")
        frame = first_index(lines, lambda l: l.startswith("onFrame "), ws, "onFrame")
        check(not any(l.startswith("onServerTick") for l in lines), "a server tick in a single-player game")
        # The chunk heard is the one under the feet the mod is told of: the
        # first position after world start lies in another chunk, and the
        # position reported after the walk lies in the one heard.
        def chunk_of(tick):
            x, _, z = (float(v) for v in tick.split()[1:])
            return (int(x // 16), int(z // 16))
        first_tick = first_index(lines, lambda l: l.startswith("onPlayerTick "), ws, "onPlayerTick")
        placed = first_index(lines, lambda l: l.startswith("onBlockPlaced "), ws, "onBlockPlaced")
        entered = [i for i in range(first_tick, placed) if lines[i].startswith("onChunkEnter ")]
        check(entered, "no onChunkEnter between the first position and the placement")
        moved = entered[-1]
        new_chunk = tuple(numbers(lines[moved]))
        start_chunk = chunk_of(lines[first_tick])
        check(new_chunk != start_chunk, "the walk stayed in chunk %r" % (start_chunk,))
        check(abs(new_chunk[0] - start_chunk[0]) + abs(new_chunk[1] - start_chunk[1]) == 1,
              "walked from chunk %r to %r" % (start_chunk, new_chunk))
        after = first_index(lines, lambda l: l.startswith("onPlayerTick "), moved, "onPlayerTick after the walk")
        check(chunk_of(lines[after]) == new_chunk, "%r reported after entering %r" % (lines[after], new_chunk))
        placed = first_index(lines, lambda l: l.startswith("onBlockPlaced "), moved, "onBlockPlaced")
        broken = first_index(lines, lambda l: l.startswith("onBlockBroken "), placed, "onBlockBroken")
        px, py, pz, ptype = numbers(lines[placed])
        bx, by, bz, btype = numbers(lines[broken])
        check(ptype == B_STONE, "placed %r" % lines[placed])
        check(btype == B_GRASS, "broke %r (the grass underfoot was there)" % lines[broken])
        check(py == by + 1 and (px, pz) != (bx, bz), "placed at %r on the grass ahead, broke %r underfoot"
              % ((px, py, pz), (bx, by, bz)))
        command = first_index(lines, lambda l: l.startswith("command echo"), broken, "the command's call")
        check(lines[command] == "command echo hello mods = echo:hello mods", "command line %r" % lines[command])
        check(frame < moved < placed < broken < command < len(lines) - 1, "order of the events")
        check(sum(1 for l in lines if l.startswith("onBlockPlaced")) == 1, "one placement heard once")
        check(sum(1 for l in lines if l.startswith("onBlockBroken")) == 1, "one break heard once")


run_case(case)
