#!/usr/bin/env python3
"""Checks that the code keeps the order of rooms written in docs/architecture.md.

The order is the first fenced block after the heading "## Rooms": one room a line, the highest
first, its folder as the line's first word. A room may include, and its library may link, only
itself and the rooms listed below it. Checked:

  - every quoted #include in engine/, game/ and app/ that names a file of another room;
  - every target_link_libraries() of a room's library (tw_<room>, tw_game_<room>, ...), read
    from the add_library() lines of the room's own CMake files;
  - that no public engine header includes SDL, OpenAL, FFmpeg or Box2D headers (internal/ may);
  - that every source folder belongs to a listed room.

  check_rooms.py [ROOT]     (default: the repository this file is in)

Prints each fault as "path:line: what" and exits 1 when there is any.
"""
import os
import re
import sys

SOURCE_TOPS = ("engine", "game", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
BACKEND_HEADER = re.compile(r"^(SDL[^/]*\.h|SDL2/|AL/|box2d/|libav[a-z]*/|libsw[a-z]*/)")


def read_order(root):
    path = os.path.join(root, "docs", "architecture.md")
    lines = open(path, encoding="utf-8").read().splitlines()
    try:
        start = next(i for i, line in enumerate(lines) if line.startswith("## Rooms"))
        fence = next(i for i in range(start, len(lines)) if lines[i].startswith("```"))
        end = next(i for i in range(fence + 1, len(lines)) if lines[i].startswith("```"))
    except StopIteration:
        sys.exit(f"{path}: no fenced block of rooms after a '## Rooms' heading")
    rooms = [line.split()[0] for line in lines[fence + 1:end] if line.strip()]
    # Highest first in the document; rank 0 is the lowest room.
    return {room: rank for rank, room in enumerate(reversed(rooms))}


def room_of(path, ranks):
    """The listed room a repository path belongs to: the longest listed folder holding it."""
    folder = os.path.dirname(path)
    while folder:
        if folder in ranks:
            return folder
        folder = os.path.dirname(folder)
    return None


def source_files(root):
    for top in SOURCE_TOPS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, root).replace(os.sep, "/"), full


def check_includes(root, ranks, faults):
    for path, full in source_files(root):
        if not path.endswith((".hpp", ".cpp", ".h")):
            continue
        own = room_of(path, ranks)
        if own is None:
            faults.append(f"{path}:1: its folder is in no room of docs/architecture.md")
            continue
        public_engine_header = (path.startswith("engine/") and path.endswith(".hpp")
                                and "/internal/" not in path)
        for number, line in enumerate(open(full, encoding="utf-8", errors="replace"), 1):
            found = INCLUDE.match(line)
            if not found:
                continue
            kind, included = found.groups()
            if public_engine_header and BACKEND_HEADER.match(included):
                faults.append(f"{path}:{number}: a public engine header includes <{included}>")
            if kind != '"' or not included.startswith(tuple(top + "/" for top in SOURCE_TOPS)):
                if kind == '"' and included.startswith("tests/"):
                    faults.append(f"{path}:{number}: includes the test file {included}")
                continue
            other = room_of(included, ranks)
            if other is None:
                faults.append(f"{path}:{number}: includes {included}, which is in no room")
            elif ranks[other] > ranks[own]:
                faults.append(f"{path}:{number}: {own} includes {included} of {other}, a room above it")


def cmake_files(root):
    for path, full in source_files(root):
        if os.path.basename(path) == "CMakeLists.txt" or path.endswith(".cmake"):
            yield path, full


def calls(text, command):
    """(line, arguments) of every call of a CMake command, comments dropped."""
    text = re.sub(r"#[^\n]*", "", text)
    for found in re.finditer(rf"\b{command}\s*\(([^)]*)\)", text):
        yield text.count("\n", 0, found.start()) + 1, found.group(1).split()


def check_links(root, ranks, faults):
    target_room = {}
    for path, full in cmake_files(root):
        room = room_of(path, ranks)
        for _, arguments in calls(open(full, encoding="utf-8").read(), "add_library"):
            if arguments and room is not None:
                target_room[arguments[0]] = room
    for path, full in cmake_files(root):
        for line, arguments in calls(open(full, encoding="utf-8").read(), "target_link_libraries"):
            if not arguments or arguments[0] not in target_room:
                continue
            own = target_room[arguments[0]]
            for linked in arguments[1:]:
                other = target_room.get(linked)
                if other is not None and ranks[other] > ranks[own]:
                    faults.append(f"{path}:{line}: {arguments[0]} of {own} links {linked} of {other}, a room above it")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    ranks = read_order(root)
    faults = []
    check_includes(root, ranks, faults)
    check_links(root, ranks, faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults against the order of rooms in docs/architecture.md")
        return 1
    print(f"{len(ranks)} rooms; every include and link points down the order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
