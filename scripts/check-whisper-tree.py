#!/usr/bin/python3
"""Checks that the whisper.cpp tree inside the npm package is upstream's
release as it was tagged: the package is the one asked for, every version
marker in the tree names the release (whisper.cpp's CMake project, its
JavaScript bindings' package, ggml's CMake version), the licence is MIT, and
nothing in it was built, patched or added by hand (no objects, libraries or
executables, no patch leftovers, no build folders). Prints what is wrong and
exits 1, or exits 0.

    check-whisper-tree.py PACKAGE_DIR PACKAGE VERSION ENGINE_VERSION GGML_VERSION
"""
import json
import os
import re
import sys

BUILT_OR_PATCHED = re.compile(r".*\.(o|obj|a|so(\.\d+)*|dll|dylib|exe|lib|node|orig|rej|patch|diff)$")
BUILD_FOLDERS = {"build", "CMakeFiles", ".git"}


def read(tree, relative):
    with open(os.path.join(tree, relative), encoding="utf-8") as f:
        return f.read()


def version_problems(root, tree, package, package_version, engine, ggml):
    problems = []
    with open(os.path.join(root, "package.json"), encoding="utf-8") as f:
        meta = json.load(f)
    if (meta.get("name"), meta.get("version")) != (package, package_version):
        problems.append(f"package.json names {meta.get('name')}@{meta.get('version')}")
    if not re.search(r'project\("whisper\.cpp" VERSION %s\)' % re.escape(engine), read(tree, "CMakeLists.txt")):
        problems.append("CMakeLists.txt does not declare whisper.cpp " + engine)
    if json.loads(read(tree, "bindings/javascript/package.json")).get("version") != engine:
        problems.append("bindings/javascript/package.json does not say " + engine)
    ggml_cmake = read(tree, "ggml/CMakeLists.txt")
    parts = [re.search(r"set\(GGML_VERSION_%s (\d+)\)" % part, ggml_cmake) for part in ("MAJOR", "MINOR", "PATCH")]
    found = ".".join(m.group(1) if m else "?" for m in parts)
    if found != ggml:
        problems.append(f"ggml is {found}, not {ggml}")
    if not read(tree, "LICENSE").startswith("MIT License"):
        problems.append("LICENSE is not the MIT licence")
    return problems


def content_problems(tree):
    problems = []
    for folder, dirs, files in os.walk(tree):
        problems += ["folder " + os.path.relpath(os.path.join(folder, d), tree) for d in dirs if d in BUILD_FOLDERS]
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                elf = f.read(4) == b"\x7fELF"
            if elf or BUILT_OR_PATCHED.match(name) or name == "CMakeCache.txt":
                problems.append("file " + os.path.relpath(path, tree))
    return problems


def main(root, package, package_version, engine, ggml):
    tree = os.path.join(root, "cpp", "whisper.cpp")
    problems = version_problems(root, tree, package, package_version, engine, ggml) + content_problems(tree)
    if problems:
        print("whisper.cpp tree is not pristine:\n  " + "\n  ".join(problems), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
