#!/usr/bin/env python3
"""Two classes of one name outside any anonymous namespace break the rule of
one definition per program: the linker keeps one copy of their inline members
(constructors, the vector code that moves them) for both, so one of them runs
with the other's layout. The compiler never sees both at once; this check
does. Lists each name defined in two files of the game's folders and exits 1.
Usage: scripts/check_type_names.py [root]   (default: the project root)"""
import collections
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
os.chdir(root)
SKIP = {"tests", "bench", "tools", "assets", "mods", "scripts", "cmake", "shared"}
folders = [d for d in sorted(os.listdir(".")) if os.path.isdir(d) and not d.startswith((".", "build")) and d not in SKIP]

TOKENS = re.compile(r"(namespace\s*([A-Za-z_][\w:]*)?\s*\{)"
                    r"|((struct|class|union|enum\s+class|enum)\s+([A-Za-z_]\w*)\s*(final)?\s*(:(?!:)[^{;()]*)?\{)"
                    r"|\{|\}")


def plain(src):
    """The source without comments, strings and character literals."""
    src = re.sub(r"/\*.*?\*/", "", src, flags=re.S)
    src = re.sub(r"//[^\n]*", "", src)
    src = re.sub(r'"(\\.|[^"\\\n])*"', '""', src)
    return re.sub(r"'(\\.|[^'\\\n])*'", "''", src)


defined = collections.defaultdict(set)
for folder in folders:
    for dirpath, _, files in os.walk(folder):
        for f in files:
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, f)
            with open(path, errors="replace") as fh:
                src = plain(fh.read())
            scopes = []  # "ns" (named namespace), "anon", "other" (a body or block)
            for m in TOKENS.finditer(src):
                if m.group(1):
                    scopes.append("ns" if m.group(2) else "anon")
                elif m.group(3):
                    if all(s == "ns" for s in scopes):
                        defined[m.group(5)].add(path)
                    scopes.append("other")
                elif m.group(0) == "{":
                    scopes.append("other")
                elif scopes:
                    scopes.pop()

clashes = {name: paths for name, paths in defined.items() if len(paths) > 1}
for name, paths in sorted(clashes.items()):
    print("%s: defined in %s" % (name, ", ".join(sorted(paths))))
if clashes:
    sys.stderr.write("check_type_names: classes of one name defined twice (see above): rename one\n")
    sys.exit(1)
print("check_type_names: no class name is defined twice")
