#!/usr/bin/env python3
"""The game as a player installs it: `cmake --install` into a scratch prefix, the prefix moved elsewhere, and the
installed game run headless from there, with nothing of the checkout or the build folder to lean on.

  install_test.py CMAKE BUILD_DIR
"""
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CMAKE, BUILD_DIR = sys.argv[1], sys.argv[2]
TIMEOUT = 120


class InstalledGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="boat_rescue_install_")
        first = os.path.join(cls.scratch, "first")
        subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", first], check=True, stdout=subprocess.DEVNULL,
                       timeout=TIMEOUT)
        # An installed game may be moved as a whole: it finds its assets from where its executable is.
        cls.prefix = os.path.join(cls.scratch, "moved")
        os.rename(first, cls.prefix)
        cls.game = os.path.join(cls.prefix, "bin", "boat_rescue_game")
        cls.assets = os.path.join(cls.prefix, "share", "boat_rescue", "assets")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def run_game(self, *arguments):
        env = {k: v for k, v in os.environ.items() if k not in ("GAME_ASSETS_DIR", "DISPLAY", "WAYLAND_DISPLAY")}
        env["HOME"] = os.path.join(self.scratch, "home")
        # Started from an empty folder, so no relative path can reach any assets folder either.
        cwd = tempfile.mkdtemp(dir=self.scratch)
        return subprocess.run([self.game, *arguments], cwd=cwd, env=env, capture_output=True, text=True,
                              timeout=TIMEOUT)

    def test_lays_out_a_desktop_game_without_the_authors_tools(self):
        self.assertEqual(sorted(os.listdir(os.path.join(self.prefix, "bin"))), ["boat_rescue_game"])
        for shipped in ("config/levels.json", "fonts/DejaVuSans.ttf", "fonts/ATTRIBUTION.md", "sprites/boat.svg",
                        "sprites/ATTRIBUTION.md"):
            self.assertTrue(os.path.isfile(os.path.join(self.assets, shipped)), shipped)
        share = os.path.join(self.prefix, "share")
        for doc in ("ATTRIBUTION-sprites.md", "ATTRIBUTION-fonts.md"):
            self.assertTrue(os.path.isfile(os.path.join(share, "doc", "boat-rescue", doc)), doc)

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(share, "applications", "boat_rescue.desktop"))
        desktop = entry["Desktop Entry"]
        self.assertEqual(desktop["Exec"], "boat_rescue_game")
        self.assertTrue(os.access(os.path.join(self.prefix, "bin", desktop["Exec"]), os.X_OK))
        icon = os.path.join(share, "icons", "hicolor", "scalable", "apps", desktop["Icon"] + ".svg")
        with open(icon) as svg:
            self.assertIn("<svg", svg.read())

    def test_runs_headless_from_the_moved_prefix_with_its_log_on_stderr(self):
        shot = os.path.join(self.scratch, "shot.png")
        run = self.run_game("--headless", "--frames", "30", "--data-dir", os.path.join(self.scratch, "data"),
                            "--screenshot", shot)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout, "")
        self.assertIn("Ran 30 frames headless", run.stderr)
        # Every sprite and font came from the installed copy.
        self.assertNotIn("[error]", run.stderr)
        self.assertNotIn("Cannot load", run.stderr)
        self.assertGreater(os.path.getsize(shot), 1000)

    def test_help_is_the_only_output_on_stdout(self):
        run = self.run_game("--help")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("--headless", run.stdout)
        self.assertEqual(run.stderr, "")

    def test_missing_assets_are_one_error_naming_the_places_searched(self):
        away = self.assets + ".away"
        os.rename(self.assets, away)
        try:
            run = self.run_game("--headless", "--frames", "5")
        finally:
            os.rename(away, self.assets)
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(run.stdout, "")
        lines = run.stderr.splitlines()
        self.assertEqual(len(lines), 1, run.stderr)
        self.assertIn("[error]", lines[0])
        self.assertIn(self.assets, lines[0])
        self.assertIn("GAME_ASSETS_DIR", lines[0])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
