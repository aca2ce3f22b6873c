#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/BusyOverlay.hpp"

namespace engine {
class RectTransform;
}

namespace zib {

// The busy indicator: a turning spinner over the dimmed screen while a rewarded ad is asked for.
class LoadingIndicator final : public BusyOverlay {
public:
    // Scene value: the spinner, turned on unscaled time (it turns over a paused run).
    engine::Ref<engine::RectTransform> i_rtfmSpinner;

private:
    void Update() override;
};

} // namespace zib
