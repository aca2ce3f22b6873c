#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Color.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Button;
class Image;
class Text;
}

namespace zib {

class Achievement;

// One award row: the tier in progress with its goal, progress and key reward, the tiers collected as stars,
// and the collect button while a finished tier waits. A row whose reward is waiting moves to the top; a row
// with every tier collected turns grey and moves to the bottom.
class AchievementItem final : public Component {
public:
    static constexpr engine::Color kCompleteAllColor = engine::Color::FromBytes(83, 103, 112);
    static constexpr engine::Color kInProgressColor = engine::Color::FromBytes(24, 122, 164);

    // Scene values.
    engine::Ref<engine::Image> i_imgCurrentIcon;
    // One per tier.
    std::vector<engine::Ref<engine::Image>> i_imgStarOnIcon;
    engine::Ref<engine::Text> i_txtName;
    engine::Ref<engine::Text> i_txtDescription;
    engine::Ref<engine::Image> i_imgProgressBar;
    engine::Ref<engine::Text> i_txtProgress;
    engine::Ref<engine::Text> i_txtKeyCount;
    engine::Ref<GameObject> i_objStarList;
    engine::Ref<GameObject> i_objProgress;
    engine::Ref<engine::Button> i_btnCollect;
    engine::Ref<GameObject> i_objReward;

    std::shared_ptr<Achievement> m_objData;
    int32_t m_nCurrentSubDataIndex = 0;

    void SetData(std::shared_ptr<Achievement> data);
    void UpdateData();
    bool IsAllComplete() const;
    void ChangeItemText(engine::Color color);
    void SetLayout(bool isCompleteAll, bool isCollectable);
    // The collect button: pays the tier shown when it is finished and not yet paid, then shows the reward.
    void OnClick_Reward();
    // The tier shown is finished and its reward not yet paid.
    bool IsCollectable() const;
};

} // namespace zib
