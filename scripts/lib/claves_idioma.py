#!/usr/bin/env python3
"""The texts the program looks up by key, read from its sources.

Every message of the program is written as a key and its Spanish default:
either in a call such as TextoClave("SClave", "Texto por defecto", ...) or
TextoClaveSeccion("Seccion", "SClave", "Texto", ...), or as a pair in a table
or a wrapper call ({"SClave", "Texto"}, Aviso("SClave", "Texto")) that ends
in such a call. This scanner finds every string literal that looks like a key
(an 'S', then a name in mixed case) followed by a comma and its default: one
or more adjacent string literals, or the name of a constant that holds one.
It prints one line per key, "section<TAB>key<TAB>default", the default in
the language file's one-line form (a line break written as backslash + 'n').

On standard error it reports what it could not read: a key whose default is
no literal or known constant, two different defaults for one key, and the
lookups whose key is not a literal (wrappers, whose callers are read instead).
Commands:
  scan [--strict]                      print the keys found (exit 1 with --strict on a problem)
  write --volcado TOOL FILE...         write the language files from the forms and the keys
  check --volcado TOOL FILE...         exit 1 unless every file holds every key
  selftest                             check the scanner on a sample source
TOOL is the volcar_textos executable, which prints what the forms translate.
"""
import argparse
import json
import os
import re
import subprocess
import sys

SOURCE_DIRS = ("platform", "engine", "generation", "database", "shell", "dataentry", "dialogs",
               "solutions", "printing", "publishing", "guardias", "exchange", "itaca", "app")
EXTENSIONS = (".cpp", ".h")
SECTION_OTHERS = "Otros"
LOOKUPS = ("TextoClave", "TextoClaveSeccion")

