/*
 * Declares the country popup, which callers can open through IPopupFront; opening leads to OnOpen,
 * which hands the work to the list.
 */
#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// A declaration is enough here, as Country.cpp includes the full type.
class CountryList;

// The country list popup.
class Country final : public UIScreen, public IPopupFront {
public:
    // Scene values.
    engine::Ref<CountryList> i_objCountryList;
    engine::Ref<engine::Image> i_imgMyCountryFlag;
    engine::Ref<engine::Text> i_txtMyCountryName;

    Country() = default;
    Country(const Country&) = delete;

    void Open() override { UIScreen::Open(); }
    void OnClick_Close() { Close(); }

protected:
    void OnOpen() override;
};

} // namespace zib
