#!/usr/bin/env bash
# The GL-skip check passes on the tree as it is, fails on a planted skip for a
# missing display (naming the file and the line), and lets other skips be.
set -uo pipefail
src=$1
check=$src/scripts/check_gl_skips.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
cases=0

# Copies tests/, plants a test file whose line 4 is the given line, runs the check.
run_planted() {  # name line expect(pass|fail)
    local name=$1 line=$2 expect=$3
    local root=$scratch/$name file=tests/planted/test_planted.cpp
    cases=$((cases + 1))
    mkdir -p "$root"
    cp -r "$src/tests" "$root/"
    mkdir -p "$root/tests/planted"
    printf '#include <gtest/gtest.h>\n\nTEST(Planted, Case) {\n%s\n}\n' "$line" >"$root/$file"
    local out rc
    out=$("$check" "$root" 2>&1); rc=$?
    if [[ $expect == pass ]]; then
        if [[ $rc != 0 ]]; then echo "FAIL $name: expected a pass, got: $out"; failures=$((failures + 1)); fi
    elif [[ $rc == 0 || $out != *"$file:4: GTEST_SKIP for a missing display"* ]]; then
        echo "FAIL $name: expected '$file:4', got rc=$rc: $out"
        failures=$((failures + 1))
    fi
}

cases=$((cases + 1))
out=$("$check" "$src" 2>&1) || { echo "FAIL the tree itself: $out"; failures=$((failures + 1)); }

run_planted no_display   '    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";' fail
run_planted gl_open      '    if (!gl.open(320, 240)) GTEST_SKIP();'                        fail
run_planted no_context   '    GTEST_SKIP() << "no OpenGL 4.3 context";'                     fail
run_planted other_reason '    GTEST_SKIP() << "needs a second core";'                       pass

echo "$(( cases - failures )) passed, $failures failed"
[[ $failures == 0 ]]
