"""Checks a release's package manifests as they ship:
  /usr/bin/python3 check-manifests.py DIST VERSION_HEADER ZIP_URL
DIST holds the 32-bit zip, scoop/ and winget/. Each manifest parses (JSON
and YAML by Debian's own parsers), every field its kind requires is there
with the right type, the version is VERSION_HEADER's (the one the
released-exe check found in the exe), the address is ZIP_URL and the hash
is the zip's; the file the winget manifest runs is in the zip.
Prints each failed check and exits non-zero when any failed.
"""
import hashlib
import json
import re
import sys
import zipfile
from pathlib import Path

import yaml

dist, header, zip_url = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
version = re.search(r'^#define TARNWICK_VERSION_TEXT "([^"]*)"', header.read_text(), re.M).group(1)
zip_path = dist / f"Tarnwick-{version}-win32.zip"
zip_sha256 = hashlib.sha256(zip_path.read_bytes()).hexdigest()
with zipfile.ZipFile(zip_path) as archive:
    zip_files = set(archive.namelist())
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def fields(where, manifest, table):
    """table: (key, type, expected value or None); None for a key that may be absent."""
    if not isinstance(manifest, dict):
        failures.append(f"{where}: not a mapping: {manifest!r}")
        return
    for key, kind, expected in table:
        if key not in manifest:
            check(kind is None, f"{where}: no {key}")
            continue
        value = manifest[key]
        if kind is not None and not isinstance(value, kind):
            failures.append(f"{where}: {key} is {type(value).__name__} {value!r}, not {kind}")
        elif expected is not None and value != expected:
            failures.append(f"{where}: {key} is {value!r}, not {expected!r}")


def load(path, parse):
    try:
        with open(path, encoding="utf-8") as stream:
            return parse(stream)
    except (OSError, ValueError, yaml.YAMLError) as error:
        failures.append(f"{path}: {error}")
        return None


scoop = load(dist / "scoop" / "tarnwick-idle.json", json.load)
if scoop is not None:
    fields("scoop", scoop, [
        ("version", str, version), ("description", str, None), ("homepage", str, None),
        ("license", str, None), ("url", str, zip_url), ("hash", str, zip_sha256),
        ("bin", str, "Tarnwick.exe"), ("persist", str, "Tarnwick.ini"), ("pre_install", str, None),
    ])
    check("Tarnwick.ini" in str(scoop.get("pre_install")), "scoop: pre_install makes no Tarnwick.ini")

identifier = "Orvix.TarnwickIdle"
winget = dist / "winget"
common = [("PackageIdentifier", str, identifier), ("PackageVersion", str, version),
          ("ManifestVersion", str, "1.6.0")]
fields("winget version", load(winget / f"{identifier}.yaml", yaml.safe_load), common + [
    ("DefaultLocale", str, "en-US"), ("ManifestType", str, "version"),
])
fields("winget defaultLocale", load(winget / f"{identifier}.locale.en-US.yaml", yaml.safe_load), common + [
    ("PackageLocale", str, "en-US"), ("Publisher", str, None), ("PackageName", str, None),
    ("License", str, None), ("ShortDescription", str, None), ("ManifestType", str, "defaultLocale"),
])
installer = load(winget / f"{identifier}.installer.yaml", yaml.safe_load)
fields("winget installer", installer, common + [
    ("InstallerType", str, "zip"), ("NestedInstallerType", str, "portable"),
    ("NestedInstallerFiles", list, None), ("Installers", list, None),
    ("ManifestType", str, "installer"),
])
if isinstance(installer, dict):
    nested = installer.get("NestedInstallerFiles") or []
    check(len(nested) == 1, f"winget installer: {len(nested)} nested files, not 1")
    for file in nested:
        fields("winget nested file", file, [
            ("RelativeFilePath", str, "Tarnwick.exe"), ("PortableCommandAlias", str, None),
        ])
        if isinstance(file, dict):
            check(file.get("RelativeFilePath") in zip_files,
                  f"winget nested file: {file.get('RelativeFilePath')!r} is not in {zip_path.name}")
    installers = installer.get("Installers") or []
    check(len(installers) == 1, f"winget installer: {len(installers)} installers, not 1")
    for entry in installers:
        fields("winget installer entry", entry, [
            ("Architecture", str, "x86"), ("InstallerUrl", str, zip_url),
            ("InstallerSha256", str, None),
        ])
        if isinstance(entry, dict):
            check(str(entry.get("InstallerSha256")).lower() == zip_sha256,
                  f"winget installer entry: InstallerSha256 {entry.get('InstallerSha256')!r} "
                  f"is not the zip's {zip_sha256}")

for failure in failures:
    print(f"FAIL: manifests in {dist}: {failure}", file=sys.stderr)
if not failures:
    print(f"manifests in {dist}: Scoop and winget (1.6.0) for {zip_path.name}, "
          f"version {version}, SHA-256 {zip_sha256}")
sys.exit(1 if failures else 0)
