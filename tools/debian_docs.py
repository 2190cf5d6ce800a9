#!/usr/bin/env python3
"""The documents a Debian package of the game carries, made at build time:

  debian_docs.py gzip IN OUT                 IN compressed as Debian wants it (best compression, no name or time)
  debian_docs.py manpage GAME VERSION OUT    the game's manual page (section 6), from its own --help, compressed
"""
import gzip
import re
import subprocess
import sys


def write_gzip(data, out):
    with open(out, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as packed:
            packed.write(data)


def roff(text):
    """Plain text as roff: backslashes and minus signs escaped, no line taken for a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def manpage(game, version):
    help_text = subprocess.run([game, "--help"], capture_output=True, text=True, check=True, timeout=60).stdout
    lines = help_text.splitlines()
    summary = lines[0].strip()
    out = [
        '.TH BOAT_RESCUE_GAME 6 "" "boat-rescue %s" "Games"' % version,
        ".SH NAME",
        "boat_rescue_game \\- " + roff(summary.split(": ", 1)[-1].rstrip(".")),
        ".SH SYNOPSIS",
        ".B boat_rescue_game",
        "[\\fIOPTIONS\\fR]",
        ".SH DESCRIPTION",
        roff(summary),
        ".PP",
        roff("Press and drag anywhere on the water: a joystick appears where the pointer went down and steers the "
             "boat while it is held. Esc opens the pause popup, F11 toggles fullscreen."),
        ".PP",
        roff("With a display the game opens a window; without one, or with --headless, it runs the simulation as "
             "fast as it can for --frames N frames and exits."),
        ".SH OPTIONS",
    ]
    for line in lines:
        match = re.match(r"^  (-\S+(?: \S.*?)?)  +(\S.*)$", line)
        if match:
            out += [".TP", ".B " + roff(match.group(1)), roff(match.group(2))]
    out += [
        ".SH FILES",
        ".TP",
        ".I ~/.local/share/BoatRescue/BoatRescue/settings.json",
        roff("Progress and settings (or settings.json in the folder --data-dir names)."),
        ".TP",
        ".I /usr/share/boat_rescue/assets",
        roff("The game's configuration, sprites, sounds and fonts (PREFIX/share/boat_rescue/assets for a game "
             "installed elsewhere)."),
    ]
    return ("\n".join(out) + "\n").encode("utf-8")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "gzip":
        with open(sys.argv[2], "rb") as f:
            write_gzip(f.read(), sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "manpage":
        write_gzip(manpage(sys.argv[2], sys.argv[3]), sys.argv[4])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
