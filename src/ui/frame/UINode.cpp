#include "ui/frame/UINode.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizedTextComponent.hpp"
#include "ui/frame/ButtonSound.hpp"

namespace zib::UINode {

namespace {

constexpr const char* kLabelChild = "Label";

template <class T>
T* Bound(T* widget, Ref<T>* bind)
{
    if (bind)
        *bind = widget;
    return widget;
}

struct ButtonLook {
    std::string_view sprite;
    engine::Color fallback;
    float border;
};

ButtonLook LookOf(UIButtonKind kind)
{
    switch (kind) {
    case UIButtonKind::Main:
        return {UIStyle::kButtonMain, UIPalette::UI_MAIN, UIStyle::kButtonBorder};
    case UIButtonKind::Second:
        return {UIStyle::kButtonSecond, UIPalette::UI_SECOND, UIStyle::kButtonBorder};
    case UIButtonKind::Warn:
        return {UIStyle::kButtonWarn, UIPalette::UI_WARN, UIStyle::kButtonBorder};
    case UIButtonKind::Disabled:
        return {UIStyle::kButtonDisabled, UIPalette::UI_DISABLED, UIStyle::kButtonBorder};
    case UIButtonKind::Round:
        return {UIStyle::kButtonRound, UIPalette::UI_SECOND, 0.0f};
    case UIButtonKind::RoundMain:
        return {UIStyle::kButtonRoundMain, UIPalette::UI_MAIN, 0.0f};
    case UIButtonKind::Plain:
        break;
    }
    return {{}, engine::Color::clear(), 0.0f};
}

// Shows `sprite` on the image in white, or the fallback colour when it does not load.
void Dress(Image* image, std::string_view sprite, engine::Color fallback, float border)
{
    engine::Sprite picture = sprite.empty() ? engine::Sprite() : engine::Sprite::Load(sprite);
    if (picture && border > 0.0f) {
        picture = picture.WithBorder({border, border, border, border});
        image->SetType(Image::Type::Sliced);
    } else {
        image->SetType(Image::Type::Simple);
    }
    image->SetColor(picture ? engine::Color::white() : fallback);
    image->SetSprite(std::move(picture));
}

void ApplyLook(Text* text, const UIText& look)
{
    text->SetFontSize(look.size);
    text->SetColor(look.color);
    text->SetAlignment(look.align);
    text->SetHorizontalOverflow(look.wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow);
    text->SetBold(look.bold);
    if (look.outline)
        text->SetOutline(UIPalette::UI_OUTLINE, look.size >= UIStyle::kTextNumber ? 3.0f : 2.0f);
}

} // namespace

GameObject* Node(GameObject* parent, std::string_view name, const UiRect& rect, Ref<GameObject>* bind)
{
    return Bound(engine::CreateUiNode(name, parent, rect), bind);
}

Image* Picture(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view sprite,
               engine::Color fallback, Ref<Image>* bind)
{
    auto* image = Node(parent, name, rect)->AddComponent<Image>();
    Dress(image, sprite, fallback, 0.0f);
    return Bound(image, bind);
}

Image* Icon(GameObject* parent, std::string_view name, const UiRect& rect, Ref<Image>* bind)
{
    auto* image = Node(parent, name, rect)->AddComponent<Image>();
    image->SetColor(engine::Color::white());
    image->SetRaycastTarget(false);
    return Bound(image, bind);
}

GameObject* Panel(GameObject* parent, std::string_view name, const UiRect& rect, Ref<GameObject>* bind)
{
    GameObject* node = Node(parent, name, rect, bind);
    Dress(node->AddComponent<Image>(), UIStyle::kPanel, UIPalette::UI_PANEL, UIStyle::kPanelBorder);
    return node;
}

Image* Backdrop(GameObject* parent, engine::Color color)
{
    auto* image = Node(parent, "Backdrop", UiRect::Stretched())->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* Label(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view text, const UIText& look,
            Ref<Text>* bind)
{
    auto* label = Node(parent, name, rect)->AddComponent<Text>();
    label->SetText(text);
    label->SetRaycastTarget(false);
    ApplyLook(label, look);
    return Bound(label, bind);
}

Text* PhraseLabel(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view phraseId,
                  const UIText& look, Ref<Text>* bind)
{
    Text* label = Label(parent, name, rect, "", look, bind);
    ShowPhrase(label, phraseId);
    return label;
}

void ShowPhrase(Text* label, std::string_view phraseId)
{
    if (!label)
        return;
    auto* phrase = label->gameObject()->GetComponent<LocalizedTextComponent>();
    if (!phrase)
        phrase = label->gameObject()->AddComponent<LocalizedTextComponent>();
    phrase->CategoryId = "UI";
    phrase->PhraseId = std::string(phraseId);
    // Already started: show the new phrase now.
    if (phrase->isActiveAndEnabled())
        phrase->OnPropertyChanged();
}

Button* PushButton(GameObject* parent, std::string_view name, const UiRect& rect, UIButtonKind kind,
                   std::string_view label, Ref<Button>* bind)
{
    GameObject* node = Node(parent, name, rect);
    const ButtonLook look = LookOf(kind);
    Dress(node->AddComponent<Image>(), look.sprite, look.fallback, look.border);
    auto* button = node->AddComponent<Button>();
    if (kind != UIButtonKind::Plain)
        node->AddComponent<ButtonSound>();
    // Always there, so code can fill a caption the scene leaves empty.
    Label(node, kLabelChild, UiRect::Stretched(16, 8, 16, 8), label, UIText::Button());
    return Bound(button, bind);
}

Text* ButtonLabel(const Button* button)
{
    if (!button)
        return nullptr;
    for (const auto& child : button->gameObject()->children())
        if (child->name() == kLabelChild)
            return child->GetComponent<Text>();
    return nullptr;
}

void SetButtonKind(Button* button, UIButtonKind kind)
{
    if (!button)
        return;
    const ButtonLook look = LookOf(kind);
    if (auto* image = button->GetComponent<Image>())
        Dress(image, look.sprite, look.fallback, look.border);
}

} // namespace zib::UINode
