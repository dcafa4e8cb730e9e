#!/usr/bin/env python3
"""Finds hook slots and function slots that the game never fills.

A hook table is a `struct ...Hooks` of the game (outside tests/, bench/ and
tools/); its slots are its std::function members (directly, through a type
alias of the table, as arrays, or inside a member whose type is another
table). A slot counts as filled when a game file assigns it
through anything typed as its table:

    g_npcWeatherHooks.weather = ...;        a global
    NpcWeatherHooks& h = g_npcWeatherHooks; h.x = ..;  a reference, pointer or copy
    auto& h = g_npcWeatherHooks; h.x = ...; auto bound to a table
    void install(WorldGLHooks& hooks) { hooks.upload = ...; }   a parameter
    world.glHooks.upload = ...;             a table-typed member
    g_interactHooks.panelClick[i] = ...;    an array slot
    NpcWeatherHooks{.weather = ...}         designated initialisers

Assigning nullptr or {} clears a slot and does not count. Positional
aggregate initialisation of a table cannot be told apart slot by slot and is
refused: name the slots.

Beside the tables, every other std::function member of a game struct or
class (World's mesh watcher, for one) and every namespace-scope
variable of a std::function or function pointer type is a slot too: a
member counts as filled by an assignment through anything typed as its
class (or, where the type cannot be told, through its name), by the
class's own members and constructor, or by a default in its declaration; a
global by any assignment of the game, or its initialiser. They are named
Class.member and name on the waiting list.

A hook slot is filled once, in one place of the game: a second place that
assigns it (another installer, or another branch of the same one) is
refused, and so is an installer that takes a slot's earlier value into a
variable or a capture and then assigns the slot anew (a wrap). Where several
steps share a slot, the one filler calls them in order. Elements of an array
slot count one by one (by their subscript); tests are no game code and may
assign any slot as a seam. No slot of any kind is filled where the game finds
it empty (`if (!x.slot) x.slot = ...`): that fills it lazily, at whatever
moment the test first runs.

A slot whose comment (on its line or in the comment block right above it)
says "Test seam" is a seam with a working default road in the game; it needs
no filling. Every other empty slot must stand on the waiting list
(scripts/slots_waiting.txt: one line a slot, "Table.slot  what will fill it").
A listed slot that is filled now, or no longer exists, must leave the list.

Usage: check_slots.py [root] [--list | --why]
  --list  prints every empty slot (with its seam mark) and exits 0;
  --why   prints every slot with the first place that fills it.
"""
import os
import re
import sys

GAME_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl")
SKIP_TOP = {"tests", "bench", "tools", ".git"}
WAITING = "scripts/slots_waiting.txt"
SEAM_MARK = re.compile(r"test seam", re.IGNORECASE)


def game_files(root):
    for top in sorted(os.listdir(root)):
        path = os.path.join(root, top)
        if top in SKIP_TOP or top.startswith(".") or top.startswith("build"):
            continue
        if os.path.isfile(path):
            if top.endswith(GAME_EXT):
                yield top
            continue
        for d, dirs, files in os.walk(path):
            dirs[:] = sorted(x for x in dirs if not x.startswith("."))
            for f in sorted(files):
                if f.endswith(GAME_EXT):
                    yield os.path.relpath(os.path.join(d, f), root)


TOKEN = re.compile(r"""
    //[^\n]*                                   # line comment
  | /\*.*?(?:\*/|\Z)                            # block comment
  | (?<![\w])R"(?P<delim>[^(\s"]*)\(.*?(?:\)(?P=delim)"|\Z)   # raw string
  | "(?:[^"\\\n]|\\.)*"?                       # string
  | (?<![\w'])'(?:[^'\\\n]|\\.)*'?              # character (1'000 is a number)
""", re.VERBOSE | re.DOTALL)


