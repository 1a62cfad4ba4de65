#!/usr/bin/env python3
"""Checks the five text catalogues and compiles them into C++.

Every language must define exactly the English keys, less the keys it is allowed to lack, with the
same placeholders and line breaks per key; `no_translate` must read the same everywhere. Any
problem is reported as "<file>: <key>: <problem>" and fails the build, so a broken catalogue never
reaches run time.

A text that depends on a number is written as two keys, "<name>_one" and "<name>_other", each with a
{count} placeholder (a lone "_one" key without it is an ordinary text); its accessor is <name>(count, ...), which picks the language's form for the
number (French counts 0 as singular too).

Without --output-dir the catalogues are only checked. With it, three files are written:
  Translations.h            typed accessors, one per English key, grouped by namespace
  TranslationsAccessors.cpp their definitions
  CatalogueTables.cpp       every language's texts, pre-split into literal pieces and placeholders
"""

import argparse
import json
import os
import re
import sys
import tempfile

LANGUAGES = ["en", "de", "es", "fr", "it"]  # AppLocale order; English is the base.

_ENGLISH_ONLY = {
    "common.skip_for_now",
    "landing_page.token.enter_token",
    "landing_page.token.invalid_token_please_try_again",
    "landing_page.token.please_login_again",
    "landing_page.token.request_for_new_token",
    "landing_page.token.please_enter_a_valid_token",
}

# Keys a language leaves out on purpose; the typed accessor shows the English text there.
ALLOWED_MISSING = {
    "de": _ENGLISH_ONLY | {"anonymisation_platform.status"},
    "es": set(_ENGLISH_ONLY),
    "fr": _ENGLISH_ONLY | {
        "anonymisation_platform.retrying_in_seconds",
        "anonymisation_platform.retrying",
    },
    "it": set(_ENGLISH_ONLY),
}

VERBATIM_NAMESPACE = "no_translate"

PLURAL_COUNT = "count"
PLURAL_FORMS = ("_one", "_other")

PLACEHOLDER = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}")
KEY_NAME = re.compile(r"[a-z][a-z0-9_]*")

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "import", "inline", "int", "long", "module", "mutable", "namespace", "new", "noexcept",
    "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
}
# Members of Translations itself that a namespace accessor must not shadow.
RESERVED_MEMBERS = {"locale", "lookup"}


class CatalogueError(Exception):
    pass


class Problems:
    def __init__(self):
        self.lines = []

    def add(self, path, key, text):
        where = f"{path}: {key}: " if key else f"{path}: "
        self.lines.append(where + text)

    def __bool__(self):
        return bool(self.lines)


# ---------------------------------------------------------------------------------------------
# Reading


class _Object(dict):
    """A JSON object that remembers the names it saw more than once."""

    duplicates = ()


def _collect_duplicates(pairs):
    found = _Object()
    duplicates = []
    for name, value in pairs:
        if name in found:
            duplicates.append(name)
        found[name] = value
    found.duplicates = duplicates
    return found


def read_catalogue(path, problems):
    """Returns the nested dict, or None after recording why it could not be read."""
    try:
        with open(path, "rb") as handle:
            raw = handle.read()
    except FileNotFoundError:
        problems.add(path, None, "catalogue file is missing")
        return None
    except OSError as error:
        problems.add(path, None, f"cannot read: {error.strerror}")
        return None
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        problems.add(path, None, f"not UTF-8 (byte {error.start})")
        return None
    if text.startswith("\ufeff"):
        text = text[1:]
    try:
        data = json.loads(text, object_pairs_hook=_collect_duplicates)
    except json.JSONDecodeError as error:
        problems.add(path, None, f"invalid JSON at line {error.lineno}, column {error.colno}: "
                     f"{error.msg}{_nearest_key_hint(text, error.pos)}")
        return None
    if not isinstance(data, dict):
        problems.add(path, None, "the catalogue must be a JSON object of namespaces")
        return None
    return data


