#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/TabManager.hpp"

namespace zib {

// The character screens: the characters with their costumes, the vehicles, the wings and the awards.
class CharacterSetting final : public TabManager {};

} // namespace zib
