#!/usr/bin/env python3
"""Compares the text of saved pages with the pages as the site serves them.

    tools/compare-text.py [--verbose] ORIGINAL COPY

ORIGINAL is the folder the site is served from, COPY the folder of its copy
(the host folder of a dump). Every .html/.htm page of COPY that has a file
of the same path in ORIGINAL is compared with it: the text outside tags
(character data, references as written, comments, declarations, script
text) must be identical, and so must the text of <style> elements once the
addresses in their url() and @import are set aside (re-linking changes
those). Tags and their attributes are not compared.

Prints one line of key=value counts:
  pages    pages compared
  changed  of those, pages whose text differs
With --verbose, the first difference of each changed page goes to stderr.
Exit status 0 when no page changed, else 1.
"""

import argparse
import html.parser
import os
import re
import sys

STYLE_ADDRESS = re.compile(r"""(url\(\s*)(["']?)[^"')]*\2(\s*\))|(@import\s*)(["'])[^"']*\5""", re.IGNORECASE)


def without_style_addresses(text):
    return STYLE_ADDRESS.sub(lambda m: (m.group(1) or m.group(4)) + "\x00" + (m.group(3) or ""), text)


class Text(html.parser.HTMLParser):
    """The text outside tags, piece by piece, as written."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.pieces = []
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        self.in_style = tag == "style"

    def handle_endtag(self, tag):
        self.in_style = False

    def handle_data(self, data):
        self.pieces.append(without_style_addresses(data) if self.in_style else data)

    def handle_entityref(self, name):
        self.pieces.append("&" + name + ";")

    def handle_charref(self, name):
        self.pieces.append("&#" + name + ";")

    def handle_comment(self, data):
        self.pieces.append("<!--" + data + "-->")

    def handle_decl(self, decl):
        self.pieces.append("<!" + decl + ">")

    def handle_pi(self, data):
        self.pieces.append("<?" + data + ">")


def text_of(path):
    with open(path, "rb") as f:
        data = f.read().decode("latin-1")  # every byte kept as a character
    parser = Text()
    parser.feed(data)
    parser.close()
    return "".join(parser.pieces)


def first_difference(a, b):
    i = 0
    while i < min(len(a), len(b)) and a[i] == b[i]:
        i += 1
    return i


def compare(original, copy, verbose=False):
    """(pages compared, pages changed) of copy against original."""
    pages = changed = 0
    for root, _, names in os.walk(copy):
        for name in sorted(names):
            if not re.search(r"\.html?$", name, re.IGNORECASE):
                continue
            saved = os.path.join(root, name)
            served = os.path.join(original, os.path.relpath(saved, copy))
            if not os.path.isfile(served):
                continue
            pages += 1
            a, b = text_of(served), text_of(saved)
            if a != b:
                changed += 1
                if verbose:
                    at = first_difference(a, b)
                    print(f"changed: {os.path.relpath(saved, copy)}: {a[max(0, at - 30):at + 30]!r} became "
                          f"{b[max(0, at - 30):at + 30]!r}", file=sys.stderr)
    return pages, changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("original")
    parser.add_argument("copy")
    args = parser.parse_args()
    pages, changed = compare(args.original, args.copy, args.verbose)
    print(f"pages={pages} changed={changed}")
    return 0 if changed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
