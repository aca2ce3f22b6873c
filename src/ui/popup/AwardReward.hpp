#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// The award reward popup: the award and the tier just collected, with its reward. A tap or the back key closes
// it, or it closes by itself after five seconds; either way once, and its callback runs once.
class AwardReward final : public UIScreen {
public:
    using ONCLOSE = std::function<void()>;
    static constexpr float kAutoCloseSeconds = 5.0f;

    // Scene values.
    engine::Ref<engine::Text> i_txtAwardTitle;
    engine::Ref<engine::Text> i_txtAwardName;
    engine::Ref<engine::Text> i_txtAwardType;
    engine::Ref<engine::Image> i_imgRewardIcon;
    engine::Ref<engine::Text> i_txtRewardCount;
    engine::Ref<engine::Text> i_txtOK;

    AwardReward() = default;
    AwardReward(const AwardReward&) = delete;

    // nAwardType is the tier index (0 bronze, 1 silver, 2 gold).
    void Open(std::string_view strAwardName, int32_t nAwardType, int32_t nRewardItemID, int64_t lRewardCount,
              ONCLOSE fnOnClose = nullptr);
    void Close() override;
    void OnClick_Tap() { Close(); }
    bool bOpened() const { return m_bOpened; }

private:
    void Init(std::string_view strAwardName, int32_t nAwardType, int32_t nRewardItemID, int64_t lRewardCount);
    engine::Routine AutoClose();

    ONCLOSE m_fnOnClose;
};

} // namespace zib
