#!/usr/bin/env bash
# The second pass of the layer check (scripts/check_layers.sh calls it): a
# function or method declared in a header on floor F is defined in a file on
# floor F. A definition on a higher floor G hides an upward dependency no
# include shows: the lower floor's callers run the higher floor's code.
#
# universal-ctags lists the functions and prototypes; a name is qualified by
# the namespaces and classes ctags gives as its scope.
#   declarations: prototypes and inline bodies in the game's headers;
#   definitions:  function bodies in any game file.
# File-local functions (`static` free functions, anonymous namespaces) are
# neither: a helper on a higher floor may share a lower floor's name. A
# definition is upward when its name is declared in a header on a lower floor
# and the defining floor has no prototype of that name in a header of its
# own (a floor that declares an overload of its own owns its definitions).
#
# Usage: scripts/check_definitions.sh ROOT FLOOR...   (the floors lowest first)
# Prints file:line for each fault; exit 1 then, 2 when ctags is missing.
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: check_definitions.sh ROOT FLOOR..." >&2; exit 2; }
root=$1
shift
cd "$root"

if ! ctags --version 2>/dev/null | grep -q 'Universal Ctags'; then
    echo "check_definitions: universal-ctags is missing (scripts/install_deps.sh --test installs it)" >&2
    exit 2
fi

present=()
for f in "$@"; do [[ -d $f ]] && present+=("$f"); done
[[ ${#present[@]} -gt 0 ]] || { echo "check_definitions: no game folders under $root" >&2; exit 2; }

# One tab-separated line a tag: kind, path, line, scope, "file" for a
# file-local tag, name (which may hold a space: "operator ==").
tags=$(ctags -x --_xformat='%K	%F	%n	%s	%f	%N' --fields=+f --languages=C++ \
           --langmap=C++:+.h.inl --kinds-C++=fp --extras=-F -R "${present[@]}") || {
    echo "check_definitions: ctags failed" >&2
    exit 2
}

out=$(printf '%s\n' "$tags" | awk -F'\t' -v floors="$*" '
    BEGIN {
        n = split(floors, t, " ")
        for (i = 1; i <= n; i++) rank[t[i]] = i
    }
    {
        kind = $1; path = $2; scope = $4; name = $6
        if ($5 == "file" || index(scope, "__anon")) next
        fl = path; sub(/\/.*/, "", fl)
        if (!(fl in rank)) next
        q = (scope != "" ? scope "::" : "") name
        if (path ~ /\.(h|hpp|inl)$/) {
            k = q SUBSEP fl
            if (!(k in header)) { floors_of[q] = floors_of[q] " " fl; header[k] = path }
            else if (path < header[k]) header[k] = path
            if (kind == "prototype") proto[k] = 1
        }
        if (kind == "function") { ++nd; dq[nd] = q; dfl[nd] = fl; dpath[nd] = path; dline[nd] = $3 }
    }
    END {
        for (i = 1; i <= nd; i++) {
            q = dq[i]; fl = dfl[i]
            if (!(q in floors_of) || ((q SUBSEP fl) in proto)) continue
            m = split(floors_of[q], fs, " "); low = fs[1]
            for (j = 2; j <= m; j++) if (rank[fs[j]] < rank[low]) low = fs[j]
            if (rank[fl] <= rank[low]) continue
            printf "%s:%s: %s is declared on the floor %s/ (%s) but defined on the higher floor %s/\n",
                   dpath[i], dline[i], q, low, header[q SUBSEP low], fl
        }
    }')

if [[ -n $out ]]; then
    printf '%s\n' "$out" | sort -t: -k1,1 -k2,2n
    exit 1
fi
