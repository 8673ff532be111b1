#!/usr/bin/env python3
"""Checks the include order of the folders against the tables of docs/architecture.md.

Each layer (engine, client) is a table under "## Layers", lowest folder first.
A file belongs to the longest table entry that prefixes its path. A file of
engine/, client/, app/ or tools/ fails when it includes a folder above its own
or a folder missing from the tables; two folders that include each other fail
together; engine/ never includes client/. app/ and tools/ sit above both layers.
Prints one line per violation and exits 1 when there is any.
"""

import argparse
import os
import re
import sys

LAYERS = ("engine", "client")
TOPS = ("app", "tools")  # above both layers; they include anything in them
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|")


class TableError(Exception):
    pass


def read_order(doc_path):
    """The folders of the "## Layers" section: {layer: [folder, ...]}, lowest first."""
    order = {layer: [] for layer in LAYERS}
    in_layers = False
    with open(doc_path, encoding="utf-8") as doc:
        for number, line in enumerate(doc, 1):
            if line.startswith("## "):
                in_layers = line.strip() == "## Layers"
                continue
            match = ROW.match(line) if in_layers else None
            if not match:
                continue
            folder = match.group(1).strip().rstrip("/")
            layer = folder.split("/", 1)[0]
            if layer not in order:
                raise TableError(f"{doc_path}:{number}: `{folder}` is in no layer ({', '.join(LAYERS)})")
            if folder in order[layer]:
                raise TableError(f"{doc_path}:{number}: `{folder}` is listed twice")
            order[layer].append(folder)
    if not any(order.values()):
        raise TableError(f"{doc_path}: no folder table under \"## Layers\"")
    return order


class Layering:
    def __init__(self, order):
        self.rank = {}
        for layer, folders in order.items():
            for index, folder in enumerate(folders):
                self.rank[folder] = (layer, index)

    def folder_of(self, path):
        """The table entry a repository path belongs to, "app"/"tools", or None."""
        top = path.split("/", 1)[0]
        if top in TOPS:
            return top
        best = None
        for folder in self.rank:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best


def source_files(root, tops):
    for top in tops:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def project_includes(root, path):
    """(line number, included repository path) for each include of a project file."""
    here = os.path.dirname(path)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if target.split("/", 1)[0] not in LAYERS + TOPS:
                # Relative to the including file ("Log.h", "../base/Log.h"), when it is there.
                beside = os.path.normpath(os.path.join(here, target)).replace(os.sep, "/")
                if os.path.isfile(os.path.join(root, beside)):
                    target = beside
            if target.split("/", 1)[0] in LAYERS + TOPS:
                yield number, target


def check(root, doc_path):
    """The violations, as printable lines, in file order."""
    layering = Layering(read_order(doc_path))
    doc_name = os.path.relpath(doc_path, root).replace(os.sep, "/")
    problems = []
    # A row for a folder that has gone would hide a stale order.
    for folder in layering.rank:
        if not os.path.isdir(os.path.join(root, folder)):
            problems.append(f"{doc_name}: `{folder}` is in the tables but is no folder")
    edges = {}  # (from folder, to folder) -> first "file:line"
    for path in source_files(root, LAYERS + TOPS):
        own = layering.folder_of(path)
        if own is None:
            problems.append(f"{path}: its folder is not in the tables of {doc_name}")
            continue
        own_rank = layering.rank.get(own)
        for number, target in project_includes(root, path):
            where = f"{path}:{number}"
            other = layering.folder_of(target)
            if other is None:
                problems.append(f'{where}: includes "{target}", whose folder is not in the tables')
                continue
            if other == own:
                continue
            edges.setdefault((own, other), where)
            if own_rank is None:
                if other in TOPS:
                    problems.append(f'{where}: includes "{target}" ({own}/ and {other}/ do not include each other)')
                continue  # app/ and tools/ include anything below them
            if other in TOPS:
                problems.append(f'{where}: includes "{target}" ({other}/ is above every layer)')
                continue
            own_layer, own_index = own_rank
            other_layer, other_index = layering.rank[other]
            if own_layer == "engine" and other_layer == "client":
                problems.append(f'{where}: includes "{target}" (engine/ never includes client/)')
            elif own_layer == other_layer and other_index > own_index:
                problems.append(f'{where}: includes "{target}" ({other} is above {own})')
    for (first, second), where in sorted(edges.items()):
        back = edges.get((second, first))
        if back and first < second:
            problems.append(f"{first} and {second} include each other: {where} and {back}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--doc", help="the table file (default: ROOT/docs/architecture.md)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    doc = args.doc or os.path.join(root, "docs", "architecture.md")
    try:
        problems = check(root, doc)
    except (OSError, TableError) as error:
        print(f"check-layers: {error}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} layering violation(s)")
        return 1
    print("check-layers: every include goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
