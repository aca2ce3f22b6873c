#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}

namespace zib {

// How to play, on three pages turned with the arrows: the controls, the power-ups and the upgrades. It always
// opens on the controls, scrolled to the top.
class GuidePopup final : public UIScreen {
public:
    enum class TAB_TYPE : int32_t { CONTROL = 0, ITEM = 1, UPGRADE = 2 };
    static constexpr int32_t kPageCount = 3;
    // The height of the scrolled area on the controls page and on the other two.
    static constexpr float kControlAreaHeight = 1000.0f;
    static constexpr float kOtherAreaHeight = 1400.0f;

    // Scene values.
    std::array<engine::Ref<engine::RectTransform>, kPageCount> rtfPages;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollArea;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtPage;
    std::array<engine::Ref<engine::Text>, 3> control_descript;
    std::array<engine::Ref<engine::Text>, 3> item_descript;
    std::array<engine::Ref<engine::Text>, 5> upgrade_descript;

    TAB_TYPE currentTab = TAB_TYPE::CONTROL;

    void SetPage(TAB_TYPE tab);
    // The next page to the right or left; nothing at either end.
    void ChangeTab(bool bRight);
    void OnClick_Left() { ChangeTab(false); }
    void OnClick_Right() { ChangeTab(true); }
    void OnClick_Close() { Close(); }

protected:
    void Awake() override;
    void OnOpen() override { SetPage(TAB_TYPE::CONTROL); }
};

} // namespace zib
