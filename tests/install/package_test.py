#!/usr/bin/env python3
"""The Debian package as `cpack --preset release` makes it: made into a scratch folder from the build folder and
checked with lintian, which must find no error. Skipped (exit 77) where lintian or dpkg-shlibdeps is missing.

  package_test.py CPACK BUILD_DIR
"""
import glob
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
TIMEOUT = 600


def main():
    cpack, build_dir = sys.argv[1], sys.argv[2]
    for tool in ("lintian", "dpkg-shlibdeps", "dpkg-deb"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            return SKIP
    scratch = tempfile.mkdtemp(prefix="boat_rescue_package_")
    try:
        made = subprocess.run([cpack, "--config", build_dir + "/CPackConfig.cmake", "-B", scratch],
                              capture_output=True, text=True, timeout=TIMEOUT)
        packages = glob.glob(scratch + "/*.deb")
        if made.returncode != 0 or len(packages) != 1:
            print("FAILED: cpack made %s:\n%s%s" % (packages, made.stdout, made.stderr))
            return 1
        contents = subprocess.run(["dpkg-deb", "--contents", packages[0]], capture_output=True, text=True,
                                  check=True, timeout=TIMEOUT).stdout
        for shipped in ("./usr/games/boat_rescue_game", "./usr/share/doc/boat-rescue/copyright",
                        "./usr/share/doc/boat-rescue/changelog.gz", "./usr/share/man/man6/boat_rescue_game.6.gz",
                        "./usr/share/boat_rescue/assets/config/levels.json"):
            if shipped not in contents:
                print("FAILED: the package has no %s:\n%s" % (shipped, contents))
                return 1
        checked = subprocess.run(["lintian", "--no-cfg", "--fail-on", "error", packages[0]], capture_output=True,
                                 text=True, timeout=TIMEOUT)
        print(checked.stdout + checked.stderr)
        errors = [line for line in checked.stdout.splitlines() if line.startswith("E:")]
        if checked.returncode != 0 or errors:
            print("FAILED: lintian found errors in the package")
            return 1
        print("lintian finds no error in %s" % packages[0].rsplit("/", 1)[-1])
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
