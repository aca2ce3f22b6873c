#pragma once

#include "ui/frame/TabManager.hpp"

namespace zib {

// The lobby's store: the boosts, packs, free-coin and upgrades pages under one tab bar.
class Store final : public TabManager {
public:
    enum Tab : int32_t { BOOSTER = 0, ASSET = 1, FREE_COIN = 2, UPGRADE = 3 };
};

} // namespace zib
