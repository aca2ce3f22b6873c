#pragma once

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The daily word's five-day strip: its children are the day cells. The days before today are ticked, and
// today too once its word is complete. Refreshed when shown and when the daily word changes.
class DailyRewardList final : public Component {
public:
    void SetData();

protected:
    void Awake() override;
    void OnEnable() override { SetData(); }
};

} // namespace zib
