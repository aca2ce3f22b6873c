/*
 * Dresses a portrait toggle and keeps its resting colour in step with its state. SetPortrait sets
 * the state silently and ends in SetStateItem, while Select goes through the notifying setter.
 */
#include "ui/lobby/character/PortraitToggle.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Toggle.hpp"

namespace zib {

void PortraitToggle::SetPortrait(std::string_view sprite, bool on)
{
    if (i_imgPortrait) {
        i_imgPortrait->SetSprite(engine::Sprite::Load(sprite));
        i_imgPortrait->SetColor(engine::Color::white());
    }
    if (i_objToggle) {
        engine::ColorBlock colors = i_objToggle->colors();
        colors.normalColor = COLOR_NORMAL;
        colors.highlightedColor = COLOR_SELECT;
        colors.pressedColor = COLOR_SELECT;
        i_objToggle->SetColors(colors);
        i_objToggle->SetIsOnWithoutNotify(on);
    }
    SetStateItem();
}

void PortraitToggle::SetStateItem()
{
    if (!i_objToggle)
        return;
    // The colours are copied, changed and set back whole; a toggle that has just gone off returns
    // to the dim colour here.
    engine::ColorBlock colors = i_objToggle->colors();
    colors.normalColor = i_objToggle->isOn() ? COLOR_SELECT : COLOR_NORMAL;
    i_objToggle->SetColors(colors);
}

void PortraitToggle::Select(bool on)
{
    if (i_objToggle)
        i_objToggle->SetIsOn(on);
}

} // namespace zib
