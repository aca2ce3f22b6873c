#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// The reward shown after a rewarded ad (lobby, continue offer, result screen): the item's icon and count. It
// closes on a tap, on the back key or by itself after 5 s of game time, and calls its close callback once.
class ADRewardPopup final : public UIScreen {
public:
    using ONCLOSE = std::function<void()>;
    static constexpr float kAutoCloseSeconds = 5.0f;

    // Scene values.
    engine::Ref<engine::Text> i_txtAwardName;
    engine::Ref<engine::Image> i_imgRewardIcon;
    engine::Ref<engine::Text> i_txtRewardCount;
    engine::Ref<engine::Text> i_txtOK;

    ADRewardPopup() = default;
    ADRewardPopup(const ADRewardPopup&) = delete;

    void Open(int32_t nRewardItemID, int64_t nRewardCount, ONCLOSE fnOnClose = nullptr);
    // Pops, hides (which ends the 5-second wait), then calls the callback once.
    void Close() override;
    void OnClick_Tap() { Close(); }

private:
    engine::Routine AutoClose();

    ONCLOSE m_fnOnClose;
};

} // namespace zib
