#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/UiNode.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIStyle.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}

namespace zib {

// How a label looks. Start from one of the named looks and change what differs.
struct UIText {
    int size = UIStyle::kTextBody;
    engine::Color color = UIPalette::UI_TEXT;
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
    // Numbers and titles are bold.
    bool bold = false;
    // A dark outline, for text over the 3D scene (the HUD).
    bool outline = false;
    // Wraps at the node's width; off, one line runs past it.
    bool wrap = true;

    static UIText Body() { return {}; }
    static UIText Title() { return {UIStyle::kTextTitle, UIPalette::UI_TEXT, engine::TextAnchor::MiddleCenter, true}; }
    static UIText Button() { return {UIStyle::kTextButton, UIPalette::UI_TEXT_LIGHT, engine::TextAnchor::MiddleCenter, true, true}; }
    static UIText Number() { return {UIStyle::kTextNumber, UIPalette::UI_TEXT, engine::TextAnchor::MiddleCenter, true}; }
    // HUD numbers: white, bold and outlined so they read over any part of the town.
    static UIText Hud() { return {UIStyle::kTextNumber, UIPalette::UI_TEXT_LIGHT, engine::TextAnchor::MiddleRight, true, true, false}; }
};

// The button kinds of the game: the main action in gold, a second kind in blue, a warning in red, a disabled
// one in grey, a free or reward action (watch an ad) in green, round icon buttons in blue (Round) and gold
// (RoundMain), and Plain for a frameless hit area (a tap outside a panel).
enum class UIButtonKind { Main, Second, Warn, Disabled, Reward, Round, RoundMain, Plain };

// The one helper the scene builders make screens with: each call creates a named node with its rectangle and
// its widget (sprite, colour, text), and when given the screen's scene-value field it binds that too, so a
// screen's builder reads as the list of its parts:
//
//   auto* pause = root->AddComponent<Pause>();
//   UINode::Backdrop(root);
//   GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 40}, {600, 640}));
//   UINode::Label(panel, "Title", UiRect::TopBand(40, 80), "", UIText::Title(), &pause->i_txtTitle);
//   UINode::PushButton(panel, "Resume", UiRect::BottomBand(48, 104, 64), UIButtonKind::Main, "", pause,
//                      &Pause::OnClick_Resume);
namespace UINode {

// A plain node (a group, a holder, a screen's root).
GameObject* Node(GameObject* parent, std::string_view name, const UiRect& rect, Ref<GameObject>* bind = nullptr);

// A picture. When the sprite loads the image shows it in white (sliced when the sprite has a border);
// otherwise it is drawn in `fallback`, so the screen reads the same without its art.
Image* Picture(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view sprite,
               engine::Color fallback = engine::Color::white(), Ref<Image>* bind = nullptr);
// An item, currency or product icon; none shows nothing (a clear image).
Image* Icon(GameObject* parent, std::string_view name, const UiRect& rect, Ref<Image>* bind = nullptr);

// A cream panel with the dark outline and the game's one corner radius; returns its node.
GameObject* Panel(GameObject* parent, std::string_view name, const UiRect& rect, Ref<GameObject>* bind = nullptr);
// The dimmed full-screen backdrop of a popup or overlay. It takes every touch the popup does not, so nothing
// under a popup can be pressed while it is up. Put it first under the popup's root.
Image* Backdrop(GameObject* parent, engine::Color color = UIPalette::UI_BACKDROP);

// A label; `text` is shown as it is (screens fill phrases in their code).
Text* Label(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view text, const UIText& look,
            Ref<Text>* bind = nullptr);
// A label that shows a phrase of the category "UI" in the current language (a caption no code changes).
Text* PhraseLabel(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view phraseId,
                  const UIText& look, Ref<Text>* bind = nullptr);

// Makes a label show a phrase of the category "UI" (a button's caption).
void ShowPhrase(Text* label, std::string_view phraseId);

// A button of the given kind with a centred label; its "Label" child holds the text (empty for an icon
// button, or for code to fill). The handler is bound as scene data, as a scene binds it.
Button* PushButton(GameObject* parent, std::string_view name, const UiRect& rect, UIButtonKind kind,
                   std::string_view label, Ref<Button>* bind = nullptr);
template <class T>
Button* PushButton(GameObject* parent, std::string_view name, const UiRect& rect, UIButtonKind kind,
                   std::string_view label, T* target, void (T::*handler)(), Ref<Button>* bind = nullptr)
{
    Button* button = PushButton(parent, name, rect, kind, label, bind);
    button->onClick().Bind(target, handler);
    return button;
}
// A button that is its picture (a round close, back or pause button drawn whole), with its click sound.
Button* PictureButton(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view sprite,
                      engine::Color fallback, Ref<Button>* bind = nullptr);
template <class T>
Button* PictureButton(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view sprite,
                      engine::Color fallback, T* target, void (T::*handler)(), Ref<Button>* bind = nullptr)
{
    Button* button = PictureButton(parent, name, rect, sprite, fallback, bind);
    button->onClick().Bind(target, handler);
    return button;
}
// The label of a button made by PushButton (none without one).
Text* ButtonLabel(const Button* button);
// Sets the frame of a button made by PushButton to another kind (a price button greying out).
void SetButtonKind(Button* button, UIButtonKind kind);

} // namespace UINode

} // namespace zib
