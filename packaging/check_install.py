#!/usr/bin/env python3
"""Installs a Velnora build into a staging root (DESTDIR) and checks that it
installs like a desktop program: the program, the menu entry, the AppStream
metainfo, the icon at every size, the manual page and the copyright notice;
that the installed program answers --version and rejects an unknown option
without a display, and is hardened as Debian builds its packages (a
position-independent executable, full RELRO, stack protector, and fortified
libc calls in an optimised build); that one version is everywhere: the start
screen (read through AT-SPI on a private X display when xvfb-run,
dbus-run-session and pyatspi are installed), `velnora --version`, the AppStream
release, the manual page, the changelog and the package; and, where cpack and
dpkg-deb are present, that the Debian package holds the same files, names its
runtime dependencies and recommendations, and that lintian finds no error and
no warning in it (lintian is then required: scripts/deps.sh installs it).

desktop-file-validate and appstreamcli are run when they are installed.

    check_install.py --build-dir BUILD --app-id ID --icon-sizes 16 32 ...
                     [--expect-fortify] [--no-package]
"""

import argparse
import configparser
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def headless_environment():
    """The environment of a session with no display at all."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return env


def png_size(path):
    with open(path, "rb") as handle:
        head = handle.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_program(binary):
    env = headless_environment()
    version = run([binary, "--version"], env=env, timeout=60)
    check(version.returncode == 0, f"--version exits {version.returncode}: {version.stderr.strip()}")
    check(re.fullmatch(r"Velnora \d{4}\.R\d+\n", version.stdout) is not None,
          f"--version prints {version.stdout!r}")
    for arguments in (["--no-such-option"], ["stray-argument"], ["-style"]):
        unknown = run([binary] + arguments, env=env, timeout=60)
        check(unknown.returncode == 2, f"{arguments} exits {unknown.returncode}")
        check(unknown.stdout == "", f"{arguments} writes to standard output: {unknown.stdout!r}")
        check(unknown.stderr.startswith("velnora: ") and "\nUsage: velnora" in unknown.stderr,
              f"{arguments} does not print the usage on standard error: {unknown.stderr!r}")
    helped = run([binary, "--help"], env=env, timeout=60)
    check(helped.returncode == 0 and "velnora --version" in helped.stdout, "--help does not list --version")
    return version.stdout.split()[-1], helped.stdout


def check_hardening(binary, expect_fortify):
    """What `hardening-check` checks, read with readelf."""
    if not shutil.which("readelf"):
        print("readelf is not installed; the hardening is not checked")
        return
    name = os.path.basename(binary)
    failed_before = len(failures)
    header = run(["readelf", "-h", "-W", binary]).stdout
    check(re.search(r"^\s*Type:\s+DYN\b", header, re.M) is not None,
          f"{name} is not a position-independent executable (ELF type is not DYN)")
    dynamic = run(["readelf", "-d", "-W", binary]).stdout
    check(re.search(r"\(FLAGS\)\s.*\bBIND_NOW\b", dynamic) is not None
          or re.search(r"\(FLAGS_1\)\s.*\bNOW\b", dynamic) is not None,
          f"{name} is not linked with -z now (no BIND_NOW)")
    check(re.search(r"\(FLAGS_1\)\s.*\bPIE\b", dynamic) is not None,
          f"{name} is not linked with -pie (no PIE flag)")
    segments = run(["readelf", "-l", "-W", binary]).stdout
    check(re.search(r"^\s*GNU_RELRO\b", segments, re.M) is not None,
          f"{name} is not linked with -z relro (no GNU_RELRO segment)")
    # "  4: 0000000000000000  0 FUNC  GLOBAL DEFAULT  UND __stack_chk_fail@GLIBC_2.4 (4)"
    symbols = {fields[7].split("@")[0]
               for fields in (line.split() for line in run(["readelf", "--dyn-syms", "-W", binary]).stdout.splitlines())
               if len(fields) >= 8 and fields[0].endswith(":")}
    check("__stack_chk_fail" in symbols, f"{name} is not built with a stack protector (no __stack_chk_fail)")
    fortified = sorted(s for s in symbols if s.endswith("_chk") and s != "__stack_chk_fail")
    if fortified:
        print(f"{name}: fortified libc calls: {' '.join(fortified)}")
    elif expect_fortify:
        # Only calls whose buffer size the compiler knows become __*_chk calls;
        # where there is none, the debugging information still names glibc's
        # fortified wrappers, which its headers include only under
        # _FORTIFY_SOURCE.
        files = run(["readelf", "-p", ".debug_line_str", "-p", ".debug_str", "-W", binary]).stdout
        wrappers = sorted(set(re.findall(r"\b(string_fortified\.h|stdio2\.h|fcntl2\.h|wchar2\.h)\b", files)))
        has_debug_info = ".debug_line" in run(["readelf", "-S", "-W", binary]).stdout
        if has_debug_info:
            if check("string_fortified.h" in wrappers or "stdio2.h" in wrappers,
                     f"{name} is not built with _FORTIFY_SOURCE (no __*_chk call, no fortified wrapper)"):
                print(f"{name}: no call of known size to fortify; built with glibc's fortified wrappers"
                      f" ({' '.join(wrappers)})")
        else:
            print(f"{name}: no __*_chk call and no debugging information: _FORTIFY_SOURCE not checked")
    if len(failures) == failed_before:
        print(f"{name}: position-independent, BIND_NOW, GNU_RELRO, stack protector")


def read_start_screen_version(binary):
    """The text of the start screen's version label of the installed program,
    read as a screen reader reads it; None when this machine cannot show it."""
    python = "/usr/bin/python3" if os.access("/usr/bin/python3", os.X_OK) else shutil.which("python3")
    missing = [tool for tool in ("dbus-run-session", "xvfb-run") if not shutil.which(tool)]
    if missing or not python:
        print(f"{' and '.join(missing) or 'python3'} not installed: the start screen is not read")
        return None
    reader = os.path.join(os.path.dirname(os.path.abspath(__file__)), "read_start_screen.py")
    env = dict(os.environ)
    if env.get("ASAN_OPTIONS"):
        # libxkbcommon-x11 reads X atom names with strndup past their end, which
        # the sanitizer's strict string checks report as the window connects.
        env["ASAN_OPTIONS"] += ":strict_string_checks=0"
    result = run(["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1024x900x24",
                  python, reader, binary], timeout=180, env=env)
    if result.returncode == 77:
        print(f"the start screen is not read: {result.stdout.strip()} {result.stderr.strip()}")
        return None
    if not check(result.returncode == 0,
                 f"the start screen could not be read: {result.stdout.strip()} {result.stderr.strip()[-2000:]}"):
        return None
    # The accessibility bus's daemons may write to the same output.
    labels = [line for line in result.stdout.splitlines() if line.startswith("VERSION ")]
    return labels[-1] if labels else result.stdout.strip()


def check_desktop_entry(path, app_id, binary_dir, icon_root):
    entry = configparser.RawConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    group = entry["Desktop Entry"]
    check(group.get("Type") == "Application", "desktop entry is not an application")
    for key in ("Name", "GenericName", "GenericName[es]", "Comment", "Comment[es]"):
        check(bool(group.get(key, "").strip()), f"desktop entry lacks {key}")
    categories = group.get("Categories", "").split(";")
    for category in ("Science", "MedicalSoftware"):
        check(category in categories, f"desktop entry is not in the category {category}")
    program = group.get("Exec", "").split()[0] if group.get("Exec") else ""
    check(program and os.access(os.path.join(binary_dir, program), os.X_OK),
          f"desktop entry starts {program!r}, which is not installed in bin")
    icon = group.get("Icon", "")
    check(os.path.isfile(os.path.join(icon_root, "scalable", "apps", icon + ".svg")),
          f"desktop entry's icon {icon!r} is not in the hicolor theme")
    check(os.path.basename(path) == app_id + ".desktop", "desktop entry is not named after the application id")
    return icon


def texts(parent, tag):
    """Language -> text of the children `tag` (None for the untranslated one)."""
    return {element.get(XML_LANG): "".join(element.itertext()).strip() for element in parent.findall(tag)}


def check_metainfo(path, app_id, shown_version):
    root = ET.parse(path).getroot()
    check(root.get("type") == "desktop-application", "metainfo is not a desktop application")
    check(root.findtext("id") == app_id, "metainfo id differs from the application id")
    check(bool(root.findtext("project_license")), "metainfo has no project licence")
    summaries = texts(root, "summary")
    check(None in summaries and "es" in summaries, "metainfo summary lacks English or Spanish")
    langs = {p.get(XML_LANG) for p in root.find("description").iter("p")}
    check(None in langs and "es" in langs, "metainfo description lacks English or Spanish")
    check(root.findtext("launchable") == app_id + ".desktop", "metainfo launches another desktop entry")
    check(root.findtext("provides/binary") == "velnora", "metainfo does not provide the velnora binary")
    shots = root.findall("screenshots/screenshot")
    check(len(shots) > 0, "metainfo has no screenshots")
    for shot in shots:
        captions = texts(shot, "caption")
        check(None in captions and "es" in captions, "a screenshot caption lacks English or Spanish")
    check(root.find("content_rating") is not None, "metainfo has no content rating")
    release = root.find("releases/release")
    check(release is not None and release.get("version") == shown_version,
          f"metainfo release {release.get('version') if release is not None else None!r}"
          f" is not the shown version {shown_version}")


def check_manual(path, shown_version, help_text):
    with gzip.open(path, "rt", encoding="utf-8") as handle:
        page = handle.read()
    title = page.split("\n.TH ", 1)[1].split("\n", 1)[0] if "\n.TH " in page else ""
    check(f"Velnora {shown_version}" in title, f"manual page title {title!r} names another version")
    for section in ("SYNOPSIS", "OPTIONS", "BATCH OUTPUT", "EXIT STATUS", "FILES", "SETTINGS"):
        check(f".SH {section}" in page, f"manual page lacks the section {section}")
    for option in ("--batch", "--out", "--help", "--version"):
        check(option.replace("-", "\\-") in page, f"manual page does not describe {option}")
    # Every column and range of --help is in the manual page.
    for line in help_text.splitlines():
        match = re.match(r"  ([a-z_0-9]+) +(.*?)(\d[\d.]* to [\d.]+)$", line)
        if match:
            check(re.search(rf"^{match.group(1)}\t.*\t{re.escape(match.group(3))}$", page, re.M) is not None,
                  f"manual page lacks the input column {match.group(1)} with range {match.group(3)}")
        match = re.match(r"  ([a-z_0-9]+) {2,}\S", line)
        if match and not re.search(r"\d to [\d.]+$", line) and match.group(1) not in ("column", "sex", "afro", "setting"):
            check(f".B {match.group(1)}\n" in page, f"manual page lacks the output column {match.group(1)}")
    # Every setting that --help lists is in the manual page's list.
    for line in help_text.splitlines():
        match = re.match(r"  \[([a-z]+)\] ([a-z]+) ", line)
        if match:
            check(f'.BR [{match.group(1)}] " {match.group(2)}"' in page,
                  f"manual page lacks the setting [{match.group(1)}] {match.group(2)}")
    if shutil.which("man"):
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        shown = run(["man", "--warnings", "-E", "UTF-8", "-l", path], env=env, timeout=120)
        check(shown.returncode == 0 and shown.stderr.strip() == "",
              f"man reports problems with the manual page: {shown.stderr.strip()}")


def check_validators(desktop, metainfo):
    if shutil.which("desktop-file-validate"):
        result = run(["desktop-file-validate", desktop], timeout=120)
        check(result.returncode == 0 and "error" not in result.stdout,
              f"desktop-file-validate: {result.stdout.strip()} {result.stderr.strip()}")
    else:
        print("desktop-file-validate is not installed; not run")
    if shutil.which("appstreamcli"):
        result = run(["appstreamcli", "validate", "--no-net", "--no-color", metainfo], timeout=120)
        check(result.returncode == 0, f"appstreamcli validate: {result.stdout.strip()} {result.stderr.strip()}")
    else:
        print("appstreamcli is not installed; not run")


def check_changelog(path, shown_version):
    with open(path, "rb") as handle:
        head = handle.read(10)
    # gzip -9n: maximum compression (XFL 2), no name and no time stamp (MTIME 0).
    check(head[:2] == b"\x1f\x8b" and head[4:8] == b"\0\0\0\0" and head[8] == 2 and not head[3] & 0x08,
          "the changelog is not compressed with gzip -9n")
    with gzip.open(path, "rt", encoding="utf-8") as handle:
        first = handle.readline()
    match = re.match(r"velnora \((\S+)\) ", first)
    check(match is not None and match.group(1) == shown_version,
          f"the changelog's latest entry {first.strip()!r} is not the shown version {shown_version}")


def check_lintian(deb):
    lintian = shutil.which("lintian")
    if not check(lintian is not None, "lintian is not installed (scripts/deps.sh installs it)"):
        return
    result = run([lintian, "--fail-on", "error,warning", "--tag-display-limit", "0", deb], timeout=600)
    if check(result.returncode == 0, "lintian finds errors or warnings in the package (its output follows)"):
        print("lintian: no error and no warning")
    else:
        print(result.stdout + result.stderr)


def check_package(build_dir, expected, scratch, shown_version):
    cpack = shutil.which("cpack", path=os.path.dirname(shutil.which("cmake") or "") or None) or shutil.which("cpack")
    if not (cpack and shutil.which("dpkg-deb") and shutil.which("dpkg-shlibdeps")):
        print("cpack, dpkg-deb or dpkg-shlibdeps is not installed; the package is not built")
        return
    out = os.path.join(scratch, "package")
    made = run([cpack, "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out],
               timeout=600)
    if not check(made.returncode == 0, f"cpack -G DEB failed: {made.stdout[-2000:]} {made.stderr[-2000:]}"):
        return
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    if not check(len(debs) == 1, f"cpack made {debs}"):
        return
    deb = os.path.join(out, debs[0])
    fields = {name: run(["dpkg-deb", "-f", deb, name]).stdout.strip()
              for name in ("Package", "Version", "Depends", "Recommends", "Section", "Maintainer")}
    check(fields["Package"] == "velnora", f"package name {fields['Package']!r}")
    print(f"package: version {fields['Version']}, recommends {fields['Recommends']}")
    check(fields["Version"] == shown_version,
          f"package version {fields['Version']!r} is not the shown version {shown_version}")
    check(re.fullmatch(r"[^<>]+ <[^<>@\s]+@[^<>@\s]+>", fields["Maintainer"]) is not None,
          f"package maintainer {fields['Maintainer']!r} has no address")
    recommends = [d.strip().split()[0] for d in fields["Recommends"].split(",") if d.strip()]
    check("qt6-translations-l10n" in recommends,
          f"package does not recommend qt6-translations-l10n: {fields['Recommends']!r}")
    depends = [d.strip().split()[0] for d in fields["Depends"].split(",") if d.strip()]
    for needed in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "qt6-qpa-plugins"):
        check(needed in depends, f"package does not depend on {needed}: {fields['Depends']}")
    check(any(d.startswith("libcurl") for d in depends), f"package does not depend on libcurl: {fields['Depends']}")
    listing = run(["dpkg-deb", "-c", deb]).stdout
    files = {line.split()[-1].lstrip(".") for line in listing.splitlines() if line.split()}
    for path in expected:
        check(path in files, f"package lacks {path}")
    # What the package installs: its program hardened, its changelog current.
    unpacked = os.path.join(scratch, "unpacked")
    if check(run(["dpkg-deb", "-x", deb, unpacked]).returncode == 0, "dpkg-deb -x failed"):
        # Stripped: the fortification was checked on the installed build above.
        check_hardening(unpacked + "/usr/bin/velnora", False)
        check_changelog(unpacked + "/usr/share/doc/velnora/changelog.gz", shown_version)
    check_lintian(deb)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--icon-sizes", nargs="+", type=int, required=True)
    parser.add_argument("--expect-fortify", action="store_true",
                        help="the build optimises, so libc calls are fortified (_FORTIFY_SOURCE)")
    parser.add_argument("--no-package", action="store_true",
                        help="do not build and check the Debian package (a sanitizer build is never packaged)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="velnora-stage-") as scratch:
        stage = os.path.join(scratch, "root")
        env = dict(os.environ, DESTDIR=stage)
        cmake = shutil.which("cmake") or "cmake"
        installed = run([cmake, "--install", args.build_dir, "--prefix", "/usr"], env=env, timeout=600)
        if not check(installed.returncode == 0, f"cmake --install failed: {installed.stderr}"):
            return 1

        app_id = args.app_id
        expected = ["/usr/bin/velnora",
                    f"/usr/share/applications/{app_id}.desktop",
                    f"/usr/share/metainfo/{app_id}.metainfo.xml",
                    "/usr/share/icons/hicolor/scalable/apps/velnora.svg",
                    "/usr/share/man/man1/velnora.1.gz",
                    "/usr/share/doc/velnora/copyright",
                    "/usr/share/doc/velnora/changelog.gz"]
        expected += [f"/usr/share/icons/hicolor/{n}x{n}/apps/velnora.png" for n in args.icon_sizes]
        for path in expected:
            check(os.path.isfile(stage + path), f"{path} is not installed")
        if failures:
            return 1
        check(os.access(stage + "/usr/bin/velnora", os.X_OK), "velnora is not executable")
        for n in args.icon_sizes:
            size = png_size(stage + f"/usr/share/icons/hicolor/{n}x{n}/apps/velnora.png")
            check(size == (n, n), f"the {n}x{n} icon is a PNG of {size}")

        shown_version, help_text = check_program(stage + "/usr/bin/velnora")
        check_hardening(stage + "/usr/bin/velnora", args.expect_fortify)
        screen = read_start_screen_version(stage + "/usr/bin/velnora")
        if screen is not None:
            check(screen == f"VERSION {shown_version}",
                  f"the start screen shows {screen!r}, --version prints {shown_version}")
            print(f"start screen: {screen!r}; velnora --version: {shown_version}")
        desktop = stage + f"/usr/share/applications/{app_id}.desktop"
        metainfo = stage + f"/usr/share/metainfo/{app_id}.metainfo.xml"
        check_desktop_entry(desktop, app_id, stage + "/usr/bin", stage + "/usr/share/icons/hicolor")
        check_metainfo(metainfo, app_id, shown_version)
        check_manual(stage + "/usr/share/man/man1/velnora.1.gz", shown_version, help_text)
        check_changelog(stage + "/usr/share/doc/velnora/changelog.gz", shown_version)
        check_validators(desktop, metainfo)
        if args.no_package:
            print("the Debian package is not built (--no-package)")
        else:
            check_package(args.build_dir, expected, scratch, shown_version)

    if failures:
        print(f"{len(failures)} problem(s)")
        return 1
    print("installed files are complete and valid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
