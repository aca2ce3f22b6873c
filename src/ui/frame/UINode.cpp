/*
 * Builds screens out of nodes, images, labels and buttons, and restyles them afterwards. The
 * builders go through Node, which has the engine create the object under its parent, then add
 * their widget and store it through the optional bind pointer. Frames and pictures get their
 * sprite or plain colour from Dress, and a button kind is first turned into that pair by LookOf.
 * PushButton puts a caption under a fixed child name, and ButtonLabel later finds the caption by
 * that same name.
 */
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

// PushButton creates the caption under this name and ButtonLabel searches for it, so both must
// keep using the one constant.
constexpr const char* kLabelChild = "Label";

// Stores the widget in the caller's field when one is given and hands the same pointer back, so a
// builder can bind and return in one statement. A null bind means the caller keeps no reference.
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
};

// Pairs each kind's sprite with the colour Dress uses when that sprite does not load. The two
// round kinds share their colours with Second and Main.
ButtonLook LookOf(UIButtonKind kind)
{
    switch (kind) {
    case UIButtonKind::Main:
        return {UIStyle::kButtonMain, UIPalette::UI_MAIN};
    case UIButtonKind::Second:
        return {UIStyle::kButtonSecond, UIPalette::UI_SECOND};
    case UIButtonKind::Warn:
        return {UIStyle::kButtonWarn, UIPalette::UI_WARN};
    case UIButtonKind::Disabled:
        return {UIStyle::kButtonDisabled, UIPalette::UI_DISABLED};
    case UIButtonKind::Reward:
        return {UIStyle::kButtonReward, UIPalette::GREEN};
    case UIButtonKind::Round:
        return {UIStyle::kButtonRound, UIPalette::UI_SECOND};
    case UIButtonKind::RoundMain:
        return {UIStyle::kButtonRoundMain, UIPalette::UI_MAIN};
    case UIButtonKind::Plain:
        // Plain leaves the switch for the return below: an empty sprite name, which Dress never
        // tries to load, and a clear colour, so the frame is invisible.
        break;
    }
    return {{}, engine::Color::clear()};
}

// Shows `sprite` on the image in white (sliced when the sprite comes with 9-slice borders), or the fallback
// colour when it does not load.
void Dress(Image* image, std::string_view sprite, engine::Color fallback)
{
    engine::Sprite picture = sprite.empty() ? engine::Sprite() : engine::Sprite::Load(sprite);
    const engine::Sprite::Border& b = picture.border();
    // One border above zero is enough to slice. With borders of 0, 0, 0 and 12 the image is
    // sliced; with four zeros, or no picture at all, it is Simple.
    const bool sliced = picture && (b.left > 0.0f || b.bottom > 0.0f || b.right > 0.0f || b.top > 0.0f);
    image->SetType(sliced ? Image::Type::Sliced : Image::Type::Simple);
    image->SetColor(picture ? engine::Color::white() : fallback);
    // The move comes last because the border and the colour choice above still read the picture.
    // Type, colour and sprite are all set on each call, so dressing an image again leaves nothing
    // of its earlier look.
    image->SetSprite(std::move(picture));
}

void ApplyLook(Text* text, const UIText& look)
{
    text->SetFontSize(look.size);
    text->SetColor(look.color);
    text->SetAlignment(look.align);
    text->SetHorizontalOverflow(look.wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow);
    text->SetBold(look.bold);
    // The outline is thicker from kTextNumber (44) up: a HUD number of size 44 gets 3, a button
    // caption of size 40 gets 2.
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
    Dress(image, sprite, fallback);
    return Bound(image, bind);
}

Image* Icon(GameObject* parent, std::string_view name, const UiRect& rect, Ref<Image>* bind)
{
    auto* image = Node(parent, name, rect)->AddComponent<Image>();
    image->SetColor(engine::Color::white());
    // An icon takes no touches itself, so one laid over a button does not catch the tap meant for
    // the button.
    image->SetRaycastTarget(false);
    return Bound(image, bind);
}

