#!/usr/bin/env bash
# Checks that every slot of every hook table (`struct ...Hooks`), every other
# std::function member (World's mesh watcher among them) and every
# namespace-scope function variable is filled by the game itself (a file
# outside tests/, bench/ and tools/), is a test seam with a working default
# road (its comment says "Test seam"), or waits on scripts/slots_waiting.txt
# with what will fill it; and that the game fills each hook slot once, in one
# place, never wrapping an earlier fill, and that no slot is filled where
# the game finds it empty (lazily). Prints file:line for each
# slot that breaks the rule, and for each listed slot that is filled now or
# gone; exit 1 then. See scripts/check_slots.py for the forms it recognises.
# Usage: scripts/check_slots.sh [root] [--list | --why]
set -euo pipefail
exec python3 "$(dirname "$0")/check_slots.py" "$@"
