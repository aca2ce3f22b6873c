/*
 * Builds the node tree of the guide popup in code and hands the parts that change later to the
 * GuidePopup component. The component is added to the root first, because the buttons bind to it
 * and the labels write themselves into its fields. Below a fixed ribbon, close button and pager
 * lies a masked scroll view with three pages stacked at the same place, one each for controls,
 * items and upgrades. The texts are created empty.
 */
#include "ui/lobby/guide/GuideScreens.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/lobby/GuidePopup.hpp"
#include "ui/lobby/LobbyLook.hpp"

namespace zib {

namespace {

using engine::UiRect;

constexpr float kPanelWidth = 660.0f;
constexpr float kPanelHeight = 1120.0f;
constexpr float kRowHeight = 300.0f;

// One picture with its text beside it, stacked from the top of a page.
Text* GuideRow(GameObject* page, int index, std::string_view picture, bool pictureIsItem, float height = kRowHeight)
{
    // Rows are placed by index alone: row 2 of height 288 starts 576 below the page's top. Nothing
    // here checks that the page is tall enough.
    GameObject* row = UINode::Node(page, "Row" + std::to_string(index), UiRect::TopBand(height * static_cast<float>(index), height, 0));
    const UiRect pictureRect = UiRect::Pinned({0.0f, 0.5f}, {8, 0}, {pictureIsItem ? 140.0f : 200.0f, pictureIsItem ? 140.0f : 200.0f});
    if (pictureIsItem)
        LobbyLook::ItemIcon(row, "Picture", pictureRect, picture);
    else
        UINode::Picture(row, "Picture", pictureRect, picture, UIPalette::SKY)->SetRaycastTarget(false);
    UIText text = UIText::Body();
    text.size = UIStyle::kTextSmall;
    text.align = engine::TextAnchor::MiddleLeft;
    // The text starts right of the picture with a small gap: 8 + 140 + 20 = 168 beside an item
    // icon, 8 + 200 + 16 = 224 beside a larger picture.
    return UINode::Label(row, "Text", UiRect::Stretched(pictureIsItem ? 168.0f : 224.0f, 8, 8, 8), "", text);
}

GameObject* Page(GameObject* area, const char* name, float height)
{
    // Pages start at the top of the same area and so overlap; they are meant to be seen one at a
    // time.
    return UINode::Node(area, name, UiRect::TopBand(0, height, 0));
}

} // namespace

GuidePopup* BuildGuidePopup(GameObject* popupLayer)
{
    GameObject* root = UINode::Node(popupLayer, "GuidePopup", UiRect::Stretched());
    auto* guide = root->AddComponent<GuidePopup>();
    guide->i_imgBackdrop = UINode::Backdrop(root);
    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, -10}, {kPanelWidth, kPanelHeight}));
    // The panel, not the root, is handed over here, so the full-screen backdrop is not part of
    // this rectangle.
    guide->i_rtfmPopIn = engine::RectTransform::Of(panel->transform());

    GameObject* ribbon = LobbyLook::Frame(panel, "Ribbon", UiRect::Pinned({0.5f, 1.0f}, {0, 44}, {480, 112}),
                                          LobbyLook::kRibbon, UIPalette::UI_WARN)
                             ->gameObject();
    UIText title = UIText::Button();
    title.wrap = false;
    // The label is made empty and its pointer stored in the guide, which is how the title can be
    // set afterwards.
    UINode::Label(ribbon, "Title", UiRect::Stretched(40, 16, 40, 8), "", title, &guide->txtTitle);
    Button* close = UINode::PushButton(panel, "Close", UiRect::Pinned({1.0f, 1.0f}, {24, 24}, {88, 96}),
                                       UIButtonKind::Plain, "", guide, &GuidePopup::OnClick_Close);
    Image* closePicture = close->GetComponent<Image>();
    closePicture->SetSprite(engine::Sprite::Load(LobbyLook::kClose));
    // White leaves the sprite's own colours as they are. If the sprite did not load, the image is
    // tinted so that the button can still be seen.
    closePicture->SetColor(closePicture->sprite() ? engine::Color::white() : UIPalette::UI_WARN);

    // The page's name between the arrows that turn the pages.
    GameObject* pager = UINode::Node(panel, "Pager", UiRect::TopBand(84, 96, 24));
    // Both arrows differ only in sprite, side and handler. The lambda captures by reference, which
    // holds because it is called only inside this function.
    auto arrow = [&](const char* name, std::string_view sprite, engine::Vector2 point, void (GuidePopup::*handler)()) {
        Button* b = UINode::PushButton(pager, name, UiRect::Pinned(point, {0, 0}, {88, 96}), UIButtonKind::Plain, "", guide, handler);
        Image* picture = b->GetComponent<Image>();
        picture->SetSprite(engine::Sprite::Load(sprite));
        picture->SetColor(picture->sprite() ? engine::Color::white() : UIPalette::UI_SECOND);
    };
    arrow("Left", LobbyLook::kArrowLeft, {0.0f, 0.5f}, &GuidePopup::OnClick_Left);
    arrow("Right", LobbyLook::kArrowRight, {1.0f, 0.5f}, &GuidePopup::OnClick_Right);
    UIText page = UIText::Title();
    page.size = 44;
    page.wrap = false;
    UINode::Label(pager, "Page", UiRect::Stretched(100, 0, 100, 0), "", page, &guide->txtPage);

    // The pages scroll inside the panel.
    GameObject* view = LobbyLook::Frame(panel, "View", UiRect::Stretched(28, 32, 28, 196), "Sprite/UI/Frame/PanelInner",
                                        UIPalette::UI_PANEL_INNER)
                           ->gameObject();
    // Clips the pages to the view; without it, rows longer than the view would be drawn over the
    // rest of the panel.
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    guide->scrollRect = scroll;
    GameObject* content = UINode::Node(view, "Content", UiRect::TopBand(0, GuidePopup::kControlAreaHeight, 12));
    // The scroll view moves the content node; the area inside it is a separate node that the guide
    // reaches through scrollArea.
    scroll->SetContent(engine::RectTransform::Of(content->transform()));
    GameObject* area = UINode::Node(content, "Area", UiRect::TopBand(0, GuidePopup::kControlAreaHeight, 0));
    guide->scrollArea = engine::RectTransform::Of(area->transform());

    GameObject* controls = Page(area, "Control", GuidePopup::kControlAreaHeight);
    // The three controls fit the panel's view whole, the longest language's texts included.
    constexpr float kControlRow = 288.0f;
    // The view is 1120 - 196 - 32 = 892 high and three rows of 288 take 864, so a taller row soon
    // needs scrolling.
    guide->control_descript[0] = GuideRow(controls, 0, "Sprite/UI/Lobby/GuideSwipeSide", false, kControlRow);
    guide->control_descript[1] = GuideRow(controls, 1, "Sprite/UI/Lobby/GuideSwipeUp", false, kControlRow);
    guide->control_descript[2] = GuideRow(controls, 2, "Sprite/UI/Lobby/GuideDoubleTap", false, kControlRow);
    GameObject* items = Page(area, "Item", GuidePopup::kOtherAreaHeight);
    // Three rows of 440 take 1320, more than the view shows at once, so this page relies on the
    // scroll view.
    guide->item_descript[0] = GuideRow(items, 0, "II_VACUUM_CLEANER", true, 440);
    guide->item_descript[1] = GuideRow(items, 1, "II_SHOES", true, 440);
    guide->item_descript[2] = GuideRow(items, 2, "II_2X_OBTAIN", true, 440);
    GameObject* upgrades = Page(area, "Upgrade", GuidePopup::kOtherAreaHeight);
    // The order here decides which upgrade_descript entry belongs to which icon; whoever fills the
    // texts has to use the same order. Five rows of 270 need 1350 of page height.
    const char* upgradeIcons[] = {"U_BOOSTER", "U_SHOES", "U_VACUUM_CLEANER", "U_CATBOX", "U_2X_OBTAIN"};
    for (int i = 0; i < 5; ++i)
        guide->upgrade_descript[static_cast<size_t>(i)] = GuideRow(upgrades, i, upgradeIcons[i], true, 270);
    // The index in this list is the page's number: controls 0, items 1, upgrades 2. Reordering it
    // changes which page an index stands for.
    guide->rtfPages = {engine::RectTransform::Of(controls->transform()), engine::RectTransform::Of(items->transform()),
                       engine::RectTransform::Of(upgrades->transform())};
    return guide;
}

} // namespace zib
