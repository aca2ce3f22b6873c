#!/usr/bin/env python3
"""Writes src/ui/frame/UIPalette.hpp, the screens' colours, from the one palette module (palette.py), so the
code's text and backdrop colours match the sprites and models drawn from the same module.

Run: python3 tools/gen/make_ui_palette.py          (from the repository root; rewrites the header)
     python3 tools/gen/make_ui_palette.py --check  (fails when the committed header is out of date)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "src", "ui", "frame", "UIPalette.hpp")

# The palette entries the screens' code uses, in the order they are written.
NAMES = ["UI_PANEL", "UI_PANEL_INNER", "UI_OUTLINE", "UI_MAIN", "UI_MAIN_SHADE", "UI_SECOND", "UI_SECOND_SHADE",
         "UI_WARN", "UI_WARN_SHADE", "UI_DISABLED", "UI_DISABLED_SHADE", "UI_TEXT", "UI_TEXT_LIGHT", "GOLD", "SKY",
         "GREEN", "UI_BACKDROP"]


def color(value):
    if isinstance(value, tuple):
        r, g, b, a = value
        return f"engine::Color::FromBytes({r}, {g}, {b}, {round(a * 255)})"
    h = value.lstrip("#")
    return f"engine::Color::FromBytes({int(h[0:2], 16)}, {int(h[2:4], 16)}, {int(h[4:6], 16)})"


def header():
    lines = [
        "#pragma once",
        "",
        "// Written by tools/gen/make_ui_palette.py from tools/gen/palette.py; change the palette there.",
        "",
        '#include "engine/ui/Color.hpp"',
        "",
        "namespace zib::UIPalette {",
        "",
    ]
    for name in NAMES:
        lines.append(f"inline constexpr engine::Color {name} = {color(getattr(palette, name))};")
    lines += [
        "",
        f"inline constexpr float UI_CORNER_RADIUS = {float(palette.UI_CORNER_RADIUS):.1f}f;",
        f"inline constexpr float UI_OUTLINE_WIDTH = {float(palette.UI_OUTLINE_WIDTH):.1f}f;",
        "",
        "} // namespace zib::UIPalette",
        "",
    ]
    return "\n".join(lines)


def main():
    text = header()
    if "--check" in sys.argv:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print("UIPalette.hpp is out of date: run python3 tools/gen/make_ui_palette.py")
                return 1
        print("UIPalette.hpp matches the palette")
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
