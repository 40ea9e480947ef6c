#!/usr/bin/env python3
"""Installs a Velnora build into a staging root (DESTDIR) and checks that it
installs like a desktop program: the program, the menu entry, the AppStream
metainfo, the icon at every size, the manual page and the copyright notice;
that the installed program answers --version and rejects an unknown option
without a display; and, where cpack and dpkg-deb are present, that the Debian
package holds the same files and names its runtime dependencies.

desktop-file-validate and appstreamcli are run when they are installed.

    check_install.py --build-dir BUILD --app-id ID --icon-sizes 16 32 ...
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
    year, release_number = shown_version.split(".R")
    check(release is not None and release.get("version") == f"{year}.{release_number}",
          f"metainfo release is not the shown version {shown_version}")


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
        if match and not re.search(r"\d to [\d.]+$", line) and match.group(1) not in ("column", "sex", "afro"):
            check(f".B {match.group(1)}\n" in page, f"manual page lacks the output column {match.group(1)}")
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


def check_package(build_dir, expected, scratch):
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
              for name in ("Package", "Version", "Depends", "Section")}
    check(fields["Package"] == "velnora", f"package name {fields['Package']!r}")
    depends = [d.strip().split()[0] for d in fields["Depends"].split(",") if d.strip()]
    for needed in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "qt6-qpa-plugins"):
        check(needed in depends, f"package does not depend on {needed}: {fields['Depends']}")
    check(any(d.startswith("libcurl") for d in depends), f"package does not depend on libcurl: {fields['Depends']}")
    listing = run(["dpkg-deb", "-c", deb]).stdout
    files = {line.split()[-1].lstrip(".") for line in listing.splitlines() if line.split()}
    for path in expected:
        check(path in files, f"package lacks {path}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--icon-sizes", nargs="+", type=int, required=True)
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
                    "/usr/share/doc/velnora/copyright"]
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
        desktop = stage + f"/usr/share/applications/{app_id}.desktop"
        metainfo = stage + f"/usr/share/metainfo/{app_id}.metainfo.xml"
        check_desktop_entry(desktop, app_id, stage + "/usr/bin", stage + "/usr/share/icons/hicolor")
        check_metainfo(metainfo, app_id, shown_version)
        check_manual(stage + "/usr/share/man/man1/velnora.1.gz", shown_version, help_text)
        check_validators(desktop, metainfo)
        check_package(args.build_dir, expected, scratch)

    if failures:
        print(f"{len(failures)} problem(s)")
        return 1
    print("installed files are complete and valid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
