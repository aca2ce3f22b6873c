/*
 * Builds the lobby's repeated widgets out of UINode pieces. Each function creates its nodes under
 * the given parent and returns the new piece, so the caller can bind clicks or add components to
 * it. The larger shapes are made of the smaller ones: a counter is a frame with an item icon, a
 * label and, on request, a plus button. Nothing is kept here between calls.
 */
#include "ui/lobby/LobbyLook.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"

namespace zib::LobbyLook {

using engine::UiRect;

Image* Frame(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view sprite,
             engine::Color fallback)
{
    Image* image = UINode::Picture(parent, name, rect, sprite, fallback);
    const engine::Sprite::Border& b = image->sprite().border();
    // One border above zero is enough to slice; a sprite without borders keeps the type that
    // Picture gave it.
    if (image->sprite() && (b.left > 0.0f || b.bottom > 0.0f || b.right > 0.0f || b.top > 0.0f))
        image->SetType(Image::Type::Sliced);
    return image;
}

Image* ItemIcon(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view item)
{
    // The id completes the path: "COIN" loads "Sprite/ItemIcon/COIN".
    Image* icon = UINode::Picture(parent, name, rect, std::string(kItemIcon) + std::string(item), engine::Color::clear());
    // The icon takes no touches, so a tap on it reaches what lies beneath.
    icon->SetRaycastTarget(false);
    return icon;
}

UIText Caption(int size)
{
    UIText look = UIText::Button();
    look.size = size;
    look.wrap = false;
    return look;
}

Button* IconButton(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view icon,
                   std::string_view captionPhrase, bool gold)
{
    Button* button = UINode::PushButton(parent, name, rect, gold ? UIButtonKind::RoundMain : UIButtonKind::Round, "");
    GameObject* node = button->gameObject();
    Image* picture = UINode::Picture(node, "Icon", UiRect::Centered({0, 6}, {88, 88}),
                                     std::string(kLobbyIcon) + std::string(icon), engine::Color::clear());
    picture->SetRaycastTarget(false);
    if (!captionPhrase.empty()) {
        // Anchored to the button's bottom centre with its own pivot at the top, so the caption
        // grows downwards from there.
        UiRect below{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0, 2}, {kCaptionWidth, 40}};
        UINode::PhraseLabel(node, "Caption", below, captionPhrase, Caption())->SetShrinkToFit(kCaptionFloor);
    }
    return button;
}

GameObject* Counter(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view item,
                    Ref<engine::Text>* value, engine::Button** plus)
{
    GameObject* plate = Frame(parent, name, rect, kCounterPlate)->gameObject();
    ItemIcon(plate, "Icon", UiRect::Pinned({0.0f, 0.5f}, {-12, 0}, {76, 76}), item);
    UIText number = UIText::Number();
    number.size = 36;
    number.align = engine::TextAnchor::MiddleLeft;
    number.wrap = false;
    // The right inset widens from 12 to 60 when a plus is wanted, which keeps the number clear of
    // the button.
    UINode::Label(plate, "Value", UiRect::Stretched(70, 4, plus ? 60 : 12, 4), "0", number, value);
    if (plus)
        *plus = PlusButton(plate);
    return plate;
}

Button* PlusButton(GameObject* plate)
{
    Button* plus = UINode::PushButton(plate, "Plus", UiRect::Pinned({1.0f, 0.5f}, {12, 0}, {64, 70}), UIButtonKind::Plain, "");
    Image* picture = plus->GetComponent<Image>();
    picture->SetSprite(engine::Sprite::Load(kPlusButton));
    picture->SetColor(engine::Color::white());
    return plus;
}

} // namespace zib::LobbyLook
