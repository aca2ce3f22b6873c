/*
 * Holds the interface's colours and two frame measurements as compile-time constants, given as
 * red, green and blue bytes with an optional fourth for alpha. UINode falls back on several of
 * them when a button or panel sprite does not load.
 */
#pragma once

// Written by tools/gen/make_ui_palette.py from tools/gen/palette.py; change the palette there.

#include "engine/ui/Color.hpp"

namespace zib::UIPalette {

inline constexpr engine::Color UI_PANEL = engine::Color::FromBytes(255, 246, 229);
inline constexpr engine::Color UI_PANEL_INNER = engine::Color::FromBytes(255, 235, 200);
inline constexpr engine::Color UI_OUTLINE = engine::Color::FromBytes(43, 47, 56);
inline constexpr engine::Color UI_MAIN = engine::Color::FromBytes(255, 198, 41);
inline constexpr engine::Color UI_MAIN_SHADE = engine::Color::FromBytes(224, 168, 0);
inline constexpr engine::Color UI_SECOND = engine::Color::FromBytes(60, 141, 224);
inline constexpr engine::Color UI_SECOND_SHADE = engine::Color::FromBytes(42, 108, 176);
inline constexpr engine::Color UI_WARN = engine::Color::FromBytes(232, 74, 74);
inline constexpr engine::Color UI_WARN_SHADE = engine::Color::FromBytes(184, 50, 50);
inline constexpr engine::Color UI_DISABLED = engine::Color::FromBytes(185, 191, 202);
inline constexpr engine::Color UI_DISABLED_SHADE = engine::Color::FromBytes(140, 147, 161);
// Same bytes as UI_OUTLINE but a separate constant, so changing one does not move the other.
inline constexpr engine::Color UI_TEXT = engine::Color::FromBytes(43, 47, 56);
inline constexpr engine::Color UI_TEXT_LIGHT = engine::Color::FromBytes(255, 255, 255);
// Equal to UI_MAIN, and likewise independent of it.
inline constexpr engine::Color GOLD = engine::Color::FromBytes(255, 198, 41);
inline constexpr engine::Color SKY = engine::Color::FromBytes(143, 211, 255);
inline constexpr engine::Color GREEN = engine::Color::FromBytes(76, 191, 90);
// Black with an alpha byte of 153, which is 153 / 255 = 0.6, so the scene behind stays visible.
inline constexpr engine::Color UI_BACKDROP = engine::Color::FromBytes(0, 0, 0, 153);

inline constexpr float UI_CORNER_RADIUS = 24.0f;
inline constexpr float UI_OUTLINE_WIDTH = 4.0f;

} // namespace zib::UIPalette
