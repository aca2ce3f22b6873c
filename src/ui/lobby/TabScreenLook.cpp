/*
 * Builds the common frame of a tabbed screen from code: shade, page area, header with back button
 * and counters, and tab bar. Build runs first, because the Parts it returns carry the nodes and
 * the TabManager that the tab and page functions work on. PageNode then gives an empty page, and
 * AddTab takes a page's TabWindow, makes its tab through TabNode and ties both to the screen.
 * PageTitle needs no Parts, just the page's node.
 */
#include "ui/lobby/TabScreenLook.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/ButtonSound.hpp"
#include "ui/frame/TabButton.hpp"
#include "ui/frame/TabManager.hpp"
#include "ui/frame/TabWindow.hpp"
#include "ui/lobby/Asset.hpp"
#include "ui/lobby/LobbyLook.hpp"

namespace zib::TabScreenLook {

using engine::UiRect;

Parts Build(GameObject* root, TabManager* screen)
{
    Parts parts;
    parts.root = root;
    parts.screen = screen;
    // The town stays behind, dimmed, so the screen's own panels read; the shade also takes every touch.
    root->AddComponent<Image>()->SetColor(engine::Color::FromBytes(24, 32, 56, 150));
    // The insets leave room for the tab bar and the header plus the safe margin, so no page runs
    // under them. The two bands below are sized by the same constants and have to change together
    // with this.
    parts.pages = UINode::Node(root, "Pages", UiRect::Stretched(0, LobbyLook::kTabBarHeight + UIStyle::kSafeMargin, 0,
                                                               LobbyLook::kHeaderHeight + UIStyle::kSafeMargin));
    parts.header = UINode::Node(root, "Header", UiRect::TopBand(UIStyle::kSafeMargin, LobbyLook::kHeaderHeight, 0));
    Button* back = UINode::PushButton(parts.header, "Back", UiRect::Pinned({0.0f, 0.5f}, {UIStyle::kSafeMargin, 0}, {104, 112}),
                                      UIButtonKind::Plain, "", screen, &TabManager::OnClick_Close);
    Image* picture = back->GetComponent<Image>();
    picture->SetSprite(engine::Sprite::Load(LobbyLook::kBack));
    // White is for a picture that loaded; without one the button gets a plain colour, so the way
    // back stays visible.
    picture->SetColor(picture->sprite() ? engine::Color::white() : UIPalette::UI_SECOND);
    // The keys and coins, for the prices on the pages.
    GameObject* asset = UINode::Node(parts.header, "Asset", UiRect::Pinned({1.0f, 0.5f}, {-UIStyle::kSafeMargin, 0}, {196, 116}));
    // The component has to exist before the two Counter calls, which are given the addresses of
    // its text fields.
    auto* counters = asset->AddComponent<Asset>();
    counters->i_bPlusButton = false;
    LobbyLook::Counter(asset, "Key", UiRect::Pinned({1.0f, 1.0f}, {0, 0}, {180, 54}), "PEANUT", &counters->i_txtKey);
    LobbyLook::Counter(asset, "Coin", UiRect::Pinned({1.0f, 0.0f}, {0, 0}, {180, 54}), "COIN", &counters->i_txtCoin);
    parts.tabBar = UINode::Node(root, "TabBar", UiRect::BottomBand(UIStyle::kSafeMargin, LobbyLook::kTabBarHeight,
                                                                   UIStyle::kSafeMargin));
    return parts;
}

GameObject* PageNode(Parts& parts, std::string_view name) { return UINode::Node(parts.pages, name, UiRect::Stretched()); }

// Makes just the look of a tab, tied to no page and with no click handler. Slot counts from 0, and
// slots must be above zero because the width is divided by it.
GameObject* TabNode(Parts& parts, std::string_view name, int slot, int slots, std::string_view icon,
                    std::string_view captionPhrase)
{
    const float share = 1.0f / static_cast<float>(slots);
    // Anchors are shares of the bar, so the tabs fit any width: slot 1 of 4 spans 0.25 to 0.5. The
    // -8 makes each tab a little narrower than its share, which leaves a gap between neighbours.
    UiRect rect{{share * static_cast<float>(slot), 0.0f}, {share * static_cast<float>(slot + 1), 1.0f}, {0.5f, 0.5f},
                {0, 0}, {-8, 0}};
    GameObject* tab = LobbyLook::Frame(parts.tabBar, name, rect, LobbyLook::kTabOff, UIPalette::UI_PANEL_INNER)->gameObject();
    tab->AddComponent<ButtonSound>();
    auto* button = tab->AddComponent<Button>();
    // The open page's tab is not pressable, and it is lit rather than greyed.
    engine::ColorBlock colors = button->colors();
    colors.disabledColor = engine::Color::white();
    button->SetColors(colors);
    auto* tabButton = tab->AddComponent<TabButton>();
    GameObject* lit = LobbyLook::Frame(tab, "On", UiRect::Stretched(), LobbyLook::kTabOn, UIPalette::UI_MAIN)->gameObject();
    // The lit frame covers the whole tab, so it must not catch the touches meant for the tab
    // beneath it.
    lit->GetComponent<Image>()->SetRaycastTarget(false);
    lit->SetActive(false);
    tabButton->i_objSelected = lit;
    UINode::Picture(tab, "Icon", UiRect::Pinned({0.5f, 1.0f}, {0, -6}, {72, 72}),
                    std::string(LobbyLook::kLobbyIcon) + std::string(icon), engine::Color::clear())
        ->SetRaycastTarget(false);
    UIText caption = UIText::Body();
    caption.size = UIStyle::kTextSmall;
    caption.bold = true;
    // With wrapping off the caption stays on one line, and a long word is shrunk, down to
    // kCaptionFloor, rather than broken.
    caption.wrap = false;
    // The longest languages' words ("キャラクター", "Personnages") are drawn a little smaller than over the tab.
    UINode::PhraseLabel(tab, "Caption", UiRect::BottomBand(6, 36, 4), captionPhrase, caption)->SetShrinkToFit(LobbyLook::kCaptionFloor);
    return tab;
}

GameObject* AddTab(Parts& parts, TabWindow* page, int slot, int slots, std::string_view icon,
                   std::string_view captionPhrase)
{
    GameObject* tab = TabNode(parts, page->gameObject()->name(), slot, slots, icon, captionPhrase);
    page->i_objTabButton = tab->GetComponent<TabButton>();
    TabManager* screen = parts.screen;
    // Taken before the push, the size is the position the page is about to get: 0 for the first, 2
    // for the third. The click handler keeps this number, so reordering or removing windows later
    // would make tabs open other pages. It follows the order of the AddTab calls, while slot alone
    // sets the place in the bar.
    const int32_t index = static_cast<int32_t>(screen->i_listTabWindow.size());
    screen->i_listTabWindow.push_back(page);
    tab->GetComponent<Button>()->onClick().Bind(screen, [index](TabManager& s) { s.OpenTab(index); });
    return tab;
}

Text* PageTitle(GameObject* page, Ref<engine::Text>* title, std::string_view phrase)
{
    // The ribbon is a child of the page but is raised by the header's height, so it stands in the
    // header's row, right of the back button, and still hides with its page.
    GameObject* ribbon = LobbyLook::Frame(page, "Ribbon", UiRect::Pinned({0.0f, 1.0f}, {136, LobbyLook::kHeaderHeight + 4}, {340, 112}),
                                          LobbyLook::kRibbon, UIPalette::UI_WARN)
                             ->gameObject();
    UIText look = UIText::Button();
    look.wrap = false;
    Text* label = UINode::Label(ribbon, "Title", UiRect::Stretched(40, 16, 40, 8), "", look, title);
    // An empty phrase leaves the label blank, for a caller that sets the title itself through the
    // returned text.
    if (!phrase.empty())
        UINode::ShowPhrase(label, phrase);
    return label;
}

} // namespace zib::TabScreenLook
