/*
 * Turns short descriptions of where a node sits into UI nodes that are ready to use. The UiRect
 * builders start from the struct's defaults (centred anchors and pivot) and overwrite what
 * differs. ApplyUiRect copies the result into a RectTransform, and CreateUiNode does this as soon
 * as the node exists. The text button is put together from these same helpers.
 */
#include "engine/ui/UiNode.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

UiRect UiRect::Centered(Vector2 position, Vector2 size)
{
    UiRect r;
    r.position = position;
    r.size = size;
    return r;
}

UiRect UiRect::Pinned(Vector2 point, Vector2 position, Vector2 size)
{
    UiRect r;
    r.anchorMin = r.anchorMax = r.pivot = point;
    r.position = position;
    r.size = size;
    return r;
}

UiRect UiRect::Stretched(float left, float bottom, float right, float top)
{
    UiRect r;
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    // With stretched anchors and a centred pivot, the position is the centre's shift and the size what the
    // margins take away.
    r.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    // Margins of 10 left and 30 right in a parent 200 wide give a size of -40 and a shift of -10:
    // the node is 160 wide and runs from 10 to 170.
    r.size = {-(left + right), -(bottom + top)};
    return r;
}

UiRect UiRect::TopBand(float top, float height, float margin)
{
    UiRect r;
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    // The y axis points up, so a distance below the parent's top is negative.
    r.position = {0.0f, -top};
    r.size = {-2.0f * margin, height};
    return r;
}

UiRect UiRect::BottomBand(float bottom, float height, float margin)
{
    UiRect r;
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    r.position = {0.0f, bottom};
    r.size = {-2.0f * margin, height};
    return r;
}

void ApplyUiRect(RectTransform& node, const UiRect& rect)
{
    node.SetAnchors(rect.anchorMin, rect.anchorMax);
    node.SetPivot(rect.pivot);
    node.SetSizeDelta(rect.size);
    node.SetAnchoredPosition(rect.position);
}

GameObject* CreateUiNode(std::string_view name, GameObject* parent, const UiRect& rect)
{
    GameObject* go = GameObject::Create<RectTransform>(std::string(name), parent ? parent->transform() : nullptr);
    // Of is dereferenced unchecked, which relies on the node having been created with a
    // RectTransform.
    ApplyUiRect(*RectTransform::Of(go->transform()), rect);
    return go;
}

Image* AddUiImage(GameObject* node, Color color, Sprite sprite)
{
    auto* image = node->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

Text* AddUiText(GameObject* node, std::string_view text, int fontSize, Color color, TextAnchor alignment)
{
    auto* label = node->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

GameObject* CreateUiTextButton(std::string_view name, GameObject* parent, const UiRect& rect, std::string_view text,
                               int fontSize)
{
    GameObject* go = CreateUiNode(name, parent, rect);
    AddUiImage(go, Color::white());
    go->AddComponent<Button>();
    // The label gets a child node because a node draws only one graphic, and this one already has
    // the image.
    AddUiText(CreateUiNode("Label", go, UiRect::Stretched()), text, fontSize, Color::black());
    return go;
}

} // namespace engine
