/*
 * Maps each picture slot to its image control and changes the control's sprite, opacity or
 * visibility. The setters all go through GetImage and stop when it gives null, so a view may fill
 * only the slots it needs.
 */
#include "app/moregame/UIMoreGameIcon_UGUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zib {

engine::Image* UIMoreGameIcon_UGUI::GetImage(ImageType type) const
{
    switch (type) {
    case ImageType::BG: return m_BgImg.get();
    case ImageType::Close: return m_CloseImg.get();
    case ImageType::More: return m_MoreImg.get();
    case ImageType::Start: return m_StartImg.get();
    case ImageType::Icon: return m_IconImg.get();
    case ImageType::GotIt: return m_GotImg.get();
    case ImageType::Shadow: return m_ShadowImg.get();
    }
    return nullptr;
}

// Sets visibility along with the sprite, so a slot hidden by an earlier empty picture comes back
// with the next valid one, and a SetActiveImage call made before this one is overridden.
void UIMoreGameIcon_UGUI::SetImage(ImageType type, const engine::Sprite& texture)
{
    engine::Image* image = GetImage(type);
    if (!image)
        return;
    // A picture that did not load (the deny list skipped them) leaves the slot empty rather than white.
    image->SetSprite(texture);
    image->gameObject()->SetActive(static_cast<bool>(texture));
}

void UIMoreGameIcon_UGUI::SetAlpha(ImageType type, float value)
{
    engine::Image* image = GetImage(type);
    if (!image)
        return;
    // Reads the current colour and replaces only its alpha, so a tint set in the scene survives.
    engine::Color c = image->color();
    c.a = value;
    image->SetColor(c);
}

void UIMoreGameIcon_UGUI::SetActiveImage(ImageType type, bool isActive)
{
    if (engine::Image* image = GetImage(type))
        image->gameObject()->SetActive(isActive);
}

} // namespace zib