def blank_comments_and_strings(text):
    """The code alone: comments and literal contents become blanks, line
    breaks stay, so offsets and line numbers still match the file."""
    def blank(m):
        t = m.group(0)
        if t.startswith("/"):
            return re.sub(r"[^\n]", " ", t)
        q = '"' if t[0] in 'R"' else "'"
        return q + re.sub(r"[^\n]", " ", t[1:-1] if len(t) > 1 else "") + (q if len(t) > 1 else "")
    return TOKEN.sub(blank, text)


def match_close(code, i):
    """Index of the bracket closing the one at code[i] ({, ( or [)."""
    pairs = {"{": "}", "(": ")", "[": "]"}
    stack = [pairs[code[i]]]
    j = i + 1
    while j < len(code) and stack:
        ch = code[j]
        if ch in pairs:
            stack.append(pairs[ch])
        elif ch in ")]}":
            stack.pop()
        j += 1
    return j - 1


def split_top(text, sep):
    """Splits at `sep` outside (), [], {} and <>."""
    parts, depth, angle, cur = [], 0, 0, []
    for ch in text:
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == "<" and depth == 0:
            angle += 1
        elif ch == ">" and depth == 0 and angle > 0:
            angle -= 1
        if ch == sep and depth == 0 and angle == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return parts


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


class Table:
    def __init__(self, name, path, body_start, body_end):
        self.name, self.path = name, path
        self.body = (body_start, body_end)
        self.slots = []    # (slot name, line, seam)
        self.nested = []   # (member name, type name, line)
        self.defaults = set()  # slots the declaration itself fills
        self.parsed = False


CLASS_HEAD = re.compile(r"(?<!enum )\b(struct|class)\s+(\w+)\s*(?:final\s*)?(?::[^{;()]*)?\{")


def parse_tables(files, raw, code):
    """Every struct of the game by name (the first definition wins), with the
    names of the ...Hooks tables, and every struct or class definition of the
    game (each one, for the slots of classes that are no hook table)."""
    structs, hooks, every = {}, [], []
    for f in files:
        for m in CLASS_HEAD.finditer(code[f]):
            kind, name = m.group(1), m.group(2)
            open_at = m.end() - 1
            every.append(Table(name, f, open_at + 1, None))
            if kind != "struct":
                continue
            if name not in structs:
                structs[name] = Table(name, f, open_at + 1, None)
            if name.endswith("Hooks") and name not in hooks:
                hooks.append(name)
    return structs, hooks, every


def comment_says_seam(raw_lines, first_line, last_line):
    """The statement's own lines and the comment block right above them."""
    for ln in range(first_line, last_line + 1):
        if SEAM_MARK.search(raw_lines[ln - 1].partition("//")[2]):
            return True
    ln = first_line - 1
    while ln >= 1 and raw_lines[ln - 1].strip().startswith("//"):
        if SEAM_MARK.search(raw_lines[ln - 1]):
            return True
        ln -= 1
    return False