def _nearest_key_hint(text, position):
    names = re.findall(r'"((?:[^"\\]|\\.)*)"\s*:', text[:position])
    return f" (after key \"{names[-1]}\")" if names else ""


def flatten(tree, path, problems, prefix=""):
    """Returns {key path: text} in catalogue order, recording structural problems."""
    flat = {}
    for name in getattr(tree, "duplicates", ()):
        problems.add(path, prefix + name, "defined twice")
    for name, value in tree.items():
        key = prefix + name
        if isinstance(value, dict):
            flat.update(flatten(value, path, problems, key + "."))
        elif isinstance(value, str):
            flat[key] = value
        else:
            problems.add(path, key, f"must be a text or a namespace, found {type(value).__name__}")
    return flat


# ---------------------------------------------------------------------------------------------
# Templates


def split_template(text):
    """Returns [(literal, None) | (None, placeholder)] or raises CatalogueError."""
    pieces = []
    position = 0
    for match in PLACEHOLDER.finditer(text):
        literal = text[position:match.start()]
        _reject_stray_braces(literal)
        if literal:
            pieces.append((literal, None))
        pieces.append((None, match.group(1)))
        position = match.end()
    tail = text[position:]
    _reject_stray_braces(tail)
    if tail or not pieces:
        pieces.append((tail, None))
    return pieces


def _reject_stray_braces(literal):
    if "{" in literal or "}" in literal:
        raise CatalogueError("has a brace that is not part of a {placeholder}")
    if any(0xD800 <= ord(char) <= 0xDFFF for char in literal):
        raise CatalogueError("contains an unpaired surrogate")


def placeholders_of(pieces):
    names = []
    for _, name in pieces:
        if name is not None and name not in names:
            names.append(name)
    return names


# ---------------------------------------------------------------------------------------------
# Plurals


def plural_stem(key):
    """The plural text a key is a form of, or None."""
    for suffix in PLURAL_FORMS:
        if key.endswith(suffix):
            return key[:-len(suffix)]
    return None


def plural_groups(keys):
    """{stem: (one key, other key)} for the stems that have both forms, in catalogue order."""
    groups = {}
    for key in keys:
        stem = plural_stem(key)
        if stem and stem not in groups and all(stem + suffix in keys for suffix in PLURAL_FORMS):
            groups[stem] = tuple(stem + suffix for suffix in PLURAL_FORMS)
    return groups


def _check_plurals(english, pieces, path, problems):
    groups = plural_groups(english)
    for key in english:
        stem = plural_stem(key)
        if stem and stem not in groups and PLURAL_COUNT in placeholders_of(pieces.get(key, [])):
            problems.add(path, key, "a plural form without its partner "
                         f"({' and '.join(stem + suffix for suffix in PLURAL_FORMS)})")
    for stem, forms in groups.items():
        for key in forms:
            if PLURAL_COUNT not in placeholders_of(pieces.get(key, [])):
                problems.add(path, key, f"a plural form must show {{{PLURAL_COUNT}}}")
        others = [sorted(set(placeholders_of(pieces.get(key, []))) - {PLURAL_COUNT})
                  for key in forms]
        if others[0] != others[1]:
            problems.add(path, stem, "the plural forms take different placeholders")


def _check_language_plurals(language, texts, english, path, problems):
    for forms in plural_groups(english).values():
        present = [key in texts for key in forms]
        if any(present) and not all(present):
            problems.add(path, forms[present.index(False)],
                         "missing while the other plural form is defined")


# ---------------------------------------------------------------------------------------------
# Checking


