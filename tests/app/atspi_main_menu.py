#!/usr/bin/env python3
"""A screen reader's view of the main menu, through the real AT-SPI bus.

Starts Velnora on an X display (the test runs under xvfb-run and
dbus-run-session), with a private data folder that holds an accepted terms
record, so that the main menu is shown; then reads the application's tree
with pyatspi, as Orca would, and checks that the menu's buttons are push
buttons with their spoken names.

    atspi_main_menu.py <velnora executable>

Exit 77 (skipped) when the accessibility bus or pyatspi is not available.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
EXPECTED = ["About Velnora", "Exit", "Fabry check list", "Clinical manifestations", "Follow up",
            "Genetics", "References", "OSKAV website", "Dorvane website"]


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(SKIP)


def buttons_of(app, pyatspi):
    found = {}

    def walk(node, depth=0):
        if node is None or depth > 12:
            return
        try:
            role = node.getRole()
            name = node.name
            showing = node.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            return
        if role == pyatspi.ROLE_PUSH_BUTTON and showing and name:
            found[name] = node
        for i in range(node.childCount):
            try:
                walk(node.getChildAtIndex(i), depth + 1)
            except Exception:
                pass

    walk(app)
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        skip("no X display or no session bus")
    try:
        import pyatspi
    except ImportError:
        skip("pyatspi is not installed")

    data = tempfile.TemporaryDirectory()
    program_folder = os.path.join(data.name, "velnora")
    os.makedirs(program_folder)
    with open(os.path.join(program_folder, "Velnora.LIC"), "w") as record:
        record.write("LICENSE ACCEPTED")
    with open(os.path.join(program_folder, "Velnora.CNF"), "w") as language:
        language.write("ENG")
    env = dict(os.environ, XDG_DATA_HOME=data.name, XDG_CONFIG_HOME=os.path.join(data.name, "config"),
               XDG_CACHE_HOME=os.path.join(data.name, "cache"), XDG_CONFIG_DIRS=os.path.join(data.name, "xdg"),
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb",
               LC_ALL="C.UTF-8")
    last_error = None
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        deadline = time.monotonic() + 30
        buttons = {}
        desktop = None
        while time.monotonic() < deadline:
            if program.poll() is not None:
                print(f"FAIL: Velnora ended early with code {program.returncode}")
                return 1
            try:
                desktop = pyatspi.Registry.getDesktop(0)
                for i in range(desktop.childCount):
                    app = desktop.getChildAtIndex(i)
                    if app is not None and app.name and app.name.lower() == "velnora":
                        buttons = buttons_of(app, pyatspi)
            except Exception as error:  # the bus may still be starting
                desktop = None
                last_error = error
            if all(name in buttons for name in EXPECTED):
                break
            time.sleep(0.5)
        if desktop is None:
            skip(f"the accessibility bus did not answer ({last_error})")
        missing = [name for name in EXPECTED if name not in buttons]
        if missing:
            print(f"FAIL: buttons not read: {missing}; read: {sorted(buttons)}")
            return 1
        # A screen reader can press a button: the genetics button opens its screen.
        action = buttons["Genetics"].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names and "press" not in names:
            print(f"FAIL: the Genetics button offers no press action: {names}")
            return 1
        print("main menu read through AT-SPI:", ", ".join(EXPECTED))
        return 0
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


if __name__ == "__main__":
    sys.exit(main())
