#pragma once

#include "data/store/EarnCoinData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// A free-coin offer: a tap grants its reward once, removes the row and opens the offer's page.
class EarnCoinItem final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Image> i_imgItemIcon;
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtDescription;
    engine::Ref<engine::Image> i_imgRewardIcon;
    engine::Ref<engine::Text> i_txtRewardCount;

    EarnCoinData m_objData;

    void SetData(const EarnCoinData& data);
    void OnClick();

private:
    bool m_bTaken = false;
};

} // namespace zib