def parse_members(table, structs, raw, code):
    if table.parsed:
        return
    table.parsed = True
    if table.body[1] is None:
        table.body = (table.body[0], match_close(code[table.path], table.body[0] - 1))
    text, body = code[table.path], code[table.path][table.body[0]:table.body[1]]
    raw_lines = raw[table.path].split("\n")
    aliases = set()
    # Statements at the body's own level: split at ';' outside brackets.
    stmts, depth, start = [], 0, 0
    for i, ch in enumerate(body):
        if ch in "({[":
            depth += 1
        elif ch in ")}]":
            depth -= 1
            # An inline member function's body ends its statement without a
            # ';'; a braced initialiser is followed by one (or a ',').
            if ch == "}" and depth == 0 and not re.match(r"\s*[;,]", body[i + 1:i + 64]):
                stmts.append((start, i))
                start = i + 1
        elif ch == ";" and depth == 0:
            stmts.append((start, i))
            start = i + 1
    for s, e in stmts:
        stmt = body[s:e]
        stripped = re.sub(r"^\s*(?:(?:public|private|protected)\s*:(?!:))?", "", stmt)
        lead = len(stmt) - len(stripped)
        flat = " ".join(stripped.split())
        if not flat:
            continue
        m = re.match(r"using (\w+) = (.*)$", flat)
        if m:
            if m.group(2).startswith("std::function<"):
                aliases.add(m.group(1))
            continue
        m = re.match(r"typedef (std::function<.*>) (\w+)$", flat)
        if m:
            aliases.add(m.group(2))
            continue
        if re.match(r"(struct|class|enum|union|static|friend|template|constexpr)\b", flat):
            continue
        flat = re.sub(r"^(mutable|inline) ", "", flat)
        if flat.startswith("std::function<"):
            depth_a, k = 0, 0
            for k, ch in enumerate(flat):
                if ch == "<":
                    depth_a += 1
                elif ch == ">":
                    depth_a -= 1
                    if depth_a == 0:
                        break
            type_name, rest, kind = "std::function", flat[k + 1:], "slot"
        else:
            m = re.match(r"([A-Za-z_]\w*(?:::\w+)*)\s*(.*)$", flat)
            if not m:
                continue
            type_name, rest = m.group(1), m.group(2)
            if type_name in aliases or type_name in FUNCTION_ALIASES:
                kind = "slot"
            elif type_name in structs and type_name != table.name:
                kind = "nested"
            else:
                continue
        first_line = line_of(text, table.body[0] + s + lead)
        last_line = line_of(text, table.body[0] + e)
        seam = comment_says_seam(raw_lines, first_line, last_line)
        for decl in split_top(rest, ","):
            dm = re.match(r"\s*(\w+)\s*(\[[^\]]*\])?\s*(=.*|\{.*\})?\s*$", decl)
            if not dm:
                continue  # a member function or something else that is no slot
            name = dm.group(1)
            at = re.search(r"\b%s\b" % re.escape(name), text[table.body[0] + s:table.body[0] + e])
            line = line_of(text, table.body[0] + s + (at.start() if at else lead))
            if kind == "slot":
                table.slots.append((name, line, seam))
                init = dm.group(3) or ""
                if init and not re.match(r"(=\s*)?(nullptr|NULL|\{\s*\}|std::function<.*>\s*(\(\s*\)|\{\s*\}))\s*$", init.strip()):
                    table.defaults.add(name)
            else:
                table.nested.append((name, type_name, line))


def expand(table_name, structs, raw, code, prefix="", seen=()):
    """(Type that owns the slot, slot name, shown path, file, line, seam) for
    every slot of a table, nested tables included."""
    t = structs[table_name]
    parse_members(t, structs, raw, code)
    out = [(t.name, n, prefix + n, t.path, ln, seam) for n, ln, seam in t.slots]
    for member, type_name, _ in t.nested:
        if type_name in seen:
            continue
        sub = expand(type_name, structs, raw, code, prefix + member + ".", seen + (table_name,))
        out.extend(sub)
    return out


CHAIN_END = re.compile(r"((?:\w+\s*(?:\.|->)\s*)*\w+)\s*$")
NULL_RHS = re.compile(r"\s*(nullptr|NULL|\{\s*\}|std::function<[^;]*>\s*(\(\s*\)|\{\s*\}))\s*[;,)]")


