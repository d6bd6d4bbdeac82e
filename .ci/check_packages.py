"""Checks what a package build made, from the programs that the build
declares (programs.json in the build folder):

    python3 .ci/check_packages.py deb build/release       the Debian package
    python3 .ci/check_packages.py windows build/windows   the Windows ZIP
    python3 .ci/check_packages.py web build/web           the web page's ZIP

Prints what it checked; exits non-zero, naming what is wrong, otherwise."""

import gzip
import json
import re
import subprocess
import sys
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def fail(message):
    sys.exit(message)


def deb(build, version, programs):
    """Every program and its manual page, the copyright, the changelog and
    lintian's overrides in the package; lintian finds no error or warning
    (the overrides say why each one they silence cannot be met)."""
    package = build / f"sorting-demos_{version}_amd64.deb"
    listing = subprocess.run(["dpkg-deb", "-c", str(package)], check=True,
                             capture_output=True, text=True).stdout
    contents = {line.split()[5] for line in listing.splitlines()}
    wanted = ["./usr/share/doc/sorting-demos/copyright", "./usr/share/doc/sorting-demos/changelog.gz",
              "./usr/share/lintian/overrides/sorting-demos"]
    for program in programs:
        wanted += [f"./usr/bin/{program['name']}", f"./usr/share/man/man1/{program['name']}.1.gz"]
    missing = [path for path in wanted if path not in contents]
    if missing:
        fail(f"{package} lacks " + ", ".join(missing))
    described = subprocess.run(["dpkg-deb", "-f", str(package), "Description"], check=True,
                               capture_output=True, text=True).stdout.split("\n")
    unlisted = [program["name"] for program in programs
                if f"  * {program['name']}: {program['summary']}" not in described]
    if unlisted:
        fail(f"{package}'s description does not list " + ", ".join(unlisted))
    print(f"{package} holds the {len(programs)} programs, their manual pages, the copyright and the changelog, "
          "and its description lists each program")
    if subprocess.run(["lintian", "--fail-on", "error,warning", str(package)]).returncode != 0:
        fail(f"lintian finds errors or warnings in {package}")
    print(f"lintian finds no error or warning in {package}")


def objdump(executable):
    """What the cross-built objdump says of an executable's headers."""
    return subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(executable)], check=True,
                          capture_output=True, text=True).stdout


def windows(build, version, programs):
    """Every program with its manual page, README, LICENSE and windows.txt
    in the ZIP; each program needing only Windows' own DLLs and carrying its
    version information and manifest; each text as Notepad reads it."""
    top = f"sorting-demos-{version}-windows-x64"
    path = build / f"{top}.zip"
    archive = zipfile.ZipFile(path)
    names = set(archive.namelist())
    wanted = ["README.txt", "LICENSE.txt", "windows.txt"]
    for program in programs:
        wanted += [f"{program['name']}.exe", f"{program['name']}.txt"]
    missing = [name for name in wanted if f"{top}/{name}" not in names]
    if missing:
        fail(f"{path} lacks " + ", ".join(missing))
    for program in programs:
        headers = objdump(build / program["name"] / f"{program['name']}.exe").splitlines()
        dlls = sorted({line.split()[2] for line in headers if "DLL Name:" in line})
        if dlls != ["KERNEL32.dll", "msvcrt.dll"]:
            fail(f"{program['name']}.exe needs {' '.join(dlls)}")
        # The resource directory's entries: version information (16) and
        # the manifest (24).
        resources = sorted({line.split()[3].rstrip(",") for line in headers
                            if re.match(r"[0-9a-f]{3}   Entry: ID:", line)})
        if resources != ["0x000010", "0x000018"]:
            fail(f"{program['name']}.exe has the resources {' '.join(resources)}")
    for name in sorted(names):
        if name.endswith(".txt"):
            data = archive.read(name)
            text = data.decode("utf-8-sig")
            problems = [why for why, bad in (
                ("no byte-order mark", not data.startswith(b"\xef\xbb\xbf")),
                ("a line end without CR", text.count("\n") != text.count("\r\n")),
                ("a typographic hyphen or dash", any(c in text for c in "\u2010\u2011\u2212\u2013\u2014")))
                if bad]
            if problems:
                fail(f"{name}: " + ", ".join(problems))
    print(f"{path} holds the {len(programs)} programs, needing only Windows' own DLLs and carrying "
          "their version and manifest, their pages, README and LICENSE, each text as Notepad reads it")


def web(build, version, programs):
    """Every file of the site as the build lists it (site_files.json), which
    is every program in both builds and the files of every sort as well;
    each program at most 64 KB over the wire, gzipped as a static host sends
    it; a licence for every library of web/package.json, in the ZIP and in
    the page in one file."""
    top = f"sorting-demos-web-{version}"
    path = build / f"{top}.zip"
    archive = zipfile.ZipFile(path)
    names = set(archive.namelist())
    listed = json.loads((build / "web" / "site_files.json").read_text(encoding="utf-8"))["files"]
    wanted = [entry["path"] for entry in listed]
    for program in programs:
        wanted += [f"programs/{program['name']}.wasm", f"programs/{program['name']}.async.wasm"]
        wanted += [f"sources/{Path(source).name}" for source in program["sort"]]
    missing = [name for name in dict.fromkeys(wanted) if f"{top}/{name}" not in names]
    if missing:
        fail(f"{path} lacks " + ", ".join(missing))
    # Every library that the site bundles comes with its licence, in the site
    # and inside the page in one file.
    bundled = json.loads((ROOT / "web" / "package.json").read_text(encoding="utf-8"))["dependencies"]
    licences = [entry for entry in listed if entry["role"] == "licence"]
    unlicensed = sorted(set(bundled) - {entry.get("package") for entry in licences})
    if unlicensed:
        fail(f"{path}: no licence listed for " + ", ".join(unlicensed))
    single = archive.read(f"{top}/sorting-demos.html").decode("utf-8")
    for entry in licences:
        text = archive.read(f"{top}/{entry['path']}").decode("utf-8").strip()
        if not text or text not in single:
            fail(f"{path}: sorting-demos.html lacks the licence {entry['path']}")
    for name in sorted(names):
        if name.endswith(".wasm"):
            size = len(gzip.compress(archive.read(name), 9))
            if size > 64 * 1024:
                fail(f"{name}: {size} bytes gzipped, more than 64 KB")
    print(f"{path} holds the site's {len(listed)} files: the page, the {len(programs)} programs in both builds "
          f"(each at most 64 KB gzipped), the sources, the offline worker, the page in one file and the "
          f"{len(licences)} licences, each inside the page in one file as well")


CHECKS = {"deb": deb, "windows": windows, "web": web}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in CHECKS:
        fail(f"usage: {sys.argv[0]} {'|'.join(CHECKS)} BUILD_DIR")
    build = Path(sys.argv[2])
    declared = json.loads((build / "programs.json").read_text(encoding="utf-8"))
    CHECKS[sys.argv[1]](build, declared["version"], declared["programs"])
