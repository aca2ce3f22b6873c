#pragma once

#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace zib {

// The daily challenge popup: how the daily word works; it only opens and closes.
class DailyChallengePopup final : public UIScreen, public IPopupFront {
public:
    DailyChallengePopup() = default;
    DailyChallengePopup(const DailyChallengePopup&) = delete;

    void Open() override { UIScreen::Open(); }
    void OnClick_Close() { Close(); }
    void UpdateUI() {}
};

} // namespace zib