def find_fills(files, code, table_types, slot_names, unresolved=None, sites=None, copies=None):
    """(Type, slot) -> the first file:line that assigns it. Slots assigned
    through something whose type it cannot tell go into `unresolved`
    (slot -> file:line) when that is given. With `sites`, every place that
    assigns a slot goes there too ((Type, slot, element) -> [(file, offset)],
    element being the subscript of an array slot, "" for any other); with
    `copies`, every place that takes a slot's value into a variable or a
    capture ([(Type, slot, file, offset)])."""
    filled = {}
    decl_pattern = r"(?<![\w:.])(?:(?:extern|const|static|inline)\s+)*(%s)\b\s*(?:const\s*)?[&*]*\s*(\w+)\s*([;,)=({\[])"
    auto_re = re.compile(r"\bauto\s*[&*]*\s*(\w+)\s*=\s*&?\s*([\w.>\-\s]+?)\s*;")
    global_names = {}
    file_names = {}
    # Names typed as a table: in headers they are seen by every file
    # (globals, members); elsewhere only in their own file.
    for f in files:
        names = file_names.setdefault(f, {})
        c = code[f]
        present = [t for t in table_types if t in c]
        if not present:
            continue
        decl_re = re.compile(decl_pattern % "|".join(sorted(present, key=len, reverse=True)))
        for m in decl_re.finditer(c):
            if m.group(2) in ("operator", "const"):
                continue
            in_params = m.group(3) in ",)" or c[:m.start()].rstrip().endswith(("(", ","))
            target = names if (not f.endswith((".h", ".hpp")) or in_params) else global_names
            target.setdefault(m.group(2), set()).add(m.group(1))
    for f in files:
        names = file_names[f]

        def resolve(chain, names=names):
            last = re.split(r"\s*(?:\.|->)\s*", chain.strip())[-1]
            return names.get(last) or global_names.get(last) or set()

        c = code[f]
        for m in auto_re.finditer(c):
            types = resolve(m.group(2))
            if types:
                names.setdefault(m.group(1), set()).update(types)
        # chain.slot = / chain->slot = / chain.slot[i] =
        for m in re.finditer(r"(?:\.|->)\s*(\w+)\s*(\[[^\]=;]*\])?\s*=(?!=)", c):
            slot = m.group(1)
            if slot not in slot_names or NULL_RHS.match(c, m.end()):
                continue
            chain = CHAIN_END.search(c, max(0, m.start() - 300), m.start())
            types = resolve(chain.group(1)) if chain else set()
            for t in types:
                filled.setdefault((t, slot), "%s:%d" % (f, line_of(c, m.start())))
                if sites is not None:
                    element = re.sub(r"\s+", "", m.group(2) or "")
                    sites.setdefault((t, slot, element), []).append((f, m.start()))
            if not types and unresolved is not None:
                unresolved.setdefault(slot, "%s:%d" % (f, line_of(c, m.start())))
        if copies is not None:
            # chain.slot read as a value into a variable or a capture:
            # `auto x = chain.slot;`, `[x = chain.slot]`, std::move(chain.slot).
            for m in re.finditer(r"(?:\.|->)\s*(\w+)\s*(?=[;,)\]])", c):
                slot = m.group(1)
                if slot not in slot_names:
                    continue
                chain = CHAIN_END.search(c, max(0, m.start() - 300), m.start())
                if not chain:
                    continue
                before = c[max(0, chain.start() - 40):chain.start()].rstrip()
                taken = re.search(r"(?<![=!<>+\-*/%&|^])=$", before) or re.search(r"std::(?:move|exchange)\s*\($", before)
                if not taken:
                    continue
                for t in resolve(chain.group(1)):
                    copies.append((t, slot, f, m.start()))
        # Designated initialisers: .slot = inside a braced list.
        for m in re.finditer(r"[{,]\s*\.(\w+)\s*=(?!=)", c):
            slot = m.group(1)
            if slot not in slot_names or NULL_RHS.match(c, m.end()):
                continue
            types = braced_type(c, m.start(), names, global_names, table_types)
            for t in types:
                filled.setdefault((t, slot), "%s:%d" % (f, line_of(c, m.start())))
                if sites is not None:
                    sites.setdefault((t, slot, ""), []).append((f, m.start()))
            if not types and unresolved is not None:
                unresolved.setdefault(slot, "%s:%d" % (f, line_of(c, m.start())))
        if unresolved is not None:
            # A class's own member function assigning its slot by name.
            for m in re.finditer(r"(?:^|[;{}:])\s*(?:this\s*->\s*)?(\w+)\s*=(?!=)", c, re.MULTILINE):
                if m.group(1) in slot_names and not NULL_RHS.match(c, m.end()):
                    unresolved.setdefault(m.group(1), "%s:%d" % (f, line_of(c, m.start(1))))
            # ... or in its constructor's member initialisers.
            for m in re.finditer(r"(?<!:)[:,]\s*(\w+)\s*[({](?!\s*(?:nullptr\s*)?[)}])", c):
                if m.group(1) in slot_names:
                    unresolved.setdefault(m.group(1), "%s:%d" % (f, line_of(c, m.start(1))))
    return filled


