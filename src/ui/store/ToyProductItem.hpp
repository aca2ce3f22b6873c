#pragma once

#include <cstdint>

#include "data/content/ToyData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// A companion toy row of the boosts page: its portrait, name and price, and one of buy, select or the badge of
// the toy in use. Every row redraws its buttons when any toy is chosen.
class ToyProductItem final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtName;
    engine::Ref<engine::Text> i_txtState;
    engine::Ref<engine::Image> i_imgCurrency;
    engine::Ref<engine::Text> i_txtPrice;
    engine::Ref<GameObject> i_btnBuy;
    engine::Ref<GameObject> i_btnEquip;
    engine::Ref<GameObject> i_btnSelect;

    ToyData m_toyData;

    const ToyData& toyData() const { return m_toyData; }
    void SetToyData(const ToyData& data) { m_toyData = data; }

    void SetData(const ToyData& data);
    void SetInfo();
    void SetButtonState();
    void SetStateString();
    void OnChange_State(int32_t toyCharacterId, int32_t toyCostumeId);

protected:
    void Awake() override;
};

} // namespace zib
