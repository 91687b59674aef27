"""Fails when a C++ file in the given folders, tests aside, holds an SQL statement as a string literal: the
statements live in the readers and writers of libs/db-loader and libs/db-writer, and the layers above call
them by name. Usage: check_sql_literals.py ROOT DIR...

A plain scanner, not a parser: every string literal outside comments (raw ones included) is read, and after
its leading blanks and SQL comments it counts as SQL when it
- begins with a statement's first keyword in capitals and goes on ("SELECT *", "PRAGMA x"),
- begins with a statement's shape in small letters ("select ... from", "update x set"),
- is a bare transaction keyword in capitals ("BEGIN", "COMMIT"), or
- holds a clause in capitals or a numbered parameter anywhere ("FROM bills WHERE", "ORDER BY", "?1"): the
  later pieces of a statement split over several literals.
A sentence ("Delete this bill?") and an HTTP method ("DELETE") are not SQL. A test file is one whose name
holds "_test", as for the layer check.
"""
import os
import re
import sys

from cpp_source import pieces

# A statement's first keyword in capitals, followed by more.
STATEMENT = re.compile(
    r"(SELECT|INSERT|UPDATE|DELETE|REPLACE|WITH|VALUES|PRAGMA|CREATE|DROP|ALTER|ATTACH|DETACH|BEGIN|COMMIT|"
    r"END|ROLLBACK|SAVEPOINT|RELEASE|VACUUM|ANALYZE|REINDEX|EXPLAIN)\s+\S")
# A statement in small letters (any case after its first letter), by its shape, so that a sentence beginning
# "Update" or "Select" is not one.
SHAPE = re.compile(
    r"(select\s.*\bfrom\s|select\s+[\d?*]|insert\s+(or\s+\w+\s+)?into\s|replace\s+into\s|"
    r"update\s+\w+\s+set\s|delete\s+from\s|with\s+(recursive\s+)?\w+(\s*\([^)]*\))?\s+as\s*\(|pragma\s+\w+|"
    r"(create|drop|alter)\s+(temp\s+|temporary\s+|unique\s+|virtual\s+)?(table|index|view|trigger)\s|"
    r"(begin|commit|end|rollback)\s+(transaction|deferred|immediate|exclusive|to)\b|savepoint\s+\w+|"
    r"release\s+(savepoint\s+)?\w+$|attach\s+(database\s+)?'|detach\s+(database\s+)?\w+$)",
    re.IGNORECASE | re.DOTALL)
# "BEGIN" alone opens a transaction; "DELETE" alone is an HTTP method, not a statement.
BARE = re.compile(r"(BEGIN|COMMIT|END|ROLLBACK|VACUUM|ANALYZE)\s*;?\s*$")
# A piece of a statement split over several literals: clauses in the capitals the statements are written in,
# or a numbered parameter.
CLAUSE = re.compile(r"\b(INSERT (OR \w+ )?INTO|DELETE FROM|ON CONFLICT|ORDER BY|GROUP BY|"
                    r"FROM \w+( \w+)? WHERE|"
                    r"WHERE \w+ (=|IS|IN|<|>)|SET \w+ ?=|VALUES ?\()|\) VALUES\b|\?[0-9]+\b")
LEADING = re.compile(r"(\s+|--[^\n]*(\n|$)|/\*.*?\*/)*", re.DOTALL)


def literals(src):
    """(line, text) of each string literal outside comments."""
    for kind, start, _, text in pieces(src):
        if kind == "string":
            yield src.count("\n", 0, start) + 1, text


def is_sql(text):
    rest = text[LEADING.match(text).end():]
    shaped = rest[:1].islower() and SHAPE.match(rest)
    return bool(STATEMENT.match(rest) or shaped or BARE.match(rest) or CLAUSE.search(text))


def main():
    root, folders = sys.argv[1], sys.argv[2:]
    found = []
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith((".cpp", ".h")) or "_test" in file:
                    continue
                path = os.path.join(dirpath, file)
                rel = os.path.relpath(path, root)
                for line, text in literals(open(path, encoding="utf-8").read()):
                    if is_sql(text):
                        found.append(f'{rel}:{line}: SQL literal "{text[:60]}"; give the statement a named '
                                     "reader in libs/db-loader or a writer in libs/db-writer")
    print("\n".join(found))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
