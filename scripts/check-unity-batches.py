#!/usr/bin/env python3
"""Checks that no library source's file-local function can meet another
source of its library in a unity batch.

A library's sources compile in batches (CORVANE_UNITY_BATCH): several of
them are included into one generated file, where every source's anonymous
namespace and `static` functions are visible to the sources after it. A
file-local function of one source then takes part in overload resolution for
the calls of a later source of its batch, and may silently be chosen over the
function that source means. Which sources share a batch shifts whenever a
file is added, so every pair of batched sources of a library is checked.

A clash is a function that one batched source of a library declares at
namespace scope inside an anonymous namespace or as `static`, whose name
another batched source of the same library declares or calls: `name(` or
`name<...>(` after comments, literals and #include lines are taken out,
except member calls (`x.name(`, `x->name(`) and calls qualified by anything
but a namespace that holds file-local functions (`Class::name(`,
`std::name(`), which never find a free function of another source. A member
function that a class of the other source declares counts: renaming the
file-local function costs less than telling them apart. Sources under APART
and libraries declared NO_BATCHES compile alone and are not checked.

Usage: check-unity-batches.py [ROOT]   (ROOT: the project folder, by default
the one above this script). Reads the corvane_add_library calls of every
CMakeLists.txt that ROOT/CMakeLists.txt reaches through add_subdirectory.
Exit status 0 when no clash is found, 1 with one line per clash, 2 when the
build files cannot be read.
"""
import os
import re
import sys