def check(directory, problems):
    """Reads and checks all catalogues; returns (english keys, {language: {key: pieces}})."""
    paths = {language: os.path.join(directory, f"{language}.json") for language in LANGUAGES}
    trees = {language: read_catalogue(path, problems) for language, path in paths.items()}
    flats = {}
    for language, tree in trees.items():
        if tree is not None:
            flats[language] = flatten(tree, paths[language], problems)

    english = flats.get("en")
    if english is None:
        return None, None
    en_path = paths["en"]
    parsed = {"en": {}}
    for key, text in english.items():
        _check_key_name(key, en_path, problems)
        try:
            parsed["en"][key] = split_template(text)
        except CatalogueError as error:
            problems.add(en_path, key, str(error))
    _check_identifiers(english, parsed["en"], en_path, problems)
    _check_plurals(english, parsed["en"], en_path, problems)
    english_namespaces = _namespaces(trees["en"])

    for language in LANGUAGES[1:]:
        if language not in flats:
            continue
        path = paths[language]
        _check_namespaces(trees[language], english_namespaces, path, problems)
        parsed[language] = _check_language(language, flats[language], english, parsed["en"],
                                           path, problems)
        _check_language_plurals(language, flats[language], english, path, problems)
    return english, parsed


def _namespaces(tree, prefix=""):
    found = set()
    for name, value in tree.items():
        if isinstance(value, dict):
            found.add(prefix + name)
            found |= _namespaces(value, prefix + name + ".")
    return found


def _check_namespaces(tree, english_namespaces, path, problems):
    for namespace in sorted(_namespaces(tree) - english_namespaces):
        problems.add(path, namespace, "namespace does not exist in the English catalogue")


def _check_key_name(key, path, problems):
    if not all(KEY_NAME.fullmatch(part) for part in key.split(".")):
        problems.add(path, key, "key parts must be lower-case snake case")


def _check_language(language, texts, english, english_pieces, path, problems):
    allowed_missing = ALLOWED_MISSING[language]
    parsed = {}
    for key in english:
        if key not in texts and key not in allowed_missing:
            problems.add(path, key, "missing (English defines it)")
    for key, text in texts.items():
        if key not in english:
            problems.add(path, key, "not an English key")
            continue
        if key in allowed_missing:
            problems.add(path, key, f"must not be defined in {language}: only English has it")
            continue
        try:
            pieces = split_template(text)
        except CatalogueError as error:
            problems.add(path, key, str(error))
            continue
        parsed[key] = pieces
        if key not in english_pieces:
            continue
        expected = placeholders_of(english_pieces[key])
        found = placeholders_of(pieces)
        if sorted(expected) != sorted(found):
            problems.add(path, key, f"placeholders {_braced(found)} differ from English "
                         f"{_braced(expected)}")
        if text.count("\n") != english[key].count("\n"):
            problems.add(path, key, f"has {text.count(chr(10))} line breaks, English has "
                         f"{english[key].count(chr(10))}")
        if english[key] and not text.strip():
            problems.add(path, key, "text is empty")
        if key.startswith(VERBATIM_NAMESPACE + ".") and text != english[key]:
            problems.add(path, key, f"must read exactly as in English: \"{english[key]}\"")
    return parsed


def _braced(names):
    return "(none)" if not names else ", ".join("{" + name + "}" for name in names)


# ---------------------------------------------------------------------------------------------
# Naming


def camel(snake):
    parts = [part for part in snake.split("_") if part]
    return parts[0] + "".join(part[:1].upper() + part[1:] for part in parts[1:])


def member_name(snake):
    name = camel(snake)
    return name + "_" if name in CPP_KEYWORDS else name


def class_name(namespace_path):
    words = [part for piece in namespace_path.split(".") for part in piece.split("_") if part]
    return "".join(word[:1].upper() + word[1:] for word in words) + "Texts"


