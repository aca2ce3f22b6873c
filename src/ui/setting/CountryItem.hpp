#pragma once

#include "data/content/CountryData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Color.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// One country of the country list: its flag and its name, on a background that alternates down the list.
class CountryItem final : public Component {
public:
    static constexpr engine::Color kOddRow = engine::Color::FromBytes(186, 244, 244, 255);
    static constexpr engine::Color kEvenRow = engine::Color::FromBytes(255, 255, 255, 255);

    // Scene values.
    engine::Ref<engine::Image> i_imgFlag;
    engine::Ref<engine::Text> i_txtCountryName;
    engine::Ref<engine::Image> i_imgBackground;

    CountryData m_objCountryData;

    // `isOdd`: the 1st, 3rd, 5th ... row (counting from 1).
    void SetData(const CountryData& data, bool isOdd);
    void OnClick();
};

} // namespace zib
