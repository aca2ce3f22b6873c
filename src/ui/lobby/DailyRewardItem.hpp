#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Color.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

class DailyMissionRewardData;

// One day of the daily word's five-day strip: the day, its reward, a tick once it is earned, and today
// picked out in green.
class DailyRewardItem final : public Component {
public:
    static constexpr engine::Color COLOR_BACKGROUND_OTHER = engine::Color::FromBytes(45, 170, 206, 255);
    static constexpr engine::Color COLOR_BACKGROUND_TODAY = engine::Color::FromBytes(162, 210, 77, 255);
    static constexpr engine::Color COLOR_DAY_OTHER = engine::Color::FromBytes(255, 255, 255, 100);
    static constexpr engine::Color COLOR_DAY_TODAY = engine::Color::FromBytes(255, 255, 255, 255);
    static constexpr int32_t kLastDay = 5;

    // Scene values.
    engine::Ref<engine::Image> i_imgBackground;
    engine::Ref<engine::Text> i_txtDay;
    engine::Ref<engine::Image> i_imgPaymentType;
    engine::Ref<engine::Text> i_txtCoinCount;
    engine::Ref<GameObject> i_objCheckMark;

    // Days past the fifth are left as they are; a missing reward row leaves the reward out.
    void SetData(int32_t nDay, const DailyMissionRewardData* objReward, int32_t nCurrentDayCount, bool bSuccess);
};

} // namespace zib
