#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers, bottom to top: engine, library, data, run, ui, app. A layer may include its own headers and those
of the layers below; engine/ includes none of the game's. Before it reads the tree it plants a violation in a
scratch tree and makes sure it is caught, so a broken check cannot pass quietly.
"""
import argparse
import os
import re
import sys
import tempfile

LAYERS = ["engine", "library", "data", "run", "ui", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"', re.M)
SOURCES = (".hpp", ".cpp", ".h", ".inl")


def violations(src_root):
    found = []
    for layer in LAYERS:
        top = os.path.join(src_root, layer)
        for folder, _dirs, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in INCLUDE.finditer(text):
                    target = match.group(1)
                    if target in RANK and RANK[target] > RANK[layer]:
                        line = text.count("\n", 0, match.start()) + 1
                        rel = os.path.relpath(path, src_root)
                        found.append(f"{rel}:{line}: {layer}/ includes {target}/ (a layer above it)")
    return found


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(rel, text):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        write("engine/core/Fine.hpp", '#include "engine/math/Vector3.hpp"\n#include <vector>\n')
        write("data/item/Fine.cpp", '#include "library/util/Util.hpp"\n#include "engine/core/Log.hpp"\n')
        if violations(root):
            return "a clean scratch tree was reported"
        write("engine/core/Planted.hpp", '#pragma once\n#include "data/item/Inventory.hpp"\n')
        write("run/track/Planted.cpp", '#include "ui/GameUIManager.hpp"\n')
        got = violations(root)
        if len(got) != 2 or "engine/core/Planted.hpp:2" not in got[0] + got[1]:
            return f"the planted upward includes were not both caught: {got}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    args = parser.parse_args()
    problem = self_test()
    if problem:
        print(f"check_layers: self-test failed: {problem}")
        return 1
    found = violations(os.path.abspath(args.src))
    for v in found:
        print(v)
    if found:
        print(f"check_layers: {len(found)} upward include(s)")
        return 1
    print("check_layers: no upward includes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