def braced_type(c, pos, names, global_names, table_types):
    """The table types a braced list that holds `pos` may initialise."""
    depth, i = 0, pos if c[pos] != "{" else pos + 1
    i -= 1
    while i >= 0:
        ch = c[i]
        if ch in ")]}":
            depth += 1
        elif ch in "([":
            depth -= 1 if depth else 0
        elif ch == "{":
            if depth == 0:
                break
            depth -= 1
        i -= 1
    if i < 0:
        return set()
    before = c[max(0, i - 200):i].rstrip()
    m = re.search(r"(\w+)\s*(\w+)?\s*=?\s*$", before)
    if m:
        if m.group(1) in table_types:
            return {m.group(1)}
        word = m.group(2) or m.group(1)
        if word in names or word in global_names:
            return names.get(word, set()) | global_names.get(word, set())
    # Unknown list: any table the file names that has such a slot.
    return {t for t in table_types if re.search(r"\b%s\b" % t, c)}


def filled_twice(code, sites, copies):
    """A hook slot is filled once, in one place of the game: a second place
    that assigns it, or an installer that takes its earlier value to wrap it,
    makes the order of start-up carry meaning."""
    bad = []
    for (t, slot, element), where in sorted(sites.items()):
        places = sorted(set(where))
        first = "%s:%d" % (places[0][0], line_of(code[places[0][0]], places[0][1]))
        for f, at in places[1:]:
            bad.append("%s:%d: %s.%s%s is filled again (first at %s); fill each slot once, in one place"
                       % (f, line_of(code[f], at), t, slot, element, first))
    bodies = {}
    for t, slot, f, at in copies:
        if f not in bodies:
            bodies[f] = namespace_ranges(code[f])
        body = next(((a, b) for a, b in bodies[f] if a < at < b), None)
        if body is None:
            continue
        # Taken before the same body assigns the slot anew, or in the very
        # statement that does (a lambda's capture): a wrap.
        if any(sf == f and body[0] < sat < body[1] and (sat > at or ";" not in code[f][sat:at])
               for (st, sslot, _), where in sites.items() if st == t and sslot == slot for sf, sat in where):
            bad.append("%s:%d: %s.%s: its earlier value is taken to wrap it; fill it once and call its steps"
                       " from there" % (f, line_of(code[f], at), t, slot))
    return bad


def filled_when_empty(files, code, names, bare_names):
    """A slot the game fills where it finds it empty (`if (!x.slot) x.slot =
    ...;`) is filled lazily, at whatever moment the test first runs: its
    callers meet it empty or full depending on the order of things. A slot
    is filled once, at start-up (or starts with the game's own road)."""
    bad = []
    if not names:
        return bad
    alt = "|".join(sorted(names, key=len, reverse=True))
    # A member is named through its object (x.slot, x->slot); only a global
    # slot stands alone (a local of the same name is no slot).
    empty_test = re.compile(r"!\s*((?:[\w\]\[]+\s*(?:\.|->)\s*)*)(%s)\b(?!\s*(?:\(|\.|->|\[))" % alt)
    for f in files:
        c = code[f]
        if "if" not in c:
            continue
        for m in re.finditer(r"\bif\s*\(", c):
            close = match_close(c, m.end() - 1)
            tested = {t.group(2) for t in empty_test.finditer(c, m.end(), close)
                      if t.group(1) or t.group(2) in bare_names}
            if not tested:
                continue
            k = close + 1
            while k < len(c) and c[k].isspace():
                k += 1
            end = match_close(c, k) if k < len(c) and c[k] == "{" else c.find(";", k)
            body = c[k:end + 1] if end >= 0 else ""
            for slot in sorted(tested):
                fill = re.search(r"(?:\.|->|(?<![\w.>]))\s*%s\s*(?:\[[^\]=;]*\])?\s*=(?!=)" % re.escape(slot), body)
                # A literal is no function: a flag of the same name.
                if fill and not NULL_RHS.match(body, fill.end()) and \
                        not re.match(r"\s*(?:true|false|-?\d|\"|')", body[fill.end():]):
                    bad.append("%s:%d: %s is filled where it is found empty; fill it once at start-up, or let it"
                               " start as the game's own road" % (f, line_of(c, k + fill.start()), slot))
    return bad