def _check_identifiers(english, pieces, path, problems):
    members = {}  # namespace -> {member name: key or namespace that claims it}
    for key in english:
        namespace, _, name = key.rpartition(".")
        claim = members.setdefault(namespace, {})
        _claim(claim, member_name(name), key, path, problems)
        for placeholder in placeholders_of(pieces.get(key, [])):
            if placeholder in CPP_KEYWORDS:
                problems.add(path, key, f"placeholder {{{placeholder}}} is a C++ keyword")
        # Each enclosing namespace claims its accessor name in its parent.
        parts = namespace.split(".")
        for depth in range(1, len(parts) + 1):
            parent = ".".join(parts[:depth - 1])
            child = ".".join(parts[:depth])
            claim = members.setdefault(parent, {})
            accessor = member_name(parts[depth - 1])
            if claim.get(accessor) != child:
                _claim(claim, accessor, child, path, problems)
    for stem in plural_groups(english):
        namespace, _, name = stem.rpartition(".")
        _claim(members.setdefault(namespace, {}), member_name(name), stem, path, problems)
    for reserved in RESERVED_MEMBERS:
        if reserved in members.get("", {}):
            problems.add(path, members[""][reserved], f"accessor {reserved}() is reserved")


def _claim(claims, accessor, owner, path, problems):
    if accessor in claims and claims[accessor] != owner:
        problems.add(path, owner, f"accessor {accessor}() clashes with {claims[accessor]}")
    claims.setdefault(accessor, owner)


# ---------------------------------------------------------------------------------------------
# Writing


def cpp_u16(text):
    out = ['u"']
    for char in text:
        code = ord(char)
        if char == "\\":
            out.append("\\\\")
        elif char == '"':
            out.append('\\"')
        elif char == "\n":
            out.append("\\n")
        elif char == "?":
            out.append("\\?")
        elif 0x20 <= code < 0x7F:
            out.append(char)
        elif code < 0xA0:
            out.append(f"\\{code:03o}")
        elif 0xD800 <= code <= 0xDFFF:
            raise CatalogueError("contains an unpaired surrogate")
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04X}")
        else:
            out.append(f"\\U{code:08X}")
    out.append('"')
    return "".join(out)


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def build_tree(keys):
    """{namespace path: (child namespaces in order, keys in order)} with "" as the root."""
    tree = {"": ([], [])}
    for key in keys:
        namespace = key.rpartition(".")[0]
        parts = namespace.split(".")
        for depth in range(1, len(parts) + 1):
            child = ".".join(parts[:depth])
            parent = ".".join(parts[:depth - 1])
            if child not in tree:
                tree[child] = ([], [])
                tree[parent][0].append(child)
        tree[namespace][1].append(key)
    return tree


HEADER_BANNER = "// Generated from the text catalogues by generate_catalogue.py; edit the JSON instead.\n"


def write_header(keys, pieces, tree):
    lines = [
        HEADER_BANNER,
        "#pragma once",
        "",
        "#include <QString>",
        "",
        "#include <optional>",
        "#include <string_view>",
        "",
        '#include "i18n/AppLocale.h"',
        '#include "i18n/CatalogueText.h"',
        '#include "i18n/TextArg.h"',
        "",
        "namespace drevik::i18n {",
        "",
        "// The texts of one language. Each namespace of the catalogue is a group with one accessor",
        "// per key; a key this language lacks reads in English. Cheap to copy: it only names the",
        "// language.",
        "class Translations {",
        "public:",
        "    constexpr explicit Translations(AppLocale locale) : m_locale(locale) {}",
        "",
        "    constexpr AppLocale locale() const { return m_locale; }",
        "",
        "    // The text of a full key such as \"common.ok\" in this language only: no value for a",
        "    // key this language lacks or a key that does not exist.",
        "    std::optional<CatalogueText> lookup(std::string_view keyPath) const;",
        "",
    ]
    for child in tree[""][0]:
        lines += _group_declaration(child, tree, pieces, "    ")
    lines += [
        "private:",
        "    AppLocale m_locale;",
        "};",
        "",
        "}  // namespace drevik::i18n",
        "",
    ]
    return "\n".join(lines)


def _signature(key, pieces):
    name = member_name(key.rpartition(".")[2])
    params = ", ".join(f"const TextArg& {p}" for p in placeholders_of(pieces[key]))
    return name, params


