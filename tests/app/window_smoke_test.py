#!/usr/bin/env python3
"""The game in a real window: on a virtual X server (Xvfb) it opens its window, plays a UI script
from the main menu through one run on the first map and back to level select, and the picture it
takes of the tally is a picture (many colours), not a blank or black frame. Then a player's
window opens as window.json says it was left, fullscreen included, --size wins over the saved
size, and the window is written back as it closes. Where no X server can start, it says so and
exits 77, which CTest counts as skipped.

  window_smoke_test.py GAME SCRIPT WORK_FOLDER
"""
import os
import pathlib
import select
import shutil
import struct
import subprocess
import sys
import zlib
import json

SKIPPED = 77
LEAST_COLOURS = 200  # a drawn menu and map have thousands; a blank frame one or two


def start_x_server(work):
    """Xvfb on the first free display it finds; (process, ":N") or None with the reason printed."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        print("skipped: no X server could start (Xvfb is not installed; scripts/setup installs it)")
        return None
    read_end, write_end = os.pipe()
    log = open(work / "xvfb.log", "w")
    server = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as answer:
        # Xvfb writes the display's number once it is ready, or closes the pipe when it dies; a
        # loaded machine gets half a minute.
        if select.select([answer], [], [], 30)[0]:
            number = answer.readline().strip()
    if not number:
        why = "exited " + str(server.poll()) if server.poll() is not None else "did not answer within 30 s"
        if server.poll() is None:
            server.kill()
        server.wait(timeout=10)
        print("skipped: no X server could start (Xvfb " + why + "; see " + str(work / "xvfb.log") + ")")
        return None
    return server, ":" + number.decode()


def png_colours(path, most):
    """How many distinct colours the 8-bit RGB or RGBA PNG holds, counted up to `most`."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return 0
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour_type not in (2, 6):
                raise ValueError(f"a PNG of depth {depth}, colour type {colour_type}")
            channels = 3 if colour_type == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        for i in range(0, stride, channels):
            colours.add(bytes(line[i:i + 3]))
        if len(colours) >= most:
            return len(colours)
        previous = line
    return len(colours)


def players_window(game, work, environment, saved, *extra):
    """A player's session of two seconds on a data folder holding `saved` as window.json; the
    display line of its log and the window.json it leaves."""
    data = work / ("data-window-" + str(len(list(work.glob("data-window-*")))))
    data.mkdir()
    (data / "window.json").write_text(json.dumps(saved))
    # The clock's question goes nowhere: the shipped services ask nothing else of the network.
    run = subprocess.run([game, "--mute", "--seconds", "2", "--data-dir", str(data),
                          "--time-source", "http://127.0.0.1:9/", *extra],
                         capture_output=True, text=True, timeout=60, cwd=work, env=environment)
    lines = [line for line in run.stderr.splitlines() if "display: " in line and " pixels" in line]
    left = json.loads((data / "window.json").read_text()) if (data / "window.json").exists() else None
    return run.returncode, (lines[-1] if lines else run.stderr[-500:]), left


def main():
    game = str(pathlib.Path(sys.argv[1]).resolve())
    script, work = pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    started = start_x_server(work)
    if not started:
        return SKIPPED
    server, display = started
    try:
        environment = dict(os.environ, DISPLAY=display)
        # The suite runs headless with SDL's dummy driver; this test is the one that wants a window.
        environment.pop("SDL_VIDEODRIVER", None)
        environment.pop("WAYLAND_DISPLAY", None)
        # Under the sanitizers, libdbus and the GL driver SDL's window loads keep allocations after
        # SDL quits, none of them ours; the game's own leaks are looked for by the headless tests.
        if "ASAN_OPTIONS" in environment:
            environment["ASAN_OPTIONS"] += ":detect_leaks=0"
        shutil.copy(script, work / "one_run.txt")
        run = subprocess.run([game, "--seed", "1", "--mute", "--size", "1280x720", "--data-dir", str(work / "data"),
                              "--ui-script", "one_run.txt"],
                             capture_output=True, text=True, timeout=120, cwd=work, env=environment)
        windows = [
            players_window(game, work, environment, {"width": 800, "height": 600, "fullscreen": False}),
            players_window(game, work, environment, {"width": 800, "height": 600, "fullscreen": True},
                           "--size", "1024x576"),
        ]
    finally:
        server.terminate()
        server.wait(timeout=10)
    problems = []
    log = (work / "data" / "tumblewreck.log")
    log_text = log.read_text(errors="replace") if log.exists() else ""
    if run.returncode != 0:
        problems.append(f"the script exited {run.returncode}: {run.stderr.strip()[-2000:]}")
    if "(headless)" in log_text or "running headless" in log_text:
        problems.append("the game ran headless, not in a window on " + display)
    shot = work / "shots" / "tally.png"
    if not shot.exists():
        problems.append("the script wrote no picture at shots/tally.png")
    else:
        colours = png_colours(shot, LEAST_COLOURS)
        if colours < LEAST_COLOURS:
            problems.append(f"the picture of the tally is blank: {colours} colours")
    code, display_line, left = windows[0]
    if code != 0 or "800x600 pixels" not in display_line or left != {"width": 800, "height": 600, "fullscreen": False}:
        problems.append(f"the saved 800x600 window: exit {code}, {display_line!r}, left {left}")
    code, display_line, left = windows[1]
    # Fullscreen on the 1280x720 server; the windowed size it goes back to is the one asked.
    if code != 0 or "1280x720 pixels" not in display_line or left != {"width": 1024, "height": 576, "fullscreen": True}:
        problems.append(f"the saved fullscreen window with --size 1024x576: exit {code}, {display_line!r}, left {left}")
    for problem in problems:
        print(problem)
    if not problems:
        print("the game played one run in a window on " + display + "; its picture of the tally is drawn")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
