"""The pieces of a C++ source that the shape checks read apart: code, comments and literals. A plain scanner,
not a parser: enough for this tree's sources."""
import re

RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"([^(\s"\\]*)\(')


def is_word(c):
    return c.isalnum() or c == "_"


def pieces(src):
    """(kind, start, end, text) of each piece in order: kind is "code", "comment", "string" or "char", and a
    literal's text is what stands between its quotes."""
    i, n, code = 0, len(src), 0
    while i < n:
        piece = None
        if src.startswith("//", i):
            end = src.find("\n", i)
            end = n if end < 0 else end
            piece = ("comment", end, src[i:end])
        elif src.startswith("/*", i):
            end = src.find("*/", i + 2)
            end = n if end < 0 else end + 2
            piece = ("comment", end, src[i:end])
        elif (raw := RAW_STRING.match(src, i)) and not (i > 0 and is_word(src[i - 1])):
            close = ")" + raw.group(1) + '"'
            inner = src.find(close, raw.end())
            inner = n if inner < 0 else inner
            piece = ("string", min(n, inner + len(close)), src[raw.end():inner])
        elif src[i] == "'" and 0 < i < n - 1 and src[i - 1].isalnum() and src[i + 1].isalnum():
            pass  # a digit separator: 1'000
        elif src[i] in "\"'":
            j = i + 1
            while j < n and src[j] != src[i] and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            piece = ("string" if src[i] == '"' else "char", min(n, j + 1), src[i + 1:j])
        if piece:
            if code < i:
                yield "code", code, i, src[code:i]
            kind, end, text = piece
            yield kind, i, end, text
            i = code = end
        else:
            i += 1
    if code < n:
        yield "code", code, n, src[code:]