def _plural_signature(stem, forms, pieces):
    """The one accessor of a plural text: the number first, then its other placeholders."""
    name = member_name(stem.rpartition(".")[2])
    others = [p for p in placeholders_of(pieces[forms[0]]) if p != PLURAL_COUNT]
    params = ", ".join([f"qint64 {PLURAL_COUNT}"] + [f"const TextArg& {p}" for p in others])
    return name, params


def _group_entries(keys, pieces):
    """The accessors of a group in catalogue order: ("key", key) or ("plural", stem, forms);
    a plural text has one accessor, placed at its first form."""
    groups = plural_groups(pieces)
    entries = []
    for key in keys:
        stem = plural_stem(key)
        if stem in groups:
            if key == groups[stem][0]:
                entries.append(("plural", stem, groups[stem]))
            continue
        entries.append(("key", key))
    return entries


def _group_declaration(namespace, tree, pieces, indent):
    cls = class_name(namespace)
    accessor = member_name(namespace.rpartition(".")[2])
    children, keys = tree[namespace]
    inner = indent + "    "
    lines = [f"{indent}class {cls} {{", f"{indent}public:",
             f"{inner}constexpr explicit {cls}(AppLocale locale) : m_locale(locale) {{}}", ""]
    for entry in _group_entries(keys, pieces):
        if entry[0] == "plural":
            name, params = _plural_signature(entry[1], entry[2], pieces)
        else:
            name, params = _signature(entry[1], pieces)
        lines.append(f"{inner}QString {name}({params}) const;")
    if children:
        lines.append("")
    for child in children:
        lines += _group_declaration(child, tree, pieces, inner)
    if lines[-1]:
        lines.append("")
    lines += [f"{indent}private:", f"{inner}AppLocale m_locale;", f"{indent}}};",
              f"{indent}constexpr {cls} {accessor}() const {{ return {cls}(m_locale); }}", ""]
    return lines


def write_accessors(keys, pieces, tree):
    index = {key: position for position, key in enumerate(keys)}
    lines = [HEADER_BANNER, '#include "i18n/Translations.h"', "",
             '#include "i18n/CatalogueData.h"', "", "namespace drevik::i18n {", ""]

    def qualified(namespace):
        parts = namespace.split(".")
        return "::".join(["Translations"] + [class_name(".".join(parts[:d + 1]))
                                             for d in range(len(parts))])

    def emit(namespace):
        children, group_keys = tree[namespace]
        scope = qualified(namespace)
        for entry in _group_entries(group_keys, pieces):
            if entry[0] == "plural":
                _, stem, (one, other) = entry
                name, params = _plural_signature(stem, (one, other), pieces)

                def filled(key):
                    args = ", ".join("number" if p == PLURAL_COUNT else f"{p}.text()"
                                     for p in placeholders_of(pieces[key]))
                    return f"detail::filledText(m_locale, {index[key]}, {{{args}}})"

                lines.extend([f"QString {scope}::{name}({params}) const {{",
                              f"    const QString number = QString::number({PLURAL_COUNT});",
                              f"    return detail::isSingular(m_locale, {PLURAL_COUNT}) ? "
                              f"{filled(one)}",
                              f"                                                : {filled(other)};",
                              "}"])
                continue
            key = entry[1]
            name, params = _signature(key, pieces)
            names = placeholders_of(pieces[key])
            if names:
                args = ", ".join(f"{p}.text()" for p in names)
                body = f"return detail::filledText(m_locale, {index[key]}, {{{args}}});"
            else:
                body = f"return detail::plainText(m_locale, {index[key]});"
            lines.append(f"QString {scope}::{name}({params}) const {{ {body} }}")
        for child in children:
            lines.append("")
            emit(child)

    for child in tree[""][0]:
        emit(child)
        lines.append("")
    lines += ["}  // namespace drevik::i18n", ""]
    return "\n".join(lines)


