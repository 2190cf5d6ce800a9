#!/usr/bin/env python3
"""Process-level tests of the game's executables: what a kill or a signal leaves on the disk.

  process_test.py kill SOAK_RUNNER          kill -9 the soak runner after its first win; the win is on the disk
  process_test.py signal GAME SIGTERM|SIGINT  the signal ends a long headless run at once, with the quit save
  process_test.py stuck SOAK_RUNNER         a level that does not end makes the soak runner fail; a clean run passes
  process_test.py full-disk SOAK_RUNNER     a disk that fills up logs one failing save and leaves whole event lines
  process_test.py play_help PLAY_SH GAME    tools/play.sh --help prints the game's flags at once, building nothing
  process_test.py readonly SOAK_RUNNER      on a data folder it cannot write, the soak runner plays as on any other
  process_test.py memory SOAK_RUNNER        the soak runner's peak memory is the one the system gives for the process
  process_test.py levels SOAK_RUNNER        the soak runner tells each attempt by the level played, and sums them up
"""
import glob
import json
import os
import pwd
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

TIMEOUT = 60.0


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def wait_for_line(stream, pattern, timeout):
    """The first match of `pattern` in the lines of `stream`, read on a thread so that a stuck child cannot hang us."""
    found = {}

    def reader():
        for line in stream:
            match = re.search(pattern, line)
            if match:
                found["match"] = match
                return

    thread = threading.Thread(target=reader, daemon=True)
    thread.start()
    thread.join(timeout)
    return found.get("match")


def saved(data_dir):
    path = os.path.join(data_dir, "settings.json")
    if not os.path.exists(path):
        fail("no settings.json in " + data_dir)
    with open(path, encoding="utf-8") as f:
        try:
            return json.load(f)
        except ValueError as e:
            fail("settings.json is not valid JSON: %s" % e)


def kill_after_first_win(soak, data_dir):
    child = subprocess.Popen([soak, "--levels", "100000", "--seed", "1", "--data-dir", data_dir],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        match = wait_for_line(child.stderr, r"attempt \d+: won level (\d+)", TIMEOUT)
        if not match:
            fail("the soak runner logged no win")
        child.send_signal(signal.SIGKILL)
        child.wait(TIMEOUT)
    finally:
        if child.poll() is None:
            child.kill()
    won = int(match.group(1))
    values = saved(data_dir)
    if values.get("CompletedLevel", 0) < won:
        fail("the win of level %d is lost: %s" % (won, values))
    if not isinstance(values.get("GoldAmount"), int) or values["GoldAmount"] <= 0:
        fail("the gold of the win is lost: %s" % values)
    print("kill -9 after winning level %d left %s" % (won, values))


def signal_ends_headless_run(game, data_dir, name):
    child = subprocess.Popen([game, "--headless", "--frames", "100000000", "--level", "1", "--data-dir", data_dir],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        if not wait_for_line(child.stdout, r"Starting gameplay pattern", TIMEOUT):
            fail("the game did not start its level")
        time.sleep(0.2)
        child.send_signal(getattr(signal, name))
        try:
            rc = child.wait(20.0)
        except subprocess.TimeoutExpired:
            fail("%s did not end the headless run" % name)
    finally:
        if child.poll() is None:
            child.kill()
    if rc != 0:
        fail("the game ended with %d after %s" % (rc, name))
    values = saved(data_dir)
    for key in ("TotalTime", "GoldAmount", "CurrentHp"):
        if key not in values:
            fail("the quit save is missing %s: %s" % (key, values))
    print("%s ended the run and left %s" % (name, values))


def soak_fails_on_a_stuck_level(soak, data_dir):
    def run(*args):
        done = subprocess.run([soak, "--seed", "1", "--data-dir", data_dir] + list(args), capture_output=True,
                              text=True, timeout=TIMEOUT)
        match = re.search(r"stuck (\d+)", done.stdout)
        if not match:
            fail("no summary line: %r" % done.stdout)
        return done.returncode, int(match.group(1)), done.stderr

    # No level ends within 30 frames: every attempt is stuck.
    rc, stuck, log = run("--levels", "1", "--stuck-after", "30")
    if rc != 2 or stuck == 0:
        fail("a stuck level gave exit status %d and 'stuck %d'" % (rc, stuck))
    if not re.search(r"stuck: level 1 has not ended after 30 frames \(boat:.*seats:", log):
        fail("the stuck level is not reported with the boat's state:\n" + log)
    # From a data folder that does not exist yet, the runner's advertisements still end at once: an ad left on
    # screen for its real seconds would hold the win of level 5 past the limit in a run this fast.
    shutil.rmtree(data_dir, ignore_errors=True)
    rc, stuck, log = run("--levels", "8", "--stuck-after", "6000")
    if rc != 0 or stuck != 0:
        fail("levels won in time gave exit status %d and 'stuck %d':\n%s" % (rc, stuck, log[-2000:]))
    print("a stuck level fails the soak run; a clean run passes")


def run_on_a_small_disk(soak, data_dir, levels, file_limit=None):
    """Plays `levels` attempts; with `file_limit`, no file of the run may grow past that many bytes, as on a disk
    that is (all but) full. Returns the runner's log."""
    os.makedirs(data_dir, exist_ok=True)
    stand_ins = os.path.join(data_dir, "sdk_stand_ins.json")
    if not os.path.exists(stand_ins):
        with open(stand_ins, "w", encoding="utf-8") as f:
            f.write('{"ads": {"duration_seconds": 0}}\n')

    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a write past the limit fails instead of ending the process
        resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))

    done = subprocess.run([soak, "--levels", str(levels), "--seed", "1", "--data-dir", data_dir],
                          capture_output=True, text=True, timeout=TIMEOUT,
                          preexec_fn=limit if file_limit is not None else None)
    if done.returncode != 0 or "soak: levels %d" % levels not in done.stdout:
        fail("the run on a small disk gave exit status %d:\n%s\n%s" % (done.returncode, done.stdout,
                                                                      done.stderr[-2000:]))
    return done.stderr


