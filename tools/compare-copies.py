#!/usr/bin/env python3
"""Checks that every file of a reference copy (wget -m -p) is in a Quarrow copy.

    tools/compare-copies.py [--verbose] [--ignore-extension EXT ...] REFERENCE QUARROW

REFERENCE and QUARROW are the host folders of the two copies. wget names a
file after its address ("dir/name", "dir/name?query", "dir/index.html" for a
folder address); Quarrow names the same address as its local-path rules say:

  dir/name               when the name ends with its type's extension
  dir/name.EXT           a type's extension added ("item.php.htm", "logo.png")
  dir/name/index.html    a page whose address has no extension ("/about")
  dir/stem~HASH.EXT      an address with a query: HASH is the first 12
                         hexadecimal digits of the SHA-1 of the query as sent,
                         before the extension the name ends with

A reference file counts as found when one of these forms of its address is a
file of the Quarrow copy. The reference's "robots.txt" is left out: wget
asks for it to read the site's robot rules, not because a page names it. Prints "reference=N found=N missing=N ignored=N",
then the missing files (all of them with --verbose, else the first 50).
Exit status 0 when nothing is missing.
"""

import argparse
import hashlib
import os
import sys


def files_under(folder):
    found = []
    for root, _, names in os.walk(folder):
        for name in names:
            found.append(os.path.relpath(os.path.join(root, name), folder))
    return sorted(found)


def query_tag(query):
    return "~" + hashlib.sha1(query.encode("utf-8")).hexdigest()[:12]


def candidates(reference_path):
    """The names Quarrow may give the address wget saved as reference_path."""
    folder, name = os.path.split(reference_path)
    query = None
    if "?" in name:
        name, query = name.split("?", 1)
    base = os.path.join(folder, name) if name else os.path.join(folder, "index.html")
    if not query:
        return [base, os.path.join(base, "index.html")], base + "."
    tag = query_tag(query)
    stem, dot, extension = name.rpartition(".")
    forms = [os.path.join(base, "index" + tag + ".html"), os.path.join(folder, name + tag)]
    if dot:
        forms.append(os.path.join(folder, stem + tag + "." + extension))
    # An extension added for the type comes after the tag ("item.php~HASH.htm").
    return forms, os.path.join(folder, name + tag + ".")


def found_in(copy, reference_path, names_by_folder):
    exact, prefix = candidates(reference_path)
    if any(os.path.isfile(os.path.join(copy, path)) for path in exact):
        return True
    folder, start = os.path.split(prefix)
    return any(n.startswith(start) for n in names_by_folder.get(folder, ()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--ignore-extension", action="append", default=[],
                        help="leave out reference files with this extension (e.g. py)")
    parser.add_argument("reference")
    parser.add_argument("quarrow")
    args = parser.parse_args()

    names_by_folder = {}
    for path in files_under(args.quarrow):
        folder, name = os.path.split(path)
        names_by_folder.setdefault(folder, []).append(name)

    ignored_extensions = tuple("." + e.lstrip(".").lower() for e in args.ignore_extension)
    reference = files_under(args.reference)
    ignored = [p for p in reference
               if p == "robots.txt" or (ignored_extensions and p.split("?")[0].lower().endswith(ignored_extensions))]
    left_out = set(ignored)
    checked = [p for p in reference if p not in left_out]
    missing = [p for p in checked if not found_in(args.quarrow, p, names_by_folder)]
    print(f"reference={len(reference)} found={len(checked) - len(missing)} missing={len(missing)} ignored={len(ignored)}")
    for path in missing if args.verbose else missing[:50]:
        print(f"missing: {path}")
    if not args.verbose and len(missing) > 50:
        print(f"... and {len(missing) - 50} more (--verbose lists them all)")
    return 0 if not missing else 1


if __name__ == "__main__":
    sys.exit(main())