def write_tables(keys, parsed):
    english = parsed["en"]
    lines = [HEADER_BANNER, '#include "i18n/CatalogueData.h"', "", "#include <array>", "",
             "namespace drevik::i18n::detail {", "", "namespace {", "",
             f"constexpr std::size_t kKeys = {len(keys)};", ""]

    names = []
    name_index = {}
    key_rows = []
    for key in keys:
        params = placeholders_of(english[key])
        first = len(names)
        names.extend(params)
        name_index[key] = {param: position for position, param in enumerate(params)}
        key_rows.append(f'    {{"{key}", {first}, {len(params)}}},')
    lines.append("constexpr std::u16string_view kPlaceholders[] = {")
    lines += [f"    {cpp_u16(name)}," for name in names] or ['    u"",']
    lines += ["};", "", "constexpr KeyInfo kKeyInfo[kKeys] = {"] + key_rows + ["};", ""]

    order = sorted(range(len(keys)), key=lambda position: keys[position].encode("utf-8"))
    lines.append("constexpr SortedKey kSorted[kKeys] = {")
    lines += [f'    {{"{keys[position]}", {position}}},' for position in order]
    lines += ["};", ""]

    for language in LANGUAGES:
        texts = parsed[language]
        segments = []
        entries = []
        for key in keys:
            if key not in texts:
                entries.append("    {nullptr, 0},")
                continue
            start = len(segments)
            for literal, placeholder in texts[key]:
                if placeholder is None:
                    segments.append(f"    {{{cpp_u16(literal)}, {utf16_length(literal)}, -1}},")
                else:
                    segments.append(f'    {{u"", 0, {name_index[key][placeholder]}}},')
            entries.append(f"    {{k{language.capitalize()}Segments + {start}, "
                           f"{len(segments) - start}}},")
        lines.append(f"constexpr Segment k{language.capitalize()}Segments[] = {{")
        lines += segments
        lines += ["};", "", f"constexpr Entry k{language.capitalize()}Entries[kKeys] = {{"]
        lines += entries
        lines += ["};", ""]

    lines += [f"constexpr std::array<const Entry*, {len(LANGUAGES)}> kEntries = {{"]
    lines += [f"    k{language.capitalize()}Entries," for language in LANGUAGES]
    lines += ["};", "", "}  // namespace", "",
              "std::span<const KeyInfo> keyTable() { return kKeyInfo; }",
              "std::span<const SortedKey> sortedKeyTable() { return kSorted; }",
              "std::span<const std::u16string_view> placeholderTable() { return kPlaceholders; }",
              "std::span<const Entry> entryTable(AppLocale locale) {",
              "    return {kEntries[static_cast<std::size_t>(locale)], kKeys};",
              "}", "", "}  // namespace drevik::i18n::detail", ""]
    return "\n".join(lines)


def write_atomically(path, content):
    directory = os.path.dirname(path)
    try:
        with open(path, encoding="utf-8") as existing:
            if existing.read() == content:
                return  # keep the timestamp so that nothing recompiles for nothing
    except OSError:
        pass
    handle, temporary = tempfile.mkstemp(dir=directory, prefix=".tmp-")
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as out:
            out.write(content)
            out.flush()
            os.fsync(out.fileno())
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def generate(english, parsed, output_directory):
    keys = list(english)
    tree = build_tree(keys)
    os.makedirs(output_directory, exist_ok=True)
    outputs = {
        "Translations.h": write_header(keys, parsed["en"], tree),
        "TranslationsAccessors.cpp": write_accessors(keys, parsed["en"], tree),
        "CatalogueTables.cpp": write_tables(keys, parsed),
    }
    for name, content in outputs.items():
        write_atomically(os.path.join(output_directory, name), content)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalogue-dir", required=True, help="directory holding <lang>.json")
    parser.add_argument("--output-dir", help="where to write the generated C++ (omit to check)")
    options = parser.parse_args(argv)

    problems = Problems()
    english, parsed = check(options.catalogue_dir, problems)
    if problems:
        for line in problems.lines:
            print(f"error: {line}", file=sys.stderr)
        print(f"error: {len(problems.lines)} problem(s) in the text catalogues", file=sys.stderr)
        return 1
    if options.output_dir:
        generate(english, parsed, options.output_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
