#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own, or breaks the screens' inner order.

The layers, bottom to top: engine, library, data, run, ui, app. A layer may include its own headers and those
of the layers below; engine/ includes none of the game's.

Inside ui/: ui/frame/ is at the bottom and includes no other folder of ui/; each screen folder above it
(ui/lobby/, ui/ingame/, ...) may include ui/frame/ but never a sibling screen folder; the files directly in
ui/ (the composition of "Main") stand above all of them.

Before it reads the tree it plants violations in a scratch tree and makes sure they are caught, so a broken
check cannot pass quietly.
"""
import argparse
import os
import re
import sys
import tempfile

LAYERS = ["engine", "library", "data", "run", "ui", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"', re.M)
UI_INCLUDE = re.compile(r'^\s*#\s*include\s*"ui/([^"]*)"', re.M)
UI_FRAME = "frame"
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
                rel = os.path.relpath(path, src_root)
                for match in INCLUDE.finditer(text):
                    target = match.group(1)
                    if target in RANK and RANK[target] > RANK[layer]:
                        line = text.count("\n", 0, match.start()) + 1
                        found.append(f"{rel}:{line}: {layer}/ includes {target}/ (a layer above it)")
                if layer == "ui":
                    found += ui_order_violations(rel, text)
    return found


def ui_folder(rel_path):
    """The folder of ui/ a path lies in ("frame", "lobby", ...), or None for a file directly in ui/."""
    parts = rel_path.replace(os.sep, "/").split("/")
    return parts[1] if len(parts) > 2 else None


def ui_order_violations(rel, text):
    found = []
    own = ui_folder(rel)
    if own is None:
        return found  # the composition of "Main" may include every folder
    for match in UI_INCLUDE.finditer(text):
        target = ui_folder("ui/" + match.group(1))
        line = text.count("\n", 0, match.start()) + 1
        where = f"{rel}:{line}: ui/{own}/ includes ui/{match.group(1)}"
        if target is None:
            found.append(f"{where} (the composition above the screen folders)")
        elif own == UI_FRAME and target != UI_FRAME:
            found.append(f"{where} (the frame includes no screen folder)")
        elif own != UI_FRAME and target not in (UI_FRAME, own):
            found.append(f"{where} (screen folders reach each other through the frame's fronts)")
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
        write("ui/lobby/Fine.cpp", '#include "ui/frame/UIScreen.hpp"\n#include "ui/lobby/Lobby.hpp"\n')
        write("ui/Main.cpp", '#include "ui/lobby/Lobby.hpp"\n#include "ui/ingame/Hub.hpp"\n')
        if violations(root):
            return f"a clean scratch tree was reported: {violations(root)}"
        write("engine/core/Planted.hpp", '#pragma once\n#include "data/item/Inventory.hpp"\n')
        write("run/track/Planted.cpp", '#include "ui/GameUIManager.hpp"\n')
        got = violations(root)
        if len(got) != 2 or "engine/core/Planted.hpp:2" not in got[0] + got[1]:
            return f"the planted upward includes were not both caught: {got}"
        write("ui/frame/Planted.cpp", '#include "ui/lobby/Lobby.hpp"\n')
        write("ui/ingame/Planted.cpp", '#include "ui/frame/UIScreen.hpp"\n#include "ui/lobby/Lobby.hpp"\n')
        write("ui/lobby/Planted.hpp", '#include "ui/Main.hpp"\n')
        got = [v for v in violations(root) if v.startswith("ui")]
        wanted = ["ui/frame/Planted.cpp:1", "ui/ingame/Planted.cpp:2", "ui/lobby/Planted.hpp:1"]
        if len(got) != 3 or not all(any(v.startswith(w) for v in got) for w in wanted):
            return f"the planted includes across ui/ folders were not all caught: {got}"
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
        print(f"check_layers: {len(found)} include(s) against the order of the layers")
        return 1
    print("check_layers: no upward includes, and ui/ keeps its inner order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
