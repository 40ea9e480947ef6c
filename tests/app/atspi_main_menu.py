#!/usr/bin/env python3
"""A screen reader's view of the program, through the real AT-SPI bus.

Starts Velnora on an X display (the test runs under xvfb-run and
dbus-run-session), with a private data folder that holds an accepted terms
record, so that the main menu is shown; then reads the application's tree
with pyatspi, as Orca would, and checks that the menu's buttons are push
buttons with their spoken names. Then it works the program through the same
bus, pressing buttons as a screen reader's user does, in English and then in
Spanish: the data entry with the default patient (values, sex, the
Afro-American check box), the results (each value with its equation, the stage
with its risk, the screening alert with the alert role, the ratio slider in
mg/g) and the family chart (each member with its mark, and what a click does).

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


def app_of(desktop):
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name and app.name.lower() == "velnora":
            return app
    return None


PRESS = ("Press", "press")


def showing_nodes(app, pyatspi):
    """Every showing object of the application with its role and name."""
    found = []

    def walk(node, depth=0):
        if node is None or depth > 14:
            return
        try:
            showing = node.getState().contains(pyatspi.STATE_SHOWING)
            role = node.getRole()
            name = node.name
        except Exception:
            return
        if not showing and role != pyatspi.ROLE_APPLICATION:
            return
        found.append((node, role, name))
        for i in range(node.childCount):
            try:
                walk(node.getChildAtIndex(i), depth + 1)
            except Exception:
                pass

    walk(app)
    return found


def buttons_of(app, pyatspi):
    """The showing push buttons with a name, by name."""
    return {name: node for node, role, name in showing_nodes(app, pyatspi)
            if role == pyatspi.ROLE_PUSH_BUTTON and name}


class Reader:
    """The program as a screen reader's user meets it."""

    def __init__(self, app, pyatspi):
        self.app = app
        self.pyatspi = pyatspi
        self.failures = []

    def wait_for(self, names, roles=None, timeout=20):
        """The showing objects named so (any of the roles), once all are there."""
        deadline = time.monotonic() + timeout
        found = {}
        while time.monotonic() < deadline:
            found = {}
            for node, role, name in showing_nodes(self.app, self.pyatspi):
                if name in names and (roles is None or role in roles):
                    found[name] = (node, role)
            if all(name in found for name in names):
                return found
            time.sleep(0.3)
        return found

    def press(self, name, roles=None):
        found = self.wait_for([name], roles)
        if name not in found:
            self.fail(f"no button '{name}' to press")
            return False
        action = found[name][0].queryAction()
        for i in range(action.nActions):
            if action.getName(i) in PRESS:
                action.doAction(i)
                return True
        self.fail(f"'{name}' offers no press action")
        return False

    def answer_yes(self):
        """Presses Yes in the question the program asks."""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            for node, role, name in showing_nodes(self.app, self.pyatspi):
                if role == self.pyatspi.ROLE_PUSH_BUTTON and name.replace("&", "") in ("Yes", "Sí"):
                    action = node.queryAction()
                    for i in range(action.nActions):
                        if action.getName(i) in PRESS:
                            action.doAction(i)
                            return True
            time.sleep(0.3)
        self.fail("no question with a Yes button")
        return False

    def expect(self, name, roles, what):
        found = self.wait_for([name], roles)
        if name not in found:
            near = sorted(n for _, r, n in showing_nodes(self.app, self.pyatspi) if n)
            self.fail(f"{what}: '{name}' not read; read: {near}")
            return None
        return found[name][0]

    def fail(self, message):
        print(f"FAIL: {message}")
        self.failures.append(message)