def positional_inits(files, code, table_types):
    bad = []
    for f in files:
        c = code[f]
        present = [t for t in table_types if t in c]
        if not present:
            continue
        type_alt = "|".join(sorted(present, key=len, reverse=True))
        for m in re.finditer(r"\b(%s)\s*(?:\w+\s*)?=?\s*\{" % type_alt, c):
            if re.search(r"\b(struct|class|union)\s*$", c[max(0, m.start() - 20):m.start()]):
                continue
            close = match_close(c, m.end() - 1)
            inner = c[m.end():close]
            if inner.strip() and not re.match(r"\s*\.", inner) and len(split_top(inner, ",")) > 1:
                bad.append("%s:%d: %s is initialised by position; name its slots (.slot = ...)"
                           % (f, line_of(c, m.start()), m.group(1)))
    return bad


FUNCTION_ALIASES = set()   # namespace-scope aliases of std::function types
POINTER_ALIASES = set()    # namespace-scope aliases of function pointer types


def namespace_ranges(c):
    """(start, end) of every brace pair at namespace scope that is no
    namespace (or extern "C") body: what lies outside them all is namespace
    scope."""
    ranges, stack, start = [], [], None
    for m in re.finditer(r"[{}]", c):
        if m.group(0) == "{":
            head = re.split(r"[;{}]", c[max(0, m.start() - 200):m.start()])[-1]
            ns = bool(re.search(r"(\bnamespace(\s+[\w:]+)?|\bextern\s*\"\s*\")\s*$", head))
            if not ns and all(stack):
                start = m.start()
            stack.append(ns)
        elif stack:
            ns = stack.pop()
            if not ns and all(stack) and start is not None:
                ranges.append((start, m.end()))
                start = None
    return ranges


def find_aliases(files, code):
    for f in files:
        for m in re.finditer(r"\busing\s+(\w+)\s*=\s*std::function\s*<", code[f]):
            FUNCTION_ALIASES.add(m.group(1))
        for m in re.finditer(r"\btypedef\s+std::function\s*<.*?>\s*(\w+)\s*;", code[f]):
            FUNCTION_ALIASES.add(m.group(1))
        for m in re.finditer(r"\busing\s+(\w+)\s*=[^;()]*\(\s*\*\s*\)\s*\(", code[f]):
            POINTER_ALIASES.add(m.group(1))
        for m in re.finditer(r"\btypedef\s[^;()]*\(\s*\*\s*(\w+)\s*\)\s*\(", code[f]):
            POINTER_ALIASES.add(m.group(1))


def skip_angles(c, i):
    """Index just past the '>' that closes the '<' at c[i]."""
    depth = 0
    while i < len(c):
        if c[i] == "<":
            depth += 1
        elif c[i] == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


POINTER_DECL = r"[A-Za-z_][\w:<>,\s*&]*?\(\s*\*\s*(\w+)\s*(\[[^\]]*\])?\s*\)\s*\([^;{]*?\)\s*([^;{]*);"


