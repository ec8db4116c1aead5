#!/usr/bin/env python3
"""Writes the game's man page (section 6) from what `tumblewreck --help` and `--version` print.

    tools/man_page.py PROGRAM OUT.6

The help text is the one source: option lines ("  --seed N   text") become tagged paragraphs,
the lines under them that are indented further carry on their text, a line ending in ":" opens a
section ("Keys:" becomes KEYS), and any other line is body text. The build runs this after
linking the game, so the page never drifts from the program.
"""
import re
import subprocess
import sys


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def page(help_text, version):
    lines = help_text.splitlines()
    out = [
        '.TH TUMBLEWRECK 6 "" "%s" "Games"' % version,
        ".SH NAME",
        "tumblewreck \\- ragdoll physics game",
        ".SH SYNOPSIS",
        ".B tumblewreck",
        "[\\fIoptions\\fR]",
    ]
    section = None
    entry = False  # inside an option's or key's paragraph
    paragraph = False  # inside a paragraph of body text
    for line in lines[1:]:  # the first line is the usage, written above as SYNOPSIS
        if not line.strip():
            entry = paragraph = False
            continue
        item = re.match(r"^  (\S.*?)(?:\s{2,}(\S.*))?$", line)
        heading = re.match(r"^([A-Z][a-z]+)(?: \((.*)\))?:$", line)
        if heading:
            section, entry, paragraph = heading.group(1).upper(), False, False
            out.append(".SH " + section)
            if heading.group(2):
                out.append(roff(heading.group(2)[0].upper() + heading.group(2)[1:] + "."))
        elif item and not line.startswith("   "):
            out.append(".TP")
            out.append("\\fB" + roff(item.group(1)) + "\\fR")
            if item.group(2):
                out.append(roff(item.group(2)))
            entry = True
        elif entry and line.startswith("   "):
            out.append(roff(line.strip()))
        else:
            if section is None:
                out.append(".SH DESCRIPTION")
                section = "DESCRIPTION"
            if not paragraph:
                out.append(".PP")
            out.append(roff(line.strip()))
            entry, paragraph = False, True
            continue
        paragraph = False
    out += [
        ".SH FILES",
        ".TP",
        "\\fI../share/tumblewreck\\fR (next to the program)",
        "The game's resources, sprite atlas and sounds.",
        ".TP",
        "\\fI$XDG_DATA_HOME/tumblewreck\\fR, else \\fI~/.local/share/tumblewreck\\fR",
        "The save and the log, unless \\fB\\-\\-data\\-dir\\fR names another folder.",
    ]
    return "\n".join(out) + "\n"


def main():
    program, target = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout
    version = subprocess.run([program, "--version"], check=True, capture_output=True, text=True).stdout.strip()
    with open(target, "w", encoding="utf-8") as out:
        out.write(page(help_text, version))


if __name__ == "__main__":
    main()