TOKEN = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<rawbody>.*?)\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)")
  | (?P<char>'(?:[^'\\\n]|\\.)*')
  | (?P<ident>[A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*)
  | (?P<space>\s+)
  | (?P<other>.)
""", re.S | re.X)

# A key: 'S' and a name, not all capitals (which would be a word or a field).
KEY = re.compile(r"^S[A-Za-z0-9_]+$")
# A key of a section's own table: a name in mixed case, as a component's.
SECTION_KEY = re.compile(r"^[A-Z][A-Za-z0-9_]*$")
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "?": "?",
                  "a": "\a", "b": "\b", "f": "\f", "v": "\v", "0": "\0"}


def is_key(text):
    return bool(KEY.match(text)) and text != text.upper()


def is_section_key(text):
    return bool(SECTION_KEY.match(text)) and text != text.upper() and not is_key(text)


def unescape(body):
    """The text of a literal body; \\xNN is a CP1252 byte, as the code compiles."""
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        nxt = body[i + 1]
        if nxt == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(bytes([int(m.group(0), 16) & 0xFF]).decode("cp1252", "replace"))
            i += 2 + len(m.group(0))
        elif nxt in "01234567" and re.match(r"[0-7]{1,3}", body[i + 1:]).group(0) != "0":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(bytes([int(m.group(0), 8) & 0xFF]).decode("cp1252", "replace"))
            i += 1 + len(m.group(0))
        else:
            out.append(SIMPLE_ESCAPES.get(nxt, nxt))
            i += 2
    return "".join(out)


class Token:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind, self.text, self.line = kind, text, line


def tokens(source):
    line = 1
    for m in TOKEN.finditer(source):
        kind = m.lastgroup if m.lastgroup not in ("delim", "rawbody", "body") else None
        for name in ("comment", "raw", "string", "char", "ident", "space", "other"):
            if m.group(name) is not None:
                kind = name
                break
        start_line = line
        line += m.group(0).count("\n")
        if kind in ("comment", "space"):
            continue
        if kind == "raw":
            yield Token("string", m.group("rawbody"), start_line)
        elif kind == "string":
            yield Token("string", unescape(m.group("body")), start_line)
        else:
            yield Token(kind, m.group(0), start_line)


def literal_at(toks, i):
    """The text of the adjacent literals from toks[i], and the index after them."""
    parts = []
    while i < len(toks) and toks[i].kind == "string":
        parts.append(toks[i].text)
        i += 1
    return ("".join(parts), i) if parts else (None, i)


class Scan:
    def __init__(self):
        self.constants = {}   # name -> text of `name[] = "..."` or `name = "..."`
        self.others = set()   # names given some other value
        self.pairs = []       # (section, key, default or None, where, what stood there)
        self.unsure = []      # (where, key, what stood there): a key-like name without a default
        self.indirect = []    # (where, text of the call)
        self.tabled = {}      # path -> section whose keys that file looks up from a table

    def read_constants(self, toks):
        for i, t in enumerate(toks):
            if t.kind != "ident":
                continue
            j = i + 1
            if j + 1 < len(toks) and toks[j].text == "[" and toks[j + 1].text == "]":
                j += 2
            if j < len(toks) and toks[j].text in ("=", "{"):
                text, _ = literal_at(toks, j + 1)
                name = t.text.split("::")[-1]
                if text is not None:
                    self.constants.setdefault(name, text)
                else:
                    self.others.add(name)

    def value_at(self, toks, i):
        """(text, what stood there) of a literal or constant at toks[i], looking
        through calls that wrap it (Cp("..."), QStringLiteral("..."))."""
        while i + 1 < len(toks) and toks[i].kind == "ident" and toks[i + 1].text == "(":
            i += 2
        text, _ = literal_at(toks, i)
        if text is not None:
            return text, "literal"
        if i < len(toks) and toks[i].kind == "ident":
            name = toks[i].text.split("::")[-1]
            if name in self.constants:
                return self.constants[name], "constant"
            return None, name
        return None, toks[i].text if i < len(toks) else ""

    def read_file(self, toks, path):
        consumed = set()
        for i, t in enumerate(toks):
            if t.kind == "ident" and t.text in LOOKUPS and i + 1 < len(toks) and toks[i + 1].text == "(":
                self.read_call(toks, i, path, consumed)
        if path in self.tabled:
            self.read_section_table(toks, path, self.tabled[path])
        for i, t in enumerate(toks):
            if i in consumed or t.kind != "string" or not is_key(t.text):
                continue
            if i + 1 >= len(toks) or toks[i + 1].text != ",":
                continue
            default, what = self.value_at(toks, i + 2)
            where = f"{path}:{t.line}"
            if default is not None:
                self.pairs.append((SECTION_OTHERS, t.text, default, where, what))
            elif what == "{" or (re.match(r"^k[A-Z]", what) and what not in self.others):
                self.unsure.append((where, t.text, what))

    def read_call(self, toks, i, path, consumed):
        """A lookup whose key is written in the call: TextoClave(key, default, ...)
        or TextoClaveSeccion(section, key, default, ...)."""
        j = i + 2
        section = SECTION_OTHERS
        if toks[i].text == "TextoClaveSeccion":
            # A section's name is no key, even one that looks like a key.
            consumed.add(j)
            section, _ = self.value_at(toks, j)
            while j < len(toks) and toks[j].text not in (",", ")"):
                j += 1
            if section is None or j >= len(toks) or toks[j].text != ",":
                self.note_indirect(toks, i, path)
                return
            j += 1
        key_at = j
        key, what = self.value_at(toks, j)
        if key is None:
            if section != SECTION_OTHERS and toks[i].text == "TextoClaveSeccion":
                self.tabled[path] = section  # its keys are the rows of a table of the file
            else:
                self.note_indirect(toks, i, path)
            return
        while j < len(toks) and toks[j].text != ",":
            j += 1
        consumed.add(key_at)
        default, what = self.value_at(toks, j + 1) if j < len(toks) else (None, "")
        self.pairs.append((section, key, default, f"{path}:{toks[key_at].line}", what))

    def read_section_table(self, toks, path, section):
        """The rows {"Key", "default", ...} of the file's array initialisers
        (name[...] = { rows }); rows inside calls or other braces are not read."""
        for i in range(len(toks) - 1):
            if toks[i].text == "]" and toks[i + 1].text in ("=", "{"):
                start = i + 1 if toks[i + 1].text == "{" else i + 2
                if start < len(toks) and toks[start].text == "{":
                    self.read_rows(toks, start, path, section)

    def read_rows(self, toks, start, path, section):
        depth = 0
        for j in range(start, len(toks)):
            text = toks[j].text if toks[j].kind == "other" else None
            if text == "{":
                depth += 1
                if depth == 2 and j + 2 < len(toks) and toks[j + 1].kind == "string" \
                        and is_section_key(toks[j + 1].text) and toks[j + 2].text == ",":
                    default, what = self.value_at(toks, j + 3)
                    self.pairs.append((section, toks[j + 1].text, default, f"{path}:{toks[j + 1].line}", what))
            elif text == "}":
                depth -= 1
                if depth == 0:
                    return

    def note_indirect(self, toks, i, path):
        if i > 0 and toks[i - 1].kind == "ident" and toks[i - 1].text in ("string", "std::string"):
            return  # the declaration or definition of the lookup itself
        text = " ".join(a.text for a in toks[i + 2:i + 6])
        self.indirect.append((f"{path}:{toks[i].line}", f"{toks[i].text}({text} ..."))


def source_files(root):
    for folder in SOURCE_DIRS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.join(base, name)


def scan(root):
    parsed = []
    result = Scan()
    for path in source_files(root):
        with open(path, encoding="utf-8") as f:
            toks = list(tokens(f.read()))
        parsed.append((os.path.relpath(path, root), toks))
        result.read_constants(toks)
    for path, toks in parsed:
        result.read_file(toks, path)
    return result


def one_line(text):
    return text.replace("\r\n", "\\n").replace("\n", "\\n")


def collect(root):
    """[(section, key, default)] in source order, and the problems found."""
    result = scan(root)
    found, problems = {}, []
    where = {}
    for section, key, default, place, what in result.pairs:
        if default is None:
            problems.append(f"{place}: {key}: cannot read its default (it starts with {what})")
            continue
        ident = (section.lower(), key.lower())
        if ident in found and found[ident][2] != default:
            problems.append(f"{place}: {key}: default differs from {where[ident]}")
            continue
        if ident not in found:
            found[ident] = (section, key, default)
            where[ident] = place
    notes = [f"{place}: key not a literal, read at the callers: {call}" for place, call in result.indirect]
    notes += [f"{place}: {key}: looks like a key, no default read (it is followed by {what})"
              for place, key, what in result.unsure]
    return list(found.values()), problems, notes


# ---- the language files ----------------------------------------------------

def read_dump(tool):
    """The forms' texts as the dump tool prints them: [(section, key, text, form)]."""
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    out = subprocess.run([tool], check=True, capture_output=True, env=env).stdout
    return [(t["seccion"], t["clave"], t["texto"], t["form"]) for t in json.loads(out)]


def program_texts(root, tool):
    """{section: {key: value}} of every text the program looks up, the forms'
    sections first (in the order the tool prints them), then the message
    keys; and the problems found."""
    sections, problems = {}, []
    names = {}  # lower-case section -> section as first written

    def put(section, key, value, where):
        canon = names.setdefault(section.lower(), section)
        entries = sections.setdefault(canon, {})
        if any(k.lower() == key.lower() for k in entries):
            return
        entries[key] = value

    components = set()
    for section, key, text, form in read_dump(tool):
        components.add(key.lower())
        if not text:
            continue  # nothing to translate; a key would blank what the program shows there later
        if "\n" in text or "\r" in text:
            problems.append(f"{form}.{key}: a caption on more than one line is left out")
            continue
        put(section, key, text, form)
    entries, scan_problems, notes = collect(root)
    problems += scan_problems
    others = sorted((e for e in entries if e[1].lower() not in components or e[0] != SECTION_OTHERS),
                    key=lambda e: (e[0] != SECTION_OTHERS, e[0].lower(), e[1].lower()))
    for section, key, default in others:
        put(section, key, one_line(default), "sources")
    return sections, problems, notes


def ini_value(text):
    """The value as the INI file must hold it to read back the same: quoted
    when blanks at its ends or quotes around it would otherwise be lost."""
    if text != text.strip(" \t\v\f\x1a") or (len(text) >= 2 and text[0] == text[-1] and text[0] in "\"'"):
        return f'"{text}"'
    return text


def ini_bytes(sections):
    lines = []
    for section, entries in sections.items():
        if lines:
            lines.append("")
        lines.append(f"[{section}]")
        lines += [f"{key}={ini_value(value)}" for key, value in entries.items()]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252", "replace")


def read_ini(path):
    """{(section, key) lower-cased: value} of an INI file, first of duplicates."""
    found, section = {}, None
    with open(path, "rb") as f:
        for raw in f.read().decode("cp1252", "replace").splitlines():
            line = raw.strip(" \t\x1a")
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and "]" in line:
                section = line[1:line.rindex("]")].strip()
            elif section is not None and "=" in line:
                key, value = line.split("=", 1)
                found.setdefault((section.lower(), key.strip().lower()), value.strip())
    return found


def command_write(args):
    sections, problems, _ = program_texts(args.root, args.volcado)
    data = ini_bytes(sections)
    for out in args.archivos:
        with open(out, "wb") as f:
            f.write(data)
    for problem in problems:
        print(f"problem: {problem}", file=sys.stderr)
    count = sum(len(e) for e in sections.values())
    print(f"{count} texts in {len(sections)} sections written to {', '.join(args.archivos)}")
    return 0


def unquoted(value):
    """The text an INI value reads as: without the quotes that keep its ends."""
    if len(value) >= 2 and value[0] == value[-1] and value[0] in "\"'":
        return value[1:-1]
    return value


def stale_texts(sections, held):
    """Keys whose text in the file is not the program's own: the file would
    change what the program shows (a caption or message edited since)."""
    return [f"[{s}] {k}: {unquoted(held[(s.lower(), k.lower())])!r} is now {v!r}"
            for s, entries in sections.items() for k, v in entries.items()
            if (s.lower(), k.lower()) in held and unquoted(held[(s.lower(), k.lower())]) != v]


def command_check(args):
    sections, problems, _ = program_texts(args.root, args.volcado)
    failed = False
    for path in args.archivos:
        held = read_ini(path)
        missing = [f"[{s}] {k}" for s, entries in sections.items() for k in entries
                   if (s.lower(), k.lower()) not in held]
        for m in missing:
            print(f"{path}: missing {m}", file=sys.stderr)
        stale = stale_texts(sections, held)
        for m in stale:
            print(f"{path}: stale {m}", file=sys.stderr)
        failed = failed or bool(missing) or bool(stale)
    if failed:
        print("Run scripts/idioma to write the language files again.", file=sys.stderr)
    for problem in problems:
        print(f"warning: {problem}", file=sys.stderr)
    return 1 if failed else 0


def command_scan(args):
    entries, problems, notes = collect(args.root)
    for section, key, default in entries:
        print(f"{section}\t{key}\t{one_line(default)}")
    for note in notes:
        print(f"note: {note}", file=sys.stderr)
    for problem in problems:
        print(f"problem: {problem}", file=sys.stderr)
    return 1 if args.strict and problems else 0


SELFTEST_SOURCE = r"""
constexpr char kClave[] = "SConstante";
constexpr char kDefecto[] = "Texto en constante";
void f() {
  TextoClave("SUnaLinea", "Una línea", gMensaje);
  TextoClave(
      "SVariasLineas",
      "Primera parte, "
      "segunda parte\n",
      gMensaje);
  TextoClave(kClave, kDefecto, gMensaje);
  TextoClave("SEnvuelto", Cp("Envuelto ¿sí?").c_str(), gMensaje);
  TextoClaveSeccion("FormParaGen", "BAceptar", "Aceptar", buffer);
  TextoClaveSeccion("SelecImprimir", "BDepartamento", "Departamento:", buffer);
  TextoClave("SIlegible", Calcula(), gMensaje);  // TextoClave("SComentado", "no")
  TextoClave(clave, defecto, gMensaje);
}
constexpr Texto kTabla[] = {{"STabla", "En tabla \xBD"}, {Otro, "SMedio", "En medio"}};
Widget w{"SpeedButton1", &Clic};
const char* s = "SI", *t = "no";
constexpr char kSeccionPasos[] = "Pasos";
constexpr Paso kPasos[2] = {{"LTextoUno", "Primer paso", 1}, {"LTextoDos", "Segundo " "paso", 2}};
void g(const Paso& p) {
  TextoClaveSeccion(kSeccionPasos, p.clave, p.defecto, buffer);
  anade({"BBoton", "&Botón", 3});
}
"""

SELFTEST_EXPECTED = [
    ("Otros", "SUnaLinea", "Una línea"),
    ("Otros", "SVariasLineas", "Primera parte, segunda parte\n"),
    ("Otros", "SConstante", "Texto en constante"),
    ("Otros", "SEnvuelto", "Envuelto ¿sí?"),
    ("FormParaGen", "BAceptar", "Aceptar"),
    ("SelecImprimir", "BDepartamento", "Departamento:"),
    ("Otros", "STabla", "En tabla ½"),
    ("Otros", "SMedio", "En medio"),
    ("Pasos", "LTextoUno", "Primer paso"),
    ("Pasos", "LTextoDos", "Segundo paso"),
]


def command_selftest(_args):
    """Reads a source with every form of call the scanner knows."""
    import tempfile
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "engine"))
        with open(os.path.join(root, "engine", "prueba.cpp"), "w", encoding="utf-8") as f:
            f.write(SELFTEST_SOURCE)
        entries, problems, notes = collect(root)
    failures = []
    if sorted(entries) != sorted(SELFTEST_EXPECTED):
        failures.append(f"entries: {sorted(entries)}\nexpected: {sorted(SELFTEST_EXPECTED)}")
    if len(problems) != 1 or "SIlegible" not in problems[0]:
        failures.append(f"problems: {problems}")
    if len(notes) != 1 or "clave" not in notes[0]:
        failures.append(f"notes: {notes}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="orden", required=True)
    scan_cmd = sub.add_parser("scan", help="print the message keys of the sources")
    scan_cmd.add_argument("--strict", action="store_true", help="exit 1 on a problem")
    scan_cmd.set_defaults(run=command_scan)
    sub.add_parser("selftest", help="check the scanner on a sample source").set_defaults(run=command_selftest)
    for name, run, text in (("write", command_write, "write the language files"),
                            ("check", command_check, "check that language files hold every key")):
        cmd = sub.add_parser(name, help=text)
        cmd.add_argument("--volcado", required=True, help="the volcar_textos executable")
        cmd.add_argument("archivos", nargs="+", help="language files")
        cmd.set_defaults(run=run)
    for cmd in sub.choices.values():
        cmd.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.dirname(
            os.path.abspath(__file__)))), help="the repository (default: this script's)")
    args = parser.parse_args(argv)
    return args.run(args)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