def function_globals(files, raw, code):
    """Every namespace-scope variable of a std::function or function pointer
    type: name -> [(file, line, seam, filled by its own initialiser)]."""
    found = {}
    aliases = FUNCTION_ALIASES | POINTER_ALIASES
    alias_alt = "|".join(sorted(aliases, key=len, reverse=True)) or "(?!)"
    lead = r"(?:^|(?<=[;{}]))\s*((?:(?:extern|static|inline|const|constexpr)\s+)*)"
    for f in files:
        c = code[f]
        decls = []  # (start of statement, name, text after the name)

        def declarators(at, after):
            """Each name a declaration of a function type declares."""
            stop = c.find(";", after)
            for part in split_top(c[after:stop if stop >= 0 else len(c)], ","):
                dm = re.match(r"\s*(?:const\s+)?(\w+)\s*(\[[^\]]*\])?\s*(.*)$", part, re.DOTALL)
                if dm and not dm.group(3).lstrip().startswith("("):  # no function
                    decls.append((at, dm.group(1), dm.group(3)))

        # Each search only where its type can be at all: most files hold none.
        if "std::function" in c:
            for m in re.finditer(lead + r"(?:const\s+)?std::function\s*<", c, re.MULTILINE):
                declarators(m.start(1), skip_angles(c, m.end() - 1))
        if any(a in c for a in aliases):
            for m in re.finditer(lead + r"(?:const\s+)?(?:%s)\b" % alias_alt, c, re.MULTILINE):
                declarators(m.start(1), m.end())
        if re.search(r"\(\s*\*", c):
            for m in re.finditer(lead + POINTER_DECL, c, re.MULTILINE):
                decls.append((m.start(1), m.group(2), m.group(4)))
        if not decls:
            continue
        inside = namespace_ranges(c)
        lines = raw[f].split("\n")
        for at, name, rest in decls:
            if any(a < at < b for a, b in inside) or name in ("operator", "return") or c.startswith("typedef", at):
                continue
            rest = rest.strip()
            init = bool(rest) and not re.match(r"(=\s*)?(nullptr|NULL|\{\s*\})\s*$", rest)
            first = line_of(c, at + len(c[at:]) - len(c[at:].lstrip()))
            line = line_of(c, c.find(name, at))
            found.setdefault(name, []).append((f, line, comment_says_seam(lines, first, max(first, line)), init))
    return found


def global_fills(files, code, names):
    """Global name -> the first file:line of the game that assigns it."""
    filled = {}
    if not names:
        return filled
    alt = "|".join(sorted(names, key=len, reverse=True))
    pattern = re.compile(r"(?<![\w.>])(?:\w+::)*(%s)\s*(\[[^\]=;]*\])?\s*=(?!=)" % alt)
    for f in files:
        for m in pattern.finditer(code[f]):
            if not NULL_RHS.match(code[f], m.end()):
                filled.setdefault(m.group(1), "%s:%d" % (f, line_of(code[f], m.start())))
    return filled


def member_slots(every, structs, raw, code, hook_types):
    """(Type, slot, file, line, seam, filled by its own default) for every
    std::function member of a struct or class that is no hook table."""
    out, seen = [], set()
    for t in every:
        if t.name in hook_types:
            continue
        parse_members(t, structs, raw, code)
        for name, line, seam in t.slots:
            if (t.name, name) in seen:
                continue
            seen.add((t.name, name))
            out.append((t.name, name, t.path, line, seam, name in t.defaults))
    return out