def event_lines(data_dir):
    """Every line of every event file, failing on a file that ends mid-line or a line that is no JSON object."""
    lines = 0
    for path in sorted(glob.glob(os.path.join(data_dir, "events", "*.jsonl"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if text and not text.endswith("\n"):
            fail("%s ends in half a line: %r" % (path, text[-200:]))
        for number, line in enumerate(text.splitlines(), 1):
            try:
                record = json.loads(line)
            except ValueError as e:
                fail("%s line %d is not JSON (%s): %r" % (path, number, e, line[:200]))
            if not isinstance(record, dict):
                fail("%s line %d is no record: %r" % (path, number, line[:200]))
            lines += 1
    return lines


def full_disk(soak, data_dir):
    # No file can grow at all: every save fails the same way, which is worth one line, not one per level.
    log = run_on_a_small_disk(soak, os.path.join(data_dir, "none"), 12, file_limit=0)
    failures = log.count("could not save settings")
    if failures != 1:
        fail("a disk that stays full logged %d failing saves:\n%s" % (failures, log[-3000:]))
    if "there is no earlier settings file" not in log:
        fail("the failing save does not say that no earlier file exists:\n" + log[-2000:])

    # The disk fills up while events are written, then has room again.
    folder = os.path.join(data_dir, "filling")
    log = run_on_a_small_disk(soak, folder, 6, file_limit=1500)
    if "Cannot write the event file" not in log:
        fail("the events never reached the limit, so nothing was tested:\n" + log[-2000:])
    before = event_lines(folder)
    run_on_a_small_disk(soak, folder, 2)
    after = event_lines(folder)
    if after <= before:
        fail("the run after the full disk wrote no events (%d lines before, %d after)" % (before, after))
    print("a full disk logged one failing save; the event files kept %d whole lines, then %d" % (before, after))


def options(help_text):
    """The flags a --help text lists, each with its description."""
    found = {}
    for line in help_text.splitlines():
        match = re.match(r"^  (-\S+)(?: \S.*?)?  +(\S.*)$", line)
        if match:
            found[match.group(1)] = match.group(2)
    return found


def play_help_builds_nothing(play, game, work_dir):
    # Every tool the script would set up or build with fails here and leaves a mark.
    stubs = os.path.join(work_dir, "bin")
    mark = os.path.join(work_dir, "called")
    os.makedirs(stubs)
    for tool in ("cmake", "ninja", "apt-get", "sudo", "dpkg-query", "nproc"):
        path = os.path.join(stubs, tool)
        with open(path, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\necho %s >> '%s'\nexit 1\n" % (tool, mark))
        os.chmod(path, 0o755)
    env = dict(os.environ, PATH=stubs + os.pathsep + os.environ.get("PATH", ""))
    done = subprocess.run([play, "--help"], capture_output=True, text=True, env=env, timeout=TIMEOUT)
    if done.returncode != 0:
        fail("tools/play.sh --help ended with %d: %s" % (done.returncode, done.stderr))
    if os.path.exists(mark):
        with open(mark, encoding="utf-8") as f:
            fail("tools/play.sh --help ran " + ", ".join(f.read().split()))
    game_help = subprocess.run([game, "--help"], capture_output=True, text=True, timeout=TIMEOUT).stdout
    script, program = options(done.stdout), options(game_help)
    if not program or script != program:
        fail("tools/play.sh --help lists %s\nthe game lists %s" % (script, program))
    print("tools/play.sh --help lists the game's %d flags and builds nothing" % len(program))


def soak_on_a_read_only_folder(soak, data_dir):
    os.chmod(data_dir, 0o555)
    drop_to_nobody = None
    if os.geteuid() == 0:  # root writes into any folder: the run goes to a user for whom this one is read-only
        nobody = pwd.getpwnam("nobody")

        def drop_to_nobody():
            os.setgid(nobody.pw_gid)
            os.setuid(nobody.pw_uid)

    try:
        done = subprocess.run([soak, "--levels", "8", "--seed", "1", "--data-dir", data_dir, "--stuck-after", "6000"],
                              capture_output=True, text=True, timeout=TIMEOUT, preexec_fn=drop_to_nobody)
    finally:
        os.chmod(data_dir, 0o755)
    if "could not save settings" not in done.stderr:
        fail("the data folder was writable after all:\n" + done.stderr[-2000:])
    match = re.search(r"stuck (\d+)", done.stdout)
    if done.returncode != 0 or not match or match.group(1) != "0":
        # An advertisement left on screen for its real seconds holds a win past the limit in a run this fast.
        fail("a read-only data folder gave exit status %d and %r:\n%s" % (done.returncode, done.stdout,
                                                                        done.stderr[-2000:]))
    if os.listdir(data_dir):
        fail("the runner left files in a folder it cannot write: %s" % os.listdir(data_dir))
    print("the soak runner played on a read-only data folder: " + done.stdout.strip())


def soak_reports_the_systems_peak_memory(soak, data_dir):
    child = subprocess.Popen([soak, "--levels", "20", "--seed", "1", "--data-dir", data_dir],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        summary = child.stdout.read()
        _, status, usage = os.wait4(child.pid, 0)  # the kernel's high-water mark of the whole process, in KiB
    finally:
        if child.poll() is None:
            child.kill()
    if os.waitstatus_to_exitcode(status) != 0:
        fail("the soak run failed: %r" % summary)
    match = re.search(r"peak RSS ([0-9.]+) MiB", summary)
    if not match:
        fail("no peak memory in MiB in the summary: %r" % summary)
    # The runner reads the same figure for the run it plays in its child process: they differ only by the rounding
    # to a tenth of a MiB.
    system = usage.ru_maxrss / 1024.0
    if abs(float(match.group(1)) - system) > 0.051:
        fail("the summary says %s MiB, the system %.1f MiB" % (match.group(1), system))
    print("peak memory %s MiB, as the system says (%.1f MiB)" % (match.group(1), system))


def ranges(levels):
    """1, 2, 3, 5 as "1-3,5", the way the summary line writes them."""
    out, levels = [], sorted(levels)
    i = 0
    while i < len(levels):
        j = i
        while j + 1 < len(levels) and levels[j + 1] == levels[j] + 1:
            j += 1
        out.append(str(levels[i]) if i == j else "%d-%d" % (levels[i], levels[j]))
        i = j + 1
    return ",".join(out) or "none"


def soak_tells_the_levels_it_played(soak, data_dir):
    done = subprocess.run([soak, "--levels", "12", "--seed", "1", "--data-dir", data_dir], capture_output=True,
                          text=True, timeout=TIMEOUT)
    attempts = re.findall(r"attempt \d+: (won|lost) level (\d+)", done.stderr)
    if done.returncode != 0 or len(attempts) != 12:
        fail("the run gave exit status %d and %d attempts:\n%s" % (done.returncode, len(attempts), done.stderr[-2000:]))
    # From a fresh save each attempt plays the level after the last one won; a win that goes on to the next level
    # by itself is told as the level that was won.
    expected = 1
    for outcome, level in attempts:
        if int(level) != expected:
            fail("an attempt on level %d was told as level %s: %s" % (expected, level, attempts))
        if outcome == "won":
            expected += 1
    played = {int(level) for _, level in attempts}
    won = {int(level) for outcome, level in attempts if outcome == "won"}
    summary = "played %s, won %s" % (ranges(played), ranges(won))
    if not re.search(r"seed 1, %s$" % re.escape(summary), done.stdout.strip()):
        fail("the summary does not end in %r: %r" % (summary, done.stdout))
    print("the soak runner told its attempts as %s" % summary)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    data_dir = tempfile.mkdtemp(prefix="boat_rescue_process_")
    try:
        if sys.argv[1] == "kill":
            kill_after_first_win(sys.argv[2], data_dir)
        elif sys.argv[1] == "stuck":
            soak_fails_on_a_stuck_level(sys.argv[2], data_dir)
        elif sys.argv[1] == "full-disk":
            full_disk(sys.argv[2], data_dir)
        elif sys.argv[1] == "readonly":
            soak_on_a_read_only_folder(sys.argv[2], data_dir)
        elif sys.argv[1] == "memory":
            soak_reports_the_systems_peak_memory(sys.argv[2], data_dir)
        elif sys.argv[1] == "levels":
            soak_tells_the_levels_it_played(sys.argv[2], data_dir)
        elif sys.argv[1] == "signal":
            signal_ends_headless_run(sys.argv[2], data_dir, sys.argv[3])
        elif sys.argv[1] == "play_help":
            play_help_builds_nothing(sys.argv[2], sys.argv[3], data_dir)
        else:
            print(__doc__)
            return 2
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
