#!/usr/bin/env python3
"""Writes the sample asset bundles and their manifest into data/bundles/ from content.py.

Each bundle becomes one file at data/bundles/<bundle name> (a '/' in the name makes a sub-folder),
in the engine's bundle container (platform/assets/AssetBundle.h): the line
"EMBERLODE-BUNDLE 1", the line "<body size> <FNV-1a 64 of the body, 16 hex digits>", then the body,
the bundle's description as compact JSON. data/bundles/ResourceManifest.json lists every bundle
with its hash (the first 32 hex digits of the SHA-256 of the file, so a changed bundle gets a new
name in the client's cache) and every resource the game may ask for: each object template under its
own name and each scene under its path, with the bundle that holds it.

The content server serves data/bundles/ as the content base of the bundle set.

Usage: tools/bundlepack/bundlepack.py [--check]
  --check  write nothing; fail when the committed files differ from what content.py gives.
"""

import hashlib
import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder free of caches

import content  # noqa: E402

SIGNATURE = "EMBERLODE-BUNDLE"
VERSION = 1
MANIFEST = "ResourceManifest.json"


def fnv1a64(data: bytes) -> int:
    value = 14695981039346656037
    for byte in data:
        value ^= byte
        value = (value * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return value


def pack(description) -> bytes:
    body = json.dumps(description, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    header = f"{SIGNATURE} {VERSION}\n{len(body)} {fnv1a64(body):016x}\n".encode("ascii")
    return header + body


def outputs():
    """Every file to write, by its path below data/bundles."""
    files = {}
    bundle_files = {}
    resources = {}
    for name, description in sorted(content.bundles().items()):
        data = pack(description)
        files[name] = data
        bundle_files[name] = {"Hash": hashlib.sha256(data).hexdigest()[:32]}
        for obj in description.get("objects", []):
            if obj["name"] in resources:
                raise SystemExit(f"bundlepack: resource {obj['name']} is in two bundles")
            resources[obj["name"]] = {"Path": obj["name"], "BundleName": name}
        for scene in description.get("scenes", []):
            if scene["path"] in resources:
                raise SystemExit(f"bundlepack: resource {scene['path']} is in two bundles")
            resources[scene["path"]] = {"Path": scene["path"], "BundleName": name}
    manifest = {"BundleFiles": bundle_files, "AssetResources": dict(sorted(resources.items()))}
    files[MANIFEST] = (json.dumps(manifest, indent=2, ensure_ascii=False) + "\n").encode("utf-8")
    return files


def main(argv):
    root = Path(__file__).resolve().parents[2] / "data" / "bundles"
    files = outputs()
    if "--check" in argv:
        stale = [name for name, data in files.items()
                 if not (root / name).is_file() or (root / name).read_bytes() != data]
        extra = sorted(str(p.relative_to(root)) for p in root.rglob("*")
                       if p.is_file() and str(p.relative_to(root)) not in files) if root.exists() else []
        if stale or extra:
            print("bundlepack: out of date, run tools/bundlepack/bundlepack.py: "
                  + ", ".join(stale + [name + " (not written by the packer)" for name in extra]))
            return 1
        return 0
    for name, data in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    for path in sorted(root.rglob("*"), reverse=True):
        relative = str(path.relative_to(root))
        if path.is_file() and relative not in files:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    print(f"bundlepack: wrote {len(files) - 1} bundles and {MANIFEST} to {root.relative_to(root.parents[1])}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