def read_waiting(root):
    path = os.path.join(root, WAITING)
    entries, problems = {}, []
    if not os.path.exists(path):
        return entries, ["%s: missing" % WAITING]
    with open(path, encoding="utf-8") as fh:
        for no, line in enumerate(fh, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            m = re.match(r"(\w+(?:\.\w+)*)\s+(\S.*)$", text)
            if not m:
                problems.append("%s:%d: expected 'Table.slot  what will fill it'" % (WAITING, no))
                continue
            if m.group(1) in entries:
                problems.append("%s:%d: %s is listed twice" % (WAITING, no, m.group(1)))
            entries[m.group(1)] = (no, m.group(2))
    return entries, problems


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    listing = "--list" in argv
    why = "--why" in argv
    files = list(game_files(root))
    raw, code = {}, {}
    for f in files:
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            raw[f] = fh.read()
        code[f] = blank_comments_and_strings(raw[f])
    structs, hooks, every = parse_tables(files, raw, code)
    if not hooks:
        print("check_slots: no hook tables under %s" % root, file=sys.stderr)
        return 2
    find_aliases(files, code)
    slots = []
    for h in hooks:
        for owner, name, path, f, ln, seam in expand(h, structs, raw, code):
            slots.append((h, owner, name, path, f, ln, seam))
    table_types = set(hooks) | {owner for _, owner, *_ in slots}
    slot_names = {name for _, _, name, *_ in slots}
    sites, copies = {}, []
    filled = find_fills(files, code, table_types, slot_names, sites=sites, copies=copies)
    # Every slot as (key, file, line, seam, first place that fills it or None).
    entries = [("%s.%s" % (h, path), f, ln, seam, filled.get((owner, name)))
               for h, owner, name, path, f, ln, seam in slots]

    # The function members of every other class: filled through anything
    # typed as the class, or (where the type cannot be told) by their name.
    members = member_slots(every, structs, raw, code, table_types)
    member_types = {t for t, *_ in members}
    unresolved = {}
    member_filled = find_fills(files, code, member_types | table_types,
                               {n for _, n, *_ in members}, unresolved)
    for t, name, f, ln, seam, default in members:
        at = ("%s:%d" % (f, ln) if default else None) or member_filled.get((t, name)) or unresolved.get(name)
        entries.append(("%s.%s" % (t, name), f, ln, seam, at))
    others = len(members)

    # Namespace-scope function variables: filled by any assignment of the game.
    globals_ = function_globals(files, raw, code)
    assigned = global_fills(files, code, set(globals_))
    for name, decls in sorted(globals_.items()):
        f, ln = decls[0][0], decls[0][1]
        own = next(("%s:%d" % (d[0], d[1]) for d in decls if d[3]), None)
        entries.append((name, f, ln, any(d[2] for d in decls), own or assigned.get(name)))
    others += len(globals_)

    empty = [e for e in entries if not e[4]]
    if why:
        for key, _, _, _, at in entries:
            print("%s\t%s" % (key, at or "-"))
        return 0
    if listing:
        for key, f, ln, seam, _ in empty:
            print("%s%s\t%s:%d" % (key, "\t(test seam)" if seam else "", f, ln))
        print("check_slots: %d tables, %d slots, %d other function slots, %d empty (%d test seams)"
              % (len(hooks), len(slots), others, len(empty), sum(1 for e in empty if e[3])), file=sys.stderr)
        return 0

    waiting, problems = read_waiting(root)
    problems += positional_inits(files, code, table_types)
    problems += filled_twice(code, sites, copies)
    problems += filled_when_empty(files, code, {e[0].split(".")[-1] for e in entries}, set(globals_))
    known = {e[0] for e in entries}
    for key, f, ln, seam, _ in empty:
        if seam:
            if key in waiting:
                problems.append("%s:%d: %s is marked a test seam; take it off the list" % (WAITING, waiting[key][0], key))
            continue
        if key not in waiting:
            problems.append("%s:%d: %s: no game code fills this slot, and it is not on %s"
                            % (f, ln, key, WAITING))
    empty_keys = {e[0] for e in empty}
    for key, (no, _) in sorted(waiting.items(), key=lambda kv: kv[1][0]):
        if key not in known:
            problems.append("%s:%d: %s is no slot of any hook table or function slot; take it off the list"
                            % (WAITING, no, key))
        elif key not in empty_keys:
            problems.append("%s:%d: %s is filled now; take it off the list" % (WAITING, no, key))
    for p in problems:
        print(p)
    seams = sum(1 for e in empty if e[3])
    if problems:
        print("check_slots: %d problem(s) (see above)" % len(problems), file=sys.stderr)
        return 1
    print("check_slots: %d tables, %d slots; %d wait on the list, %d test seams; %d other function slots"
          % (len(hooks), len(slots), len(waiting), seams, others))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
