#!/usr/bin/env bash
# A GL test never skips for a missing display on its own: whether a missing
# display is a failure (CI, ./test.sh) or a skip (a developer running one binary
# by hand) is decided in one place, the GL fixture's DM_GL_UNAVAILABLE
# (tests/support/gl_test_context.h). This check fails for any GTEST_SKIP
# elsewhere under tests/ whose line or the three before it speak of a display,
# a window or a GL context. Prints file:line for each; exit 1 then.
# Usage: scripts/check_gl_skips.sh [root]   (default: the project root)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
[[ -d tests ]] || { echo "check_gl_skips: no tests/ under $root" >&2; exit 2; }

out=$(grep -rlE --include='*.cpp' --include='*.h' --include='*.hpp' 'GTEST_SKIP' tests |
      grep -v '^tests/support/gl_test_context\.h$' |
      xargs -r awk '
        { ctx[FNR % 4] = $0 }
        FNR == 1 { delete ctx; ctx[1] = $0 }
        /GTEST_SKIP/ {
            text = ""
            for (i = 0; i < 4; i++) text = text " " ctx[i]
            if (tolower(text) ~ /display|window|glfw|gl[ _.]?open|context|xvfb|opengl/)
                printf "%s:%d: GTEST_SKIP for a missing display: use DM_GL_UNAVAILABLE from support/gl_test_context.h\n", FILENAME, FNR
        }') || true
if [[ -n $out ]]; then
    echo "$out"
    echo "check_gl_skips: GL tests that skip on their own (see above)" >&2
    exit 1
fi
echo "check_gl_skips: no GL test skips for a missing display on its own"
