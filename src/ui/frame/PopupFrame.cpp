/*
 * Assembles the common frame of a popup under a given root: backdrop, panel, title ribbon and
 * close button. Build returns the pieces in Parts, and the caller writes the title and fills the
 * panel. The template overload in the header calls this Build and then binds the close button's
 * click.
 */
#include "ui/frame/PopupFrame.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/ButtonSound.hpp"
#include "ui/frame/TextFitter.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/frame/UIScreen.hpp"

namespace zib::PopupFrame {

engine::Image* SlicedPicture(GameObject* parent, std::string_view name, const engine::UiRect& rect, std::string_view sprite,
                             engine::Color fallback)
{
    Image* image = UINode::Picture(parent, name, rect, sprite, fallback);
    const engine::Sprite::Border& b = image->sprite().border();
    if (image->sprite() && (b.left > 0.0f || b.bottom > 0.0f || b.right > 0.0f || b.top > 0.0f))
        image->SetType(Image::Type::Sliced);
    // Touches pass through these pictures to whatever lies under them.
    image->SetRaycastTarget(false);
    return image;
}

Parts Build(GameObject* root, engine::Vector2 panelSize, UIScreen* screen, float panelY)
{
    using engine::UiRect;
    Parts parts;
    parts.root = root;
    Image* backdrop = UINode::Backdrop(root);
    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, panelY}, panelSize));
    parts.panel = panel;
    // Without a screen the frame is still built, but no pop-in or backdrop is bound.
    if (screen) {
        screen->i_imgBackdrop = backdrop;
        screen->i_rtfmPopIn = engine::RectTransform::Of(panel->transform());
    }

    // For a panel 600 wide the ribbon is 492 wide. Of its height of 128, 56 rise above the panel
    // and 72 hang below the top edge, which leaves 24 before kContentTop.
    UiRect ribbonRect = UiRect::Pinned({0.5f, 1}, {0, kRibbonRise}, {panelSize.x * 0.82f, kRibbonHeight});
    Image* ribbon = SlicedPicture(panel, "Ribbon", ribbonRect, kRibbon, UIPalette::UI_WARN);
    UIText title = UIText::Title();
    title.size = UIStyle::kTextButton + 4;
    title.color = UIPalette::UI_TEXT_LIGHT;
    title.outline = true;
    title.wrap = false;
    // On the ribbon's face, above its tails.
    parts.title = UINode::Label(ribbon->gameObject(), "Title", UiRect::Stretched(84, 40, 84, 12), "", title);
    // Long titles (German, Russian, ...) step down to fit the ribbon's face.
    auto* fit = parts.title->gameObject()->AddComponent<TextFitter>();
    // The upper limit is the size set above, so a title that fits keeps it.
    fit->i_nMaxSize = title.size;

    // Not made with SlicedPicture, which turns raycasts off: this picture has to take the press.
    Image* closeImage = UINode::Picture(panel, "Close", UiRect::Pinned({1, 1}, {28, 36}, {96, 104}), kCloseButton,
                                        UIPalette::UI_WARN);
    closeImage->gameObject()->AddComponent<ButtonSound>();
    parts.close = closeImage->gameObject()->AddComponent<engine::Button>();
    return parts;
}

} // namespace zib::PopupFrame
