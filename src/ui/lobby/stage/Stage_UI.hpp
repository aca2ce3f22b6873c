#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/TabManager.hpp"

namespace zib {

// The stage screen: the stages with the challenge run, and the quests (the daily word and the missions).
class Stage_UI final : public TabManager {};

} // namespace zib
