#!/usr/bin/env python3
"""Compiles every header under src/ on its own, so each one includes what it uses.

The compiler and flags come from the build's compile_commands.json (those of a file of the top layer, which sees
every include folder). Before it reads the tree it compiles a planted header that uses std::string without its
include and makes sure that one fails, so a broken check cannot pass quietly.
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import tempfile


def base_command(build_dir, src_root):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    app = os.path.join(src_root, "app") + os.sep
    for entry in entries:
        if entry["file"].startswith(app):
            args = entry.get("arguments") or shlex.split(entry["command"])
            out, skip = [], False
            for a in args:
                if skip:
                    skip = False
                    continue
                if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
                    skip = True
                    continue
                if a in ("-MD", "-MMD") or a == entry["file"]:
                    continue
                out.append(a)
            return out, entry["directory"]
    raise SystemExit("check_headers: no file of src/app in compile_commands.json")


def compile_alone(command, directory, include_line):
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as tu:
        tu.write(include_line + "\n")
        name = tu.name
    try:
        done = subprocess.run(command + ["-fsyntax-only", name], cwd=directory, capture_output=True, text=True)
        return done.returncode, done.stderr
    finally:
        os.unlink(name)


def self_test(command, directory):
    with tempfile.TemporaryDirectory() as root:
        good = os.path.join(root, "Good.hpp")
        bad = os.path.join(root, "Planted.hpp")
        with open(good, "w") as f:
            f.write("#pragma once\n#include <string>\ninline std::string Name() { return \"x\"; }\n")
        with open(bad, "w") as f:
            f.write("#pragma once\ninline std::string Name() { return \"x\"; }\n")
        if compile_alone(command, directory, f'#include "{good}"')[0] != 0:
            return "a self-contained planted header did not compile"
        if compile_alone(command, directory, f'#include "{bad}"')[0] == 0:
            return "a header that uses std::string without <string> compiled"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--src", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = parser.parse_args()
    src_root = os.path.abspath(args.src)
    command, directory = base_command(os.path.abspath(args.build_dir), src_root)
    problem = self_test(command, directory)
    if problem:
        print(f"check_headers: self-test failed: {problem}")
        return 1
    headers = []
    for folder, _dirs, files in os.walk(src_root):
        headers += [os.path.relpath(os.path.join(folder, n), src_root) for n in files if n.endswith(".hpp")]
    headers.sort()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = pool.map(lambda h: (h, compile_alone(command, directory, f'#include "{h}"')), headers)
        for header, (code, err) in results:
            if code != 0:
                failed.append(header)
                first = "\n".join(line for line in err.splitlines() if "error" in line)[:600]
                print(f"{header}: does not compile on its own\n{first}")
    if failed:
        print(f"check_headers: {len(failed)} of {len(headers)} headers do not compile on their own")
        return 1
    print(f"check_headers: all {len(headers)} headers compile on their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