GameObject* Panel(GameObject* parent, std::string_view name, const UiRect& rect, Ref<GameObject>* bind)
{
    // The bind goes to Node here because the caller wants the panel's object, not the Image added
    // to it.
    GameObject* node = Node(parent, name, rect, bind);
    Dress(node->AddComponent<Image>(), UIStyle::kPanel, UIPalette::UI_PANEL);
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
    // Captions lie over their buttons, so the text must not be a touch target or it would take the
    // press.
    label->SetRaycastTarget(false);
    ApplyLook(label, look);
    return Bound(label, bind);
}

Text* PhraseLabel(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view phraseId,
                  const UIText& look, Ref<Text>* bind)
{
    // Starts with empty text; ShowPhrase then attaches the component that supplies the wording.
    Text* label = Label(parent, name, rect, "", look, bind);
    ShowPhrase(label, phraseId);
    return label;
}

void ShowPhrase(Text* label, std::string_view phraseId)
{
    if (!label)
        return;
    // Reuses the component already on the label, so showing another phrase changes its id instead
    // of adding a second component to the same text.
    auto* phrase = label->gameObject()->GetComponent<LocalizedTextComponent>();
    if (!phrase)
        phrase = label->gameObject()->AddComponent<LocalizedTextComponent>();
    // Category and id are both set before OnPropertyChanged below, so the refresh sees the new
    // pair.
    phrase->CategoryId = "UI";
    phrase->PhraseId = std::string(phraseId);
    // Already started: show the new phrase now.
    if (phrase->isActiveAndEnabled())
        phrase->OnPropertyChanged();
}

namespace {

// The shared body of PushButton and PictureButton: one node carrying the image, the optional click
// sound and the button. The caller picks the sprite and says whether a click is heard.
Button* MakeButton(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view sprite,
                   engine::Color fallback, bool withSound, Ref<Button>* bind)
{
    GameObject* node = Node(parent, name, rect);
    Dress(node->AddComponent<Image>(), sprite, fallback);
    // The sound first: a click that closes the screen skips the handlers after the one that closed it.
    if (withSound)
        node->AddComponent<ButtonSound>();
    auto* button = node->AddComponent<Button>();
    return Bound(button, bind);
}

} // namespace

Button* PushButton(GameObject* parent, std::string_view name, const UiRect& rect, UIButtonKind kind,
                   std::string_view label, Ref<Button>* bind)
{
    const ButtonLook look = LookOf(kind);
    // Only a Plain button is silent. The sound is decided here once; SetButtonKind does not add or
    // remove it later.
    Button* button = MakeButton(parent, name, rect, look.sprite, look.fallback, kind != UIButtonKind::Plain, bind);
    // Always there, so code can fill a caption the scene leaves empty.
    Label(button->gameObject(), kLabelChild, UiRect::Stretched(16, 8, 16, 8), label, UIText::Button());
    return button;
}

Button* PictureButton(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view sprite,
                      engine::Color fallback, Ref<Button>* bind)
{
    return MakeButton(parent, name, rect, sprite, fallback, true, bind);
}

// Looks through the direct children only and returns the Text of the first one with the caption's
// name. The result is null for a null button or one without such a child, as PictureButton makes
// them, so callers must check it.
Text* ButtonLabel(const Button* button)
{
    if (!button)
        return nullptr;
    for (const auto& child : button->gameObject()->children())
        if (child->name() == kLabelChild)
            return child->GetComponent<Text>();
    return nullptr;
}

// Changes the image alone: caption, click handler, sound and whether the button can be pressed
// stay as they were. Greying a button with Disabled therefore does not stop its clicks.
void SetButtonKind(Button* button, UIButtonKind kind)
{
    if (!button)
        return;
    const ButtonLook look = LookOf(kind);
    if (auto* image = button->GetComponent<Image>())
        Dress(image, look.sprite, look.fallback);
}

} // namespace zib::UINode