# Words that may stand before "(" in a declaration without naming it.
NOT_A_NAME = {
    "alignas", "alignof", "decltype", "noexcept", "sizeof", "static_assert", "requires",
    "__attribute__", "__declspec", "explicit", "throw", "typeid", "asm",
}
KEYWORDS = {
    "auto", "bool", "break", "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class",
    "co_await", "co_return", "co_yield", "concept", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
    "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "nullptr", "operator", "private", "protected", "public",
    "register", "reinterpret_cast", "return", "short", "signed", "static", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "true", "try", "typedef", "typename", "union",
    "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while",
} | NOT_A_NAME
RAW_PREFIXES = {"R", "u8R", "uR", "UR", "LR"}

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|[A-Za-z0-9_.']|)*")
PUNCT3 = ("...", "->*", "<=>")
PUNCT2 = ("::", "->", "++", "--", "&&", "||", "==", "!=", "<=", "+=", "-=", "*=", "/=", "%=",
          "&=", "|=", "^=", ".*", "##")


class Token:
    __slots__ = ("text", "line", "kind")

    def __init__(self, text, line, kind):
        self.text, self.line, self.kind = text, line, kind

    def __repr__(self):
        return f"{self.text}@{self.line}"


def skip_quoted(text, i, quote):
    """Index after the literal whose opening quote is at i."""
    i += 1
    while i < len(text) and text[i] != quote:
        if text[i] == "\\":
            i += 1
        elif text[i] == "\n":
            break  # an unterminated literal ends at the line's end
        i += 1
    return i + 1


def lex(text):
    """Tokens of a source: identifiers ("id"), numbers, literals ("lit") and
    punctuation, without comments. Preprocessor lines are left out, but the
    bodies of #define lines are returned apart, as the calls a macro makes."""
    tokens, macro_tokens = [], []
    i, line, n = 0, 1, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "\\" and text.startswith("\n", i + 1):
            i += 2
            line += 1
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
            continue
        if c == "#" and at_line_start:
            # The directive runs to the first line end not escaped by "\".
            end = i
            while True:
                end = text.find("\n", end)
                if end < 0:
                    end = n
                    break
                if text[end - 1] == "\\" or (text[end - 1] == "\r" and text[end - 2] == "\\"):
                    end += 1
                    continue
                break
            directive = text[i:end]
            head = re.match(r"#\s*define\s+[A-Za-z_][A-Za-z0-9_]*(\([^)]*\))?", directive)
            if head:
                body, _ = lex(" " * head.end() + directive[head.end():])
                for token in body:
                    token.line += line - 1
                macro_tokens.extend(body)
            line += directive.count("\n")
            i = end
            continue
        at_line_start = False
        m = IDENT.match(text, i)
        if m:
            word = m.group()
            i = m.end()
            if word in RAW_PREFIXES and text.startswith('"', i):
                paren = text.find("(", i)
                delimiter = ")" + text[i + 1:paren] + '"'
                end = text.find(delimiter, paren)
                end = n if end < 0 else end + len(delimiter)
                tokens.append(Token('""', line, "lit"))
                line += text.count("\n", i, end)
                i = end
            else:
                tokens.append(Token(word, line, "id"))
            continue
        if c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            m = NUMBER.match(text, i)
            tokens.append(Token(m.group(), line, "num"))
            i = m.end()
            continue
        if c in "\"'":
            end = skip_quoted(text, i, c)
            tokens.append(Token(c + c, line, "lit"))
            i = end
            continue
        for p in PUNCT3 + PUNCT2:
            if text.startswith(p, i):
                tokens.append(Token(p, line, "punct"))
                i += len(p)
                break
        else:
            tokens.append(Token(c, line, "punct"))
            i += 1
    return tokens, macro_tokens


def closing(tokens, i, open_text, close_text):
    """Index of the token that closes the bracket at i."""
    depth = 0
    for j in range(i, len(tokens)):
        if tokens[j].text == open_text:
            depth += 1
        elif tokens[j].text == close_text:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def declared_function(statement):
    """(name token, qualified, static) of the function a namespace-scope
    statement declares, or None when it declares none (a variable, a type,
    an alias, an operator)."""
    if statement and statement[0].text in ("using", "typedef", "friend"):
        return None
    angle = 0
    is_static = False
    k = 0
    while k < len(statement):
        text = statement[k].text
        if text in ("operator", "=", "class", "struct", "union", "enum") and angle == 0:
            return None
        if text == "static" and angle == 0:
            is_static = True
        elif text == "<" and k > 0 and statement[k - 1].kind == "id":
            angle += 1
        elif text == ">" and angle > 0:
            angle -= 1
        elif text == "[":
            k = closing(statement, k, "[", "]")  # an attribute
        elif text == "(":
            previous = statement[k - 1] if k > 0 else None
            if angle > 0 or (previous is not None and previous.text in NOT_A_NAME):
                # A function type in template arguments, or an attribute.
                k = closing(statement, k, "(", ")")
            elif previous is None or previous.kind != "id" or previous.text in KEYWORDS:
                return None
            else:
                qualified = k >= 2 and statement[k - 2].text == "::"
                return previous, qualified, is_static
        k += 1
    return None


def file_local_functions(tokens):
    """[(name, line, enclosing named namespaces)] of the functions a source
    declares at namespace scope in an anonymous namespace or as static."""
    found = []
    scopes = []  # ("named", name) / ("anonymous", None) / ("extern", None)
    statement = []
    i, n = 0, len(tokens)

    def finish():
        declared = declared_function(statement)
        if declared:
            name, qualified, is_static = declared
            anonymous = any(kind == "anonymous" for kind, _ in scopes)
            if (anonymous or is_static) and not qualified:
                found.append((name.text, name.line,
                              tuple(space for kind, space in scopes if kind == "named")))
        statement.clear()

    while i < n:
        token = tokens[i]
        text = token.text
        if text == ";":
            finish()
        elif text == "}":
            if statement:
                finish()
            if scopes:
                scopes.pop()
        elif text in ("(", "["):
            # Kept whole: a default argument or an attribute may hold braces.
            end = closing(tokens, i, text, ")" if text == "(" else "]")
            statement.extend(tokens[i:end + 1])
            i = end
        elif text == "{":
            words = [t.text for t in statement if t.text != "inline"]
            if words and words[0] == "namespace":
                names = [w for w in words[1:] if w != "::"]
                if not names:
                    scopes.append(("anonymous", None))
                for space in names:
                    scopes.append(("named", space))
                # "namespace a::b {" closes with one "}" but opened several.
                if len(names) > 1:
                    scopes[-len(names):] = [("named", "::".join(names))]
                statement.clear()
            elif len(words) == 2 and words[0] == "extern" and statement[1].kind == "lit":
                scopes.append(("extern", None))
                statement.clear()
            else:
                end = closing(tokens, i, "{", "}")
                if is_function_body(statement):
                    finish()
                else:
                    statement.append(Token("{}", token.line, "punct"))
                i = end
        elif text == "namespace" and statement and statement[-1].text != "using":
            # A macro invoked without ";" before it ends there.
            finish()
            statement.append(token)
        else:
            statement.append(token)
        i += 1
    return found


def is_function_body(statement):
    """Whether "{" after a namespace-scope statement opens a function's body:
    the statement has a parameter list, before any "=" or class key, and
    the "{" is not a braced member initialiser of a constructor's list."""
    angle = 0
    k = 0
    while k < len(statement):
        text = statement[k].text
        if angle == 0 and text in ("=", "class", "struct", "union", "enum"):
            return False
        if text == "operator":
            # Past the operator's symbol, which may hold "<", "(" or "[".
            k += 3 if k + 1 < len(statement) and statement[k + 1].text == "(" else 1
            while k < len(statement) and statement[k].text != "(":
                k += 1
            continue
        if text == "<" and k > 0 and statement[k - 1].kind == "id":
            angle += 1
        elif text == ">" and angle > 0:
            angle -= 1
        elif text == "[":
            k = closing(statement, k, "[", "]")
        elif text == "(" and (angle > 0 or (k > 0 and statement[k - 1].text in NOT_A_NAME)):
            k = closing(statement, k, "(", ")")
        elif text == "(":
            rest = statement[closing(statement, k, "(", ")") + 1:]
            if any(t.text == ":" for t in rest):
                # In a constructor's initialiser list a braced initialiser
                # follows the member's name; the body follows ")" or "}".
                return rest[-1].text in (")", "{}")
            return True
        k += 1
    return False


def calls(tokens, namespaces):
    """{name: first line} of the functions a source declares or calls: every
    identifier before "(" (or before "<...>(") that is not a member call and
    not qualified by a class or a namespace outside `namespaces`."""
    found = {}
    n = len(tokens)
    for k, token in enumerate(tokens):
        if token.kind != "id" or token.text in KEYWORDS:
            continue
        j = k + 1
        if j < n and tokens[j].text == "<":
            depth = 0
            while j < n and j < k + 40:
                text = tokens[j].text
                if text == "<":
                    depth += 1
                elif text == ">":
                    depth -= 1
                    if depth == 0:
                        break
                elif text in (";", "{", "}"):
                    break
                j += 1
            j += 1
        if j >= n or tokens[j].text != "(":
            continue
        if k > 0:
            before = tokens[k - 1].text
            if before in (".", "->", "operator", "~"):
                continue
            if before == "::" and k > 1 and tokens[k - 2].kind == "id" \
                    and tokens[k - 2].text not in namespaces:
                continue
        found.setdefault(token.text, token.line)
    return found


def read_cmake_calls(text, command):
    """The argument lists of every call of `command` in a CMake file."""
    text = re.sub(r"#[^\n]*", "", text)
    for m in re.finditer(r"\b" + command + r"\s*\(", text):
        depth, j = 1, m.end()
        while j < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[j], 0)
            j += 1
        yield text[m.end():j - 1].split()


