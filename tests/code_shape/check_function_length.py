"""Fails when a function in the given folders is longer than the limit, counted from its opening brace to its
closing one. Usage: check_function_length.py LIMIT ROOT DIR...

A plain scanner, not a parser: comments and string literals are blanked, then every '{' that follows a closing
parenthesis (with const, override, noexcept or a trailing return type between) opens a function body, unless the
parenthesis closes an if, for, while, switch or catch or a lambda's parameters. A lambda counts as part of the
function that holds it. Class bodies, namespaces and initializers are not functions.
"""
import os
import re
import sys

from cpp_source import pieces

# Functions that are data rather than steps: a table reads best whole.
EXEMPT = {("libs/db-writer/schema/schema_test.cpp", "expected_tables")}
CONTROL = {"if", "for", "while", "switch", "catch"}
BODY_AFTER_PARAMS = re.compile(r"\)\s*(const|override|noexcept|final|mutable|\s|->\s*[\w:<>,\s\*&]+)*$")
NAME_BEFORE_PARAMS = re.compile(r"([\w:~<>\]]+)\s*$")


def blank_comments_and_strings(src):
    """The source with comments and literals emptied, keeping every line break so line numbers hold."""
    out = []
    for kind, start, end, text in pieces(src):
        if kind == "code":
            out.append(text)
        else:
            quotes = {"string": '""', "char": "''"}.get(kind, "")
            out.append(quotes + "\n" * src.count("\n", start, end))
    return "".join(out)


def matching(s, i, opening, closing, step):
    depth = 0
    while 0 <= i < len(s):
        if s[i] == opening:
            depth += 1
        elif s[i] == closing:
            depth -= 1
            if depth == 0:
                return i
        i += step
    return i


def long_functions(path, limit):
    s = blank_comments_and_strings(open(path, encoding="utf-8").read())
    i = s.find("{")
    while i >= 0:
        before = s[max(0, i - 300):i]
        params = BODY_AFTER_PARAMS.search(before)
        if params:
            open_paren = matching(s, i - len(before) + params.start(), ")", "(", -1)
            name = NAME_BEFORE_PARAMS.search(s[max(0, open_paren - 200):open_paren])
            name = name.group(1) if name else "?"
            if name not in CONTROL and not name.endswith("]"):
                end = matching(s, i, "{", "}", 1)
                first, last = s.count("\n", 0, i) + 1, s.count("\n", 0, end) + 1
                if last - first + 1 > limit:
                    yield first, name, last - first + 1
                i = s.find("{", end + 1)
                continue
        i = s.find("{", i + 1)


def main():
    limit, root, folders = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    found = []
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, file)
                rel = os.path.relpath(path, root)
                for line, name, length in long_functions(path, limit):
                    if (rel, name) not in EXEMPT:
                        found.append(f"{rel}:{line}: {name} is {length} lines long (limit {limit})")
    print("\n".join(found))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
