#!/usr/bin/env python3
"""Compiles every header of engine/, client/, app/ and tools/ on its own.

The compiler, include directories and definitions are the build's, read from
build/*/compile_commands.json (the newest, or --build). Headers are checked
in parallel; each one that does not compile alone is named with its first
errors, and the exit code is 1.
"""

import argparse
import concurrent.futures
import glob
import json
import os
import shlex
import subprocess
import sys
import time

TOPS = ("engine", "client", "app", "tools")
HEADER_SUFFIXES = (".h", ".hpp")
ERROR_LINES = 6  # of each failing header's output


def headers(root):
    found = []
    for top in TOPS:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            found += [os.path.relpath(os.path.join(directory, name), root)
                      for name in sorted(files) if name.endswith(HEADER_SUFFIXES)]
    return found


def compile_database(root, build):
    if build:
        path = os.path.join(build, "compile_commands.json")
        return path if os.path.isfile(path) else None
    candidates = glob.glob(os.path.join(root, "build", "*", "compile_commands.json"))
    return max(candidates, key=os.path.getmtime) if candidates else None


def build_flags(database, root):
    """(compiler, flags) of a library source in the database: -I, -isystem, -D, -std."""
    with open(database, encoding="utf-8") as f:
        entries = json.load(f)
    for entry in entries:
        source = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
        if source.split(os.sep, 1)[0] not in TOPS:
            continue
        words = entry.get("arguments") or shlex.split(entry["command"])
        flags = []
        taking = False
        for word in words[1:]:
            if taking:
                flags.append(word)
                taking = False
            elif word in ("-I", "-isystem", "-iquote", "-D", "-include"):
                flags.append(word)
                taking = True
            elif word.startswith(("-I", "-isystem", "-iquote", "-D", "-std=")):
                flags.append(word)
        return words[0], flags
    return None, None


def check_one(compiler, flags, root, header):
    command = [compiler, "-fsyntax-only", "-x", "c++", "-Wno-pragma-once-outside-header",
               "-I", root, *flags, os.path.join(root, header)]
    result = subprocess.run(command, cwd=root, capture_output=True, text=True)
    return header, result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--build", help="the build directory whose compile_commands.json to use")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--compiler", help="instead of the build's compiler")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    database = compile_database(root, args.build)
    if not database:
        print("check-headers: no compile_commands.json; configure a build first "
              "(cmake -S . -B build/dev -G Ninja)", file=sys.stderr)
        return 2
    compiler, flags = build_flags(database, root)
    if flags is None:
        print(f"check-headers: {database} has no source of {', '.join(TOPS)}", file=sys.stderr)
        return 2
    compiler = args.compiler or compiler

    started = time.monotonic()
    all_headers = headers(root)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for header, code, output in pool.map(
                lambda h: check_one(compiler, flags, root, h), all_headers):
            if code != 0:
                failures.append(header)
                print(f"{header}: does not compile on its own")
                for line in output.splitlines()[:ERROR_LINES]:
                    print(f"    {line}")
    seconds = time.monotonic() - started
    if failures:
        print(f"check-headers: {len(failures)} of {len(all_headers)} headers do not compile "
              f"on their own ({seconds:.0f} s)")
        return 1
    print(f"check-headers: {len(all_headers)} headers compile on their own ({seconds:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
