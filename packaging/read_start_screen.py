#!/usr/bin/env python3
"""Prints the version label of Velnora's start screen, read as a screen reader
reads it: starts the program on an X display (run under xvfb-run and
dbus-run-session) with a private data folder that holds an accepted terms
record and English as the language, and reads its labels through AT-SPI.

    read_start_screen.py <velnora executable>

Prints the label's text ("VERSION ...") and exits 0; exits 1 when the program
ends or shows no such label; exits 77 when the accessibility bus or pyatspi
is not available. check_install.py runs it on the installed program.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77


def version_label(node, pyatspi, depth=0):
    if node is None or depth > 14:
        return None
    try:
        if node.getRole() == pyatspi.ROLE_LABEL and (node.name or "").startswith("VERSION "):
            return node.name
        children = node.childCount
    except Exception:
        return None
    for i in range(children):
        try:
            found = version_label(node.getChildAtIndex(i), pyatspi, depth + 1)
        except Exception:
            found = None
        if found:
            return found
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no X display or no session bus")
        return SKIP
    try:
        import pyatspi
    except ImportError:
        print("pyatspi is not installed")
        return SKIP

    with tempfile.TemporaryDirectory(prefix="velnora-screen-") as home:
        with open(os.path.join(home, "Velnora.LIC"), "w") as record:
            record.write("LICENSE ACCEPTED")
        with open(os.path.join(home, "Velnora.CNF"), "w") as language:
            language.write("ENG")
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home, XDG_CONFIG_HOME=home,
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb",
                   LC_ALL="C.UTF-8")
        program = subprocess.Popen([sys.argv[1]], env=env, stdout=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 60
            desktop = None
            last_error = None
            while time.monotonic() < deadline:
                if program.poll() is not None:
                    print(f"Velnora ended early with code {program.returncode}")
                    return 1
                try:
                    desktop = pyatspi.Registry.getDesktop(0)
                    for i in range(desktop.childCount):
                        app = desktop.getChildAtIndex(i)
                        if app is not None and (app.name or "").lower() == "velnora":
                            text = version_label(app, pyatspi)
                            if text:
                                print(text)
                                return 0
                except Exception as error:  # the bus may still be starting
                    desktop = None
                    last_error = error
                time.sleep(0.5)
            if desktop is None:
                print(f"the accessibility bus did not answer ({last_error})")
                return SKIP
            print("the start screen shows no VERSION label")
            return 1
        finally:
            program.send_signal(signal.SIGTERM)
            try:
                program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()


if __name__ == "__main__":
    sys.exit(main())