def read_screens(reader, pyatspi, spanish):
    """M01, M02 and M14 with the default patient, whose test finds the variant."""
    P = pyatspi
    button, check, alert = [P.ROLE_PUSH_BUTTON], [P.ROLE_CHECK_BOX], [P.ROLE_ALERT]
    words = [P.ROLE_LABEL, P.ROLE_STATIC, P.ROLE_TEXT, P.ROLE_PUSH_BUTTON]
    t = (lambda en, es: es) if spanish else (lambda en, es: en)

    # M01: the default patient
    reader.press(t("Clinical manifestations", "Manifestaciones clínicas"), button)
    reader.press(t("Renal calculator and screening algorithm in CKD",
                   "Calculadora renal y algoritmo de cribado en ERC"), button)
    reader.press(t("Default values", "Valores por defecto"), button)
    reader.answer_yes()
    reader.expect(t("Serum Creatinine 1.45 mg/dL", "Creatinina sérica 1.45 mg/dL"), button, "M01 field")
    reader.expect(t("Age 35 years", "Edad 35 años"), button, "M01 field")
    reader.expect(t("Sex male", "Sexo hombre"), button, "M01 sex")
    afro = reader.expect(t("Afro-American", "Afroamericano"), check, "M01 toggle")
    if afro is not None and afro.getState().contains(P.STATE_CHECKED):
        reader.fail("the Afro-American check box reads checked for the default patient")

    # M02: the results
    reader.press(t("Calculate", "Calcular"), button)
    reader.expect(t("CKD-EPI 2009 eGFR 61.95 mL/min/1.73 m²", "FGe CKD-EPI 2009 61.95 mL/min/1,73 m²"), words,
                  "M02 staging eGFR")
    reader.expect(t("MDRD-4 IDMS 2006 eGFR 55.38 mL/min/1.73 m²", "FGe MDRD-4 IDMS 2006 55.38 mL/min/1,73 m²"),
                  words, "M02 result")
    reader.expect(t("CKD stage G2 A2: moderately increased risk",
                    "Estadio ERC G2 A2: riesgo moderadamente aumentado"), words, "M02 stage")
    reader.expect(t("Screening indicated: eGFR below 90, albumin/creatinine ratio above 30",
                    "Cribado indicado: FGe menor de 90, cociente albúmina/creatinina mayor de 30"), alert,
                  "M02 screening alert")
    slider = reader.expect(t("Albumin/creatinine ratio by hand", "Cociente albúmina/creatinina a mano"),
                           [P.ROLE_SLIDER], "M02 ratio slider")
    if slider is not None:
        value = slider.queryValue()
        if abs(value.currentValue - 31.03) > 1e-6 or abs(value.maximumValue - 100) > 1e-6:
            reader.fail(f"the ratio slider reads {value.currentValue} of {value.maximumValue}, not 31.03 of 100 mg/g")

    # M14: the family chart; the patient's test finds the variant
    reader.press(t("Home", "Inicio"), button)
    reader.press(t("Genetics", "Genética"), button)
    # (the default values started a new patient, whose chart is cleared)
    reader.press(t("Patient: untested, no known risk. No variant found in the family.",
                   "Paciente: sin estudiar, sin riesgo conocido. No se ha encontrado ninguna variante en la familia."),
                 button)
    reader.expect(t("Patient: affected (has the variant).", "Paciente: afecto (tiene la variante)."), button,
                  "M14 member")
    mother = reader.expect(t("Mother: untested, 100 %, the source unless the variant is new: test her. A relative's "
                             "variant must have passed through this member: an obligate carrier, unless the variant "
                             "is new.",
                             "Madre: sin estudiar, 100 %, la fuente salvo que la variante sea nueva: estudiarla. La "
                             "variante de un familiar tiene que haber pasado por esta persona: portadora obligada, "
                             "salvo que la variante sea nueva."),
                           button, "M14 member")
    if mother is not None and mother.description != t("A click sets the test result: variant found.",
                                                      "Un clic pone el resultado del estudio: variante encontrada."):
        reader.fail(f"the mother's button says '{mother.description}' of its click")
    reader.expect(t("Father: untested, 0 %. A father does not pass his X chromosome to a son: he is not "
                    "the source of his son's variant.",
                    "Padre: sin estudiar, 0 %. Un padre no transmite su cromosoma X a un hijo: no "
                    "es la fuente de la variante de su hijo."), button, "M14 member")
    reader.press(t("Home", "Inicio"), button)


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

        reader = Reader(app_of(desktop), pyatspi)
        read_screens(reader, pyatspi, spanish=False)
        # To Spanish by the language button of the about screen.
        reader.press("About Velnora", [pyatspi.ROLE_PUSH_BUTTON])
        reader.press("Language: English. Switch to Spanish", [pyatspi.ROLE_PUSH_BUTTON])
        reader.expect("Idioma: español. Cambiar a inglés", [pyatspi.ROLE_PUSH_BUTTON], "language button")
        reader.press("Atrás", [pyatspi.ROLE_PUSH_BUTTON])
        read_screens(reader, pyatspi, spanish=True)
        if reader.failures:
            return 1
        print("data entry, results and family chart read through AT-SPI in English and Spanish")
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