class BuildFileError(Exception):
    pass


def libraries(root):
    """[(name, [batched source paths relative to root])] of every library
    that root/CMakeLists.txt reaches; NO_BATCHES libraries have none."""
    found = []
    pending = [root]
    while pending:
        folder = pending.pop(0)
        path = os.path.join(folder, "CMakeLists.txt")
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError as error:
            raise BuildFileError(f"{path}: {error.strerror}")
        for args in read_cmake_calls(text, "add_subdirectory"):
            if not args or "${" in args[0]:
                raise BuildFileError(f"{path}: add_subdirectory of a folder this check cannot read")
            pending.append(os.path.normpath(os.path.join(folder, args[0])))
        for args in read_cmake_calls(text, "corvane_add_library"):
            if not args:
                continue
            name, part = args[0], None
            parts = {"SOURCES": [], "APART": []}
            flags = set()
            for arg in args[1:]:
                if arg in ("SHARED", "NO_BATCHES"):
                    flags.add(arg)
                elif arg in ("SOURCES", "APART", "DEPENDS", "PRIVATE_DEPENDS"):
                    part = arg
                elif part in parts:
                    if "${" in arg or "$<" in arg:
                        raise BuildFileError(
                            f"{path}: library {name} names its sources through {arg};"
                            " list them in corvane_add_library for this check")
                    parts[part].append(os.path.normpath(os.path.join(folder, arg)))
            if "NO_BATCHES" in flags:
                batched = []
            else:
                apart = set(parts["APART"])
                batched = [s for s in parts["SOURCES"] if s not in apart and s.endswith(
                    (".cpp", ".cc", ".cxx", ".c"))]
            found.append((name, batched))
    return found


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    try:
        libs = libraries(root)
    except BuildFileError as error:
        print(f"check-unity-batches: {error}", file=sys.stderr)
        return 2

    clashes = []
    source_count = function_count = 0
    for library, sources in libs:
        scanned = []
        for source in sources:
            try:
                with open(source, encoding="utf-8", errors="replace") as f:
                    tokens, macro_tokens = lex(f.read())
            except OSError as error:
                print(f"check-unity-batches: {source}: {error.strerror}", file=sys.stderr)
                return 2
            scanned.append((os.path.relpath(source, root), tokens, macro_tokens,
                            file_local_functions(tokens)))
        namespaces = {space.split("::")[-1]
                      for _, _, _, local in scanned for _, _, spaces in local for space in spaces}
        uses = [calls(tokens + macro_tokens, namespaces) for _, tokens, macro_tokens, _ in scanned]
        source_count += len(scanned)
        for a, (a_path, _, _, local) in enumerate(scanned):
            function_count += len(local)
            reported = set()
            for name, line, _ in local:
                for b, (b_path, _, _, _) in enumerate(scanned):
                    if b != a and name in uses[b] and (name, b) not in reported:
                        reported.add((name, b))
                        clashes.append(f"{library}: {name} is file-local in {a_path}:{line}"
                                       f" and declared/called in {b_path}:{uses[b][name]}")
    for clash in clashes:
        print(clash)
    if clashes:
        print(f"{len(clashes)} file-local functions can meet another source of their library in a"
              " unity batch: give each a name of its own, or name its source under APART")
        return 1
    print(f"Unity batches checked: {len(libs)} libraries, {source_count} batched sources,"
          f" {function_count} file-local functions, no clash")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
