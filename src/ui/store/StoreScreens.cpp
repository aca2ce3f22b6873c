/*
 * Builds the store's widget trees in code: a tabbed page on the lobby canvas and six popups on the
 * popup layer. Small helpers place a row's frame, texts and buy button; the row builders combine
 * them into hidden templates and hand each part to the row's component. Screens with a list then
 * give the template to a list component and the scroll content to the screen as its item holder.
 * Each screen's root ends up in a field of ctx.popups, so that object and both parent nodes must
 * exist before BuildStoreScreens runs.
 */
#include "ui/store/StoreScreens.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/PopupFrame.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScrollList.hpp"
#include "ui/frame/UINode.hpp"
#include "data/store/ProductDataManager.hpp"
#include "ui/frame/ItemCounter.hpp"
#include "ui/frame/TabButton.hpp"
#include "ui/store/AssetStore.hpp"
#include "ui/store/DoubleCoinPopup.hpp"
#include "ui/store/EarnCoinItem.hpp"
#include "ui/store/EarnCoinList.hpp"
#include "ui/store/EventProductItem.hpp"
#include "ui/store/EventProductList.hpp"
#include "ui/store/EventProductPackageItem.hpp"
#include "ui/store/NotEnoughAsset.hpp"
#include "ui/store/RegularProductList.hpp"
#include "ui/store/RunningProductList.hpp"
#include "ui/store/RunningStore.hpp"
#include "ui/store/SingleUseProductItem.hpp"
#include "ui/store/StoreProductItem.hpp"
#include "ui/store/Store.hpp"
#include "ui/store/StorePopup.hpp"
#include "ui/store/TabAsset.hpp"
#include "ui/store/TabBooster.hpp"
#include "ui/store/TabFreeCoin.hpp"
#include "ui/store/TabUpgrade.hpp"
#include "ui/store/ToyProductItem.hpp"
#include "ui/store/UpgradeProductItem.hpp"
#include "ui/store/VehiclePopup.hpp"

namespace zib {

namespace {

using engine::UiRect;
using engine::Vector2;
// The arguments read as anchor, pivot, offset and size: {1, 0.5f} twice with {-20, -4} puts a
// part's right edge 20 in from its parent's right edge and its middle 4 below the parent's middle.
constexpr auto At = PopupFrame::PinnedAt;
namespace S = StoreSprites;

// Text widths are worked out from this value, and StoreFrame's list has exactly this width: 660
// less 10 on each side is 640. Widening the rows means widening that panel too.
constexpr float kRowWidth = 640.0f;
// Rows of a name and one line; rows with a description under the name are taller.
constexpr float kRowHeight = 168.0f;
// TallRowTexts sizes the description from this constant and not from the row it is given, so it
// fits only rows built at this height.
constexpr float kTallRowHeight = 212.0f;
constexpr float kPriceWidth = 196.0f;

// Hands out a fresh style by value, so a caller can change wrap, colour or alignment for one label
// without affecting others. It starts as a single left-aligned line; a label that may need two
// lines has to turn wrap back on.
UIText Line(int size, bool bold = false)
{
    UIText look = UIText::Body();
    look.size = size;
    look.bold = bold;
    look.align = engine::TextAnchor::MiddleLeft;
    look.wrap = false;
    return look;
}

// A row's frame and its parts' places: the picture at the left, the texts beside it.
GameObject* RowFrame(GameObject* parent, const char* name, float height, const char* back = S::kRow)
{
    // The back picture is the row's first child, so the parts that callers add later are drawn
    // over it.
    GameObject* row = UINode::Node(parent, name, UiRect::Centered({}, {kRowWidth, height}));
    PopupFrame::SlicedPicture(row, "Back", UiRect::Stretched(), back, engine::Color::white());
    return row;
}

// The gold buy button of a row or popup: the currency's icon and the price on it.
Button* PriceButton(GameObject* parent, const UiRect& rect, Ref<Image>* currency, Ref<Text>* price)
{
    // The caption starts empty because the button's own label becomes the price text; the caller's
    // Ref ends up pointing at that label.
    Button* button = UINode::PushButton(parent, "Buy", rect, UIButtonKind::Main, "");
    UINode::Icon(button->gameObject(), "Currency", At({0, 0.5f}, {0, 0.5f}, {14, 4}, {60, 60}), currency);
    Text* label = UINode::ButtonLabel(button);
    // The currency icon ends at 14 + 60 = 74, so the price starts at 76 to stay clear of it.
    engine::ApplyUiRect(*engine::RectTransform::Of(label->transform()), UiRect::Stretched(76, 8, 14, 8));
    label->SetFontSize(UIStyle::kTextBody + 4);
    *price = label;
    return button;
}

// The buy button of a seller (a row or a popup that sells).
template <class Seller>
Button* PriceButton(GameObject* parent, Seller* seller, void (Seller::*onBuy)(), const UiRect& rect)
{
    // Seller must have fields named i_imgCurrencyIcon and i_txtPrice. The toy row names its icon
    // field differently and sends its click elsewhere, so it calls the plain overload and binds
    // the click itself.
    Button* button = PriceButton(parent, rect, &seller->i_imgCurrencyIcon, &seller->i_txtPrice);
    button->onClick().Bind(seller, onBuy);
    return button;
}

// The buy button at the right: centred on a short row, at the top of a tall one (its description runs below).
UiRect RowPrice(bool top = false)
{
    if (top)
        return At({1, 1}, {1, 1}, {-20, -18}, {kPriceWidth, UIStyle::kSmallButtonHeight});
    return At({1, 0.5f}, {1, 0.5f}, {-20, -4}, {kPriceWidth, UIStyle::kSmallButtonHeight});
}

// A short row's name and second line, right of its picture and left of its button.
void RowTexts(GameObject* row, float left, Ref<Text>* name, Ref<Text>* second)
{
    // With left = 170 this gives 640 - 170 - 196 - 36 = 238, so the texts end at 408, 16 short of
    // the buy button, whose left edge is at 640 - 20 - 196 = 424.
    const float width = kRowWidth - left - kPriceWidth - 36;
    UINode::Label(row, "Name", At({0, 1}, {0, 1}, {left, -26}, {width, 48}), "", Line(UIStyle::kTextBody, true), name);
    UIText small = Line(UIStyle::kTextSmall);
    small.color = UIPalette::UI_SECOND_SHADE;
    UINode::Label(row, "Second", At({0, 1}, {0, 1}, {left, -82}, {width, 48}), "", small, second);
}

// A tall row: its name (up to two lines) beside the part at the top right, and its description across the row
// below them.
void TallRowTexts(GameObject* row, float left, Ref<Text>* name, Ref<Text>* description, float rightReserve)
{
    // rightReserve is counted from the row's right edge and covers the part there, its margin and
    // a gap. For a buy button it is 196 + 36 = 232, which with left = 136 leaves the name 272
    // wide.
    UIText title = Line(UIStyle::kTextBody, true);
    title.wrap = true;
    UINode::Label(row, "Name", At({0, 1}, {0, 1}, {left, -16}, {kRowWidth - left - rightReserve, 100}), "", title, name);
    UIText small = Line(UIStyle::kTextSmall);
    small.color = UIPalette::UI_SECOND_SHADE;
    small.wrap = true;
    small.align = engine::TextAnchor::UpperLeft;
    // The description ignores `left` and starts at the row's margin, since it runs under the
    // picture too. It is 640 - 48 = 592 wide and 212 - 114 - 8 = 90 high.
    UINode::Label(row, "Second", At({0, 1}, {0, 1}, {24, -114}, {kRowWidth - 48, kTallRowHeight - 114 - 8}), "", small,
                  description);
}

} // namespace

namespace StoreRows {

// Builds the row that StoreProductItem::SetData fills: i_txtName takes the product's name,
// i_txtValue the amount and the item's name. The store popup, the asset store and the packs page
// each make a template of their own from it.
GameObject* AssetPack(GameObject* parent)
{
    GameObject* row = RowFrame(parent, "AssetPackTemplate", kRowHeight);
    auto* item = row->AddComponent<StoreProductItem>();
    UINode::Icon(row, "Icon", At({0, 0.5f}, {0, 0.5f}, {14, 0}, {144, 144}), &item->i_imgIcon);
    RowTexts(row, 170, &item->i_txtName, &item->i_txtValue);
    // The amount reads as the row's main line: bold and dark.
    item->i_txtValue->SetFontSize(UIStyle::kTextBody);
    // RowTexts has set this Ref and given the label its small size and second shade, so these
    // overrides must come after that call.
    item->i_txtValue->SetBold(true);
    item->i_txtValue->SetColor(UIPalette::UI_TEXT);
    // ProductRow is spelled out because item points to a StoreProductItem while the handler
    // belongs to ProductRow; deducing Seller from both arguments would give two different types
    // and not compile.
    PriceButton<ProductRow>(row, item, &ProductRow::OnClick_Buy, RowPrice());
    row->SetActive(false);
    return row;
}

// Serves the running store and the boosts page. The place for the description is bound to
// i_txtState, so whatever the item writes there wraps inside the box that TallRowTexts sets up.
GameObject* SingleUse(GameObject* parent)
{
    GameObject* row = RowFrame(parent, "SingleUseTemplate", kTallRowHeight);
    auto* item = row->AddComponent<SingleUseProductItem>();
    UINode::Icon(row, "Icon", At({0, 1}, {0, 1}, {18, -12}, {104, 104}), &item->i_imgIcon);
    TallRowTexts(row, 136, &item->i_txtName, &item->i_txtState, kPriceWidth + 36);
    PriceButton<ProductRow>(row, item, &ProductRow::OnClick_Buy, RowPrice(true));
    row->SetActive(false);
    return row;
}

// Carries a gauge in place of a second text, so it places its name itself and not through
// RowTexts. The row is 168 + 28 = 196 high: the name ends 14 + 84 = 98 from the top, and the gauge
// begins at 196 - 24 - 44 = 128.
GameObject* Upgrade(GameObject* parent)
{
    GameObject* row = RowFrame(parent, "UpgradeTemplate", kRowHeight + 28);
    auto* item = row->AddComponent<UpgradeProductItem>();
    UINode::Icon(row, "Icon", At({0, 0.5f}, {0, 0.5f}, {24, 0}, {120, 120}), &item->i_imgIcon);
    UIText name = Line(UIStyle::kTextBody, true);
    name.wrap = true;
    UINode::Label(row, "Name", At({0, 1}, {0, 1}, {164, -14}, {kRowWidth - 164 - kPriceWidth - 36, 84}), "", name,
                  &item->i_txtName);
    // Six levels: the reached ones light up over the unlit row.
    GameObject* gauge = UINode::Node(row, "Gauge", At({0, 0}, {0, 0}, {164, 24}, {6 * 40.0f, 44}));
    // Only the lit pictures go under this node, while the unlit ones are direct children of the
    // gauge. The holder given to the item thus has one child per level, in order, and changing
    // those children leaves the unlit segments as they are.
    GameObject* lit = UINode::Node(gauge, "Levels", UiRect::Stretched());
    for (int i = 0; i < 6; ++i) {
        // A step of 40 and a width of 34 leave gaps of 6; the last slot starts at 5 * 40 = 200 and
        // ends at 234, inside the gauge's 240. Another number of levels means changing both this
        // loop and the gauge's width.
        const UiRect slot = At({0, 0.5f}, {0, 0.5f}, {i * 40.0f, 0}, {34, 44});
        UINode::Picture(gauge, "Off" + std::to_string(i), slot, S::kSegmentOff, UIPalette::UI_DISABLED)->SetRaycastTarget(false);
        UINode::Picture(lit, "Level" + std::to_string(i), slot, S::kSegment, UIPalette::GREEN)->SetRaycastTarget(false);
    }
    // The lit levels sit over the unlit ones.
    lit->transform()->SetAsLastSibling();
    item->i_tfmGageHolder = lit->transform();
    // The item keeps both the button and the full badge, so it can show one in place of the other.
    // The template starts with the button active and the badge hidden.
    item->i_btnPurchase = PriceButton<ProductRow>(row, item, &ProductRow::OnClick_Buy, RowPrice(true));
    item->i_objFull = UINode::Picture(row, "Full", At({1, 0}, {1, 0}, {-60, 10}, {108, 108}), S::kFullBadge,
                                      UIPalette::GOLD)
                          ->gameObject();
    item->i_objFull->SetActive(false);
    row->SetActive(false);
    return row;
}

// Used as a list template by the store popup and the packs page, and as the single live row of the
// coin doubler popup, so a change of layout here shows in all three.
GameObject* EventPackage(GameObject* parent)
{
    GameObject* row = RowFrame(parent, "EventPackageTemplate", 300, S::kRowHighlight);
    auto* item = row->AddComponent<EventProductItem>();
    UINode::Icon(row, "Icon", At({0, 1}, {0, 1}, {16, -20}, {160, 160}), &item->i_imgIcon);
    UINode::Label(row, "Name", At({0, 1}, {0, 1}, {192, -24}, {kRowWidth - 192 - 24, 52}), "", Line(UIStyle::kTextBody + 4, true),
                  &item->i_txtName);
    // The items inside, each with its count.
    GameObject* package = UINode::Node(row, "Package", At({0, 1}, {0, 1}, {192, -88}, {420, 96}), &item->i_objPackage);
    // Four slots of 96 and three gaps of 12 make 384 + 36 = 420, exactly the package's width. A
    // fifth slot, or wider spacing, would need a wider node.
    auto* slots = package->AddComponent<engine::HorizontalLayoutGroup>();
    slots->SetSpacing(12.0f);
    for (int i = 0; i < 4; ++i) {
        GameObject* slotNode = UINode::Node(package, "Slot" + std::to_string(i), UiRect::Centered({}, {96, 96}));
        auto* slot = slotNode->AddComponent<EventProductPackageItem>();
        PopupFrame::SlicedPicture(slotNode, "Well", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER);
        UINode::Icon(slotNode, "Icon", UiRect::Centered({0, 8}, {72, 72}), &slot->i_imgIcon);
        UIText count = UIText::Number();
        count.size = UIStyle::kTextSmall;
        count.outline = true;
        count.color = UIPalette::UI_TEXT_LIGHT;
        count.align = engine::TextAnchor::LowerRight;
        UINode::Label(slotNode, "Count", UiRect::Stretched(4, 2, 6, 0), "", count, &slot->i_txtCount);
        // Slots are stored in the order they are created, so an index in this list matches the
        // number in the slot's name.
        item->i_listPackageItem.emplace_back(slot);
    }
    // The sale window: a sash at the corner and the time left.
    GameObject* time = UINode::Node(row, "Time", UiRect::Stretched(), &item->i_objTime);
    // The sash, the clock and the remaining time all hang under i_objTime, so switching that one
    // object hides or shows the whole sale window.
    UINode::Picture(time, "Sash", At({1, 1}, {1, 1}, {4, 4}, {128, 128}), S::kSaleSash, UIPalette::UI_WARN)
        ->SetRaycastTarget(false);
    UINode::Picture(time, "Clock", At({0, 0}, {0, 0}, {24, 34}, {56, 56}), S::kClock)->SetRaycastTarget(false);
    UIText remain = Line(UIStyle::kTextBody, true);
    remain.color = UIPalette::UI_WARN_SHADE;
    UINode::Label(time, "Remain", At({0, 0}, {0, 0}, {88, 34}, {250, 56}), "", remain, &item->i_txtTime);
    // This button is 196 + 40 = 236 wide, so its left edge is at 640 - 20 - 236 = 384, clear of
    // the remaining time, which ends at 88 + 250 = 338.
    PriceButton<ProductRow>(row, item, &ProductRow::OnClick_Buy, At({1, 0}, {1, 0}, {-20, 24}, {kPriceWidth + 40, UIStyle::kButtonHeight}));
    row->SetActive(false);
    return row;
}

// The one row here without a price: the place at the top right, where the other tall rows have
// their buy button, shows the reward and its count.
GameObject* FreeCoin(GameObject* parent)
{
    GameObject* row = RowFrame(parent, "FreeCoinTemplate", kTallRowHeight);
    auto* item = row->AddComponent<EarnCoinItem>();
    // The whole row is the button: a tap takes the offer.
    auto* button = row->AddComponent<Button>();
    button->onClick().Bind(item, &EarnCoinItem::OnClick);
    UINode::Icon(row, "Icon", At({0, 1}, {0, 1}, {18, -12}, {104, 104}), &item->i_imgItemIcon);
    // 176 covers the 140 wide reward well, its margin of 20 and a gap of 16: the title ends at 640
    // - 176 = 464 and the well starts at 480.
    TallRowTexts(row, 136, &item->i_txtTitle, &item->i_txtDescription, 176);
    GameObject* reward = UINode::Node(row, "Reward", At({1, 1}, {1, 1}, {-20, -12}, {140, 104}));
    PopupFrame::SlicedPicture(reward, "Well", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER);
    UINode::Icon(reward, "Icon", UiRect::Centered({0, 20}, {56, 56}), &item->i_imgRewardIcon);
    UIText count = UIText::Number();
    count.size = UIStyle::kTextBody;
    UINode::Label(reward, "Count", UiRect::BottomBand(4, 44, 4), "", count, &item->i_txtRewardCount);
    row->SetActive(false);
    return row;
}

} // namespace StoreRows

namespace {

// A store popup's frame and its list, 620 wide and nearly the screen's height.
PopupFrame::Parts StoreFrame(GameObject* root, UIScreen* screen, ScrollList::Parts& list, float height = 1000.0f)
{
    // Build gets no close handler here, so the callers bind frame.close to OnClick_Close of their
    // own screen class. The scroll list's parts go back through `list`, because callers need its
    // content node as the item holder.
    PopupFrame::Parts frame = PopupFrame::Build(root, {660, height}, screen, 0.0f);
    list = ScrollList::Vertical(frame.panel, "List", UiRect::Stretched(10, 28, 10, PopupFrame::kContentTop), 14.0f);
    return frame;
}

// Not built through BuildListStore because it has two lists, event packages and asset packs, with
// one holder between them. Its title is only handed over as txtTitle; no phrase is set here.
void BuildStorePopup(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "StorePopup", UiRect::Stretched());
    auto* store = root->AddComponent<StorePopup>();
    ScrollList::Parts list;
    PopupFrame::Parts frame = StoreFrame(root, store, list);
    frame.close->onClick().Bind(store, &StorePopup::OnClick_Close);
    store->txtTitle = frame.title;
    store->i_tfmItemHolder = list.content->transform();
    auto* events = root->AddComponent<EventProductList>();
    events->i_objSource_EventProductItem = StoreRows::EventPackage(root);
    store->i_objEventProductList = events;
    auto* packs = root->AddComponent<RegularProductList>();
    packs->i_objSource_ProductItem = StoreRows::AssetPack(root);
    store->i_objRegularProductList = packs;
    ctx.popups->i_objStorePopup = root;
}

// A store popup of one list: its frame and title, and the list that fills its holder from a row template.
template <class Screen, class List>
GameObject* BuildListStore(GameObject* layer, const char* name, const char* titlePhrase, GameObject* (*row)(GameObject*),
                           engine::Ref<List> Screen::*listField)
{
    // Screen and List are both deduced from listField, so the field must be declared in the
    // screen's own class. For an inherited field the member pointer names the base, and the base
    // would be added as the component.
    GameObject* root = UINode::Node(layer, name, UiRect::Stretched());
    auto* store = root->AddComponent<Screen>();
    ScrollList::Parts list;
    PopupFrame::Parts frame = StoreFrame(root, store, list, 900.0f);
    frame.close->onClick().Bind(store, &Screen::OnClick_Close);
    UINode::ShowPhrase(frame.title, titlePhrase);
    store->i_tfmItemHolder = list.content->transform();
    auto* rows = root->AddComponent<List>();
    // The template is made under root and not under the list's content. List needs a field with
    // this name, just as Screen needs i_tfmItemHolder and OnClick_Close.
    rows->i_objSource_ProductItem = row(root);
    store->*listField = rows;
    return root;
}

void BuildAssetStore(GameObject* layer, UIBuildContext& ctx)
{
    ctx.popups->i_objAssetStore = BuildListStore(layer, "AssetStore", "STORE_TITLE", &StoreRows::AssetPack,
                                                 &AssetStore::i_objRegularProductList);
}

// Differs from the asset store in its row template and its list type; the latter follows from the
// field passed in, so no template arguments are written out.
void BuildRunningStore(GameObject* layer, UIBuildContext& ctx)
{
    ctx.popups->i_objRunningStore = BuildListStore(layer, "RunningStore", "BOOSTS_TITLE", &StoreRows::SingleUse,
                                                   &RunningStore::i_objRunningProductList);
}

// Sells a single product, so it has no list or row template: the ticket count, the info text and
// the buy button sit straight on the panel.
void BuildVehiclePopup(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "VehiclePopup", UiRect::Stretched());
    auto* popup = root->AddComponent<VehiclePopup>();
    PopupFrame::Parts frame = PopupFrame::Build(root, {600, 620}, popup, &VehiclePopup::OnClick_Close);
    // Titled with what it sells: the ride ticket's own name.
    const auto ticket = ProductDataManager::Instance().GetByItemID(static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE));
    // The lookup happens while the screen is being built, so the product data has to be available
    // by then. If the product or its item is missing, the title is set to empty text.
    const auto item = ticket ? ticket->ItemData() : nullptr;
    frame.title->SetText(item ? std::string_view(item->DisplayString) : std::string_view());
    GameObject* well = UINode::Node(frame.panel, "Tickets", UiRect::Centered({0, 60}, {320, 240}));
    PopupFrame::SlicedPicture(well, "Well", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER);
    // The joined path is a temporary string that lives until the end of this statement, so the
    // pointer from c_str() is valid for the Picture call but must not be kept.
    UINode::Picture(well, "Icon", UiRect::Centered({0, 30}, {144, 144}), (std::string(S::kItemIcon) + "T_USE_RIDE").c_str())
        ->SetRaycastTarget(false);
    UIText count = UIText::Number();
    count.size = UIStyle::kTextTitle;
    UINode::Label(well, "Count", UiRect::BottomBand(8, 64, 12), "", count, &popup->i_txtCount);
    UIText info = UIText::Body();
    info.size = UIStyle::kTextSmall;
    UINode::PhraseLabel(frame.panel, "Info", UiRect::BottomBand(160, 72, 48), "SHOP_ITEM_DESCRIPTION_WING", info);
    // No template argument is needed here, since the popup pointer and the handler both name
    // VehiclePopup.
    PriceButton(frame.panel, popup, &VehiclePopup::OnClick_Buy,
                UiRect::BottomBand(40, UIStyle::kButtonHeight, 150));
    ctx.popups->i_objVehiclePopup = root;
}

// Shows one package without a list: the row that EventPackage returns is used itself, not copied.
void BuildDoubleCoinPopup(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "DoubleCoinPopup", UiRect::Stretched());
    auto* popup = root->AddComponent<DoubleCoinPopup>();
    PopupFrame::Parts frame = PopupFrame::Build(root, {680, 480}, popup, &DoubleCoinPopup::OnClick_Close);
    UINode::ShowPhrase(frame.title, "STORE_TITLE");
    GameObject* row = StoreRows::EventPackage(frame.panel);
    row->SetName("Package");
    // The row is 300 high and centred 40 below the middle of a 480 high panel, which leaves 240 +
    // 40 - 150 = 130 above it for the title and 50 below.
    engine::ApplyUiRect(*engine::RectTransform::Of(row->transform()), UiRect::Centered({0, -40}, {kRowWidth, 300}));
    // EventPackage returns its row hidden, as a template; without this call the popup would open
    // with no package in it.
    row->SetActive(true);
    popup->i_objEventProductItem = row->GetComponent<EventProductItem>();
    ctx.popups->i_objDoubleCoinPopup = root;
}

// The title, icon and description are left blank and handed to NotEnoughAsset, so the same popup
// can serve for any asset that runs short.
void BuildNotEnoughAsset(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "NotEnoughAsset", UiRect::Stretched());
    auto* offer = root->AddComponent<NotEnoughAsset>();
    PopupFrame::Parts frame = PopupFrame::Build(root, {600, 660}, offer, &NotEnoughAsset::OnClick_Close);
    offer->i_txtTitle = frame.title;
    UINode::Icon(frame.panel, "Icon", UiRect::TopBand(PopupFrame::kContentTop, 144), &offer->i_imgIcon);
    // Replaces the band set just above, which follows the panel's width, with a 144 square pinned
    // at the top centre. It goes through i_imgIcon, so the Icon call has to come first.
    engine::ApplyUiRect(*engine::RectTransform::Of(offer->i_imgIcon->transform()),
                        At({0.5f, 1}, {0.5f, 1}, {0, -PopupFrame::kContentTop}, {144, 144}));
    // The top inset is the content top plus 160: the icon's 144 and a gap of 16. The bottom inset
    // of 176 keeps the text above the buy button, which starts 40 from the panel's edge.
    UINode::Label(frame.panel, "Description", UiRect::Stretched(48, 176, 48, PopupFrame::kContentTop + 160), "",
                  UIText::Body(), &offer->i_txtDescription);
    PriceButton(frame.panel, offer, &NotEnoughAsset::OnClick_Buy, UiRect::BottomBand(40, UIStyle::kButtonHeight, 140));
    ctx.popups->i_objNotEnoughAsset = root;
}

} // namespace

namespace {

// ------------------------------------------------------------------------------------------ the store

constexpr float kHeaderHeight = 132.0f;
// Page insets its node by this height at the bottom and by the header's height at the top, so a
// taller bar or header shrinks the four pages with it.
constexpr float kTabBarHeight = 148.0f;
constexpr float kTabWidth = 168.0f;

// Puts three controls in the same spot: buy, select and the badge for the toy in use. All three
// are left active here and handed to ToyProductItem, which has to show just one of them at a time.
GameObject* ToyRow(GameObject* parent, TabBooster* booster)
{
    GameObject* row = RowFrame(parent, "ToyTemplate", kTallRowHeight);
    auto* item = row->AddComponent<ToyProductItem>();
    UINode::Icon(row, "Icon", At({0, 1}, {0, 1}, {18, -12}, {104, 104}), &item->i_imgIcon);
    TallRowTexts(row, 136, &item->i_txtName, &item->i_txtState, kPriceWidth + 36);
    const UiRect place = RowPrice(true);
    // Buy: the price on the gold button.
    Button* buy = PriceButton(row, place, &item->i_imgCurrency, &item->i_txtPrice);
    // Clicks go to the booster page with this row's item as the argument, not to the item itself
    // as in the product rows.
    buy->onClick().Bind(booster, &TabBooster::OnPurchaseToy, item);
    item->i_btnBuy = buy->gameObject();
    // Owned: select it, or the badge of the toy in use.
    Button* select = UINode::PushButton(row, "Select", place, UIButtonKind::Second, "");
    select->onClick().Bind(booster, &TabBooster::OnSelectToy, item);
    UINode::ShowPhrase(UINode::ButtonLabel(select), "COSTUME_SELECT_SELECT");
    item->i_btnSelect = select->gameObject();
    GameObject* equip = UINode::Node(row, "Equip", place);
    PopupFrame::SlicedPicture(equip, "Badge", UiRect::Stretched(), S::kPriceTag, UIPalette::GREEN);
    UINode::Picture(equip, "Check", At({0, 0.5f}, {0, 0.5f}, {8, 0}, {56, 56}), S::kCheck, UIPalette::GREEN)
        ->SetRaycastTarget(false);
    UIText badge = Line(UIStyle::kTextSmall, true);
    badge.align = engine::TextAnchor::MiddleCenter;
    UINode::PhraseLabel(equip, "Label", UiRect::Stretched(60, 0, 8, 0), "COSTUME_SELECT_SELECTED", badge);
    item->i_btnEquip = equip;
    row->SetActive(false);
    return row;
}

// A page of the store: its own list between the header and the tab bar.
struct StorePage {
    GameObject* node = nullptr;
    ScrollList::Parts list;
};

// The scroll list fills the page below listTop, which has to clear whatever the caller puts above
// it. A title ends at 4 + 72 = 76, hence 80; the boosts page also has a switcher down to 80 + 96 =
// 176.
StorePage Page(GameObject* root, const char* name, float listTop)
{
    StorePage page;
    page.node = UINode::Node(root, name, UiRect::Stretched(0, kTabBarHeight, 0, kHeaderHeight));
    page.list = ScrollList::Vertical(page.node, "List", UiRect::Stretched(24, 8, 24, listTop), 14.0f);
    return page;
}

UIText PageTitle()
{
    UIText title = UIText::Title();
    title.color = UIPalette::UI_TEXT_LIGHT;
    title.outline = true;
    return title;
}

// A coin or key counter of the header.
void Balance(GameObject* header, const char* name, float right, ITEM_PREDEFINED_ID item)
{
    // `right` is the distance from the header's right edge to the pill's right edge. Pills are 176
    // wide, so the coin counter's extra 192 leaves a gap of 16 beside the key counter.
    GameObject* pill = UINode::Node(header, name, At({1, 0.5f}, {1, 0.5f}, {-right, 0}, {176, 64}));
    PopupFrame::SlicedPicture(pill, "Back", UiRect::Stretched(), "Sprite/UI/Hud/Plate", engine::Color(0, 0, 0, 0.4f));
    // The pivot is the icon's centre, so the icon spans -24 to 40 and sticks out of the pill on
    // the left; the count starts at 44. Any item other than COIN gets the PEANUT picture.
    UINode::Icon(pill, "Icon", At({0, 0.5f}, {0.5f, 0.5f}, {8, 0}, {64, 64}))
        ->SetSprite(Sprite::Load(std::string(S::kItemIcon) + (item == ITEM_PREDEFINED_ID::COIN ? "COIN" : "PEANUT")));
    UIText count = UIText::Hud();
    count.size = UIStyle::kTextBody;
    auto* counter = pill->AddComponent<ItemCounter>();
    counter->i_nItemID = static_cast<int32_t>(item);
    UINode::Label(pill, "Count", UiRect::Stretched(44, 0, 14, 0), "", count, &counter->i_txtCount);
}

// Makes one tab and returns its lit copy through `selected`, overwriting what was there. Tabs
// stand side by side at 24 + index * 168, so index 3 runs from 528 to 696.
TabButton* StoreTab(GameObject* bar, const char* name, int index, const char* icon, const char* phrase, Store* store,
                    GameObject*& selected)
{
    GameObject* node = UINode::Node(bar, name, At({0, 0}, {0, 0}, {24 + index * kTabWidth, 0}, {kTabWidth, kTabBarHeight - 16}));
    // This picture is the tap surface for the Button on the node, so it must accept raycasts; the
    // icon above it is set to take none.
    PopupFrame::SlicedPicture(node, "Back", UiRect::Stretched(), "Sprite/UI/Frame/TabOff", UIPalette::UI_DISABLED)
        ->SetRaycastTarget(true);
    auto* button = node->AddComponent<Button>();
    // The tab bar calls the store's OpenTab with the page's index.
    TabManager* tabs = store;
    // The cast picks the int32_t form of OpenTab, since the name alone could mean more than one
    // function, and `tabs` gives Bind a pointer of the same class as that member.
    button->onClick().Bind(tabs, static_cast<void (TabManager::*)(int32_t)>(&TabManager::OpenTab), index);
    auto* tab = node->AddComponent<TabButton>();
    // The open page's tab stands out: a lit copy over it, shown with the page.
    selected = UINode::Node(node, "Selected", UiRect::Stretched(0, -6, 0, -10));
    PopupFrame::SlicedPicture(selected, "Back", UiRect::Stretched(), "Sprite/UI/Frame/TabOn", UIPalette::UI_PANEL);
    // The icon and label are created after the lit copy, so they stay visible on top of it when
    // the tab is selected.
    UINode::Picture(node, "Icon", At({0.5f, 1}, {0.5f, 1}, {0, -12}, {72, 72}), icon)->SetRaycastTarget(false);
    UIText label = Line(UIStyle::kTextSmall, true);
    label.align = engine::TextAnchor::MiddleCenter;
    UINode::PhraseLabel(node, "Label", UiRect::BottomBand(6, 40, 4), phrase, label);
    return tab;
}

// Builds the tab bar before the pages, because every page adds its own tab to it as soon as its
// content is ready. The pages are inset between header and bar, so being created later does not
// make them cover either.
void BuildStore(GameObject* canvas, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(canvas, "Store", UiRect::Stretched());
    auto* store = root->AddComponent<Store>();
    UINode::Backdrop(root, UIPalette::UI_SECOND_SHADE);
    // At an alpha of 0.35 the town shows faintly over the backdrop's colour, so it has to be
    // created after the backdrop.
    UINode::Picture(root, "Town", UiRect::Stretched(), "Sprite/UI/Lobby/Background", UIPalette::SKY)
        ->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.35f));
    GameObject* header = UINode::Node(root, "Header", UiRect::TopBand(0, kHeaderHeight));
    UINode::Picture(header, "Back", UiRect::Stretched(), "", engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
    Image* back = UINode::Picture(header, "Close", At({0, 0.5f}, {0, 0.5f}, {UIStyle::kSafeMargin, -4}, {96, 104}),
                                  "Sprite/UI/Frame/ButtonBack", UIPalette::UI_SECOND);
    back->gameObject()->AddComponent<Button>()->onClick().Bind(static_cast<TabManager*>(store), &TabManager::OnClick_Close);
    Balance(header, "Keys", UIStyle::kSafeMargin, ITEM_PREDEFINED_ID::PEANUT);
    Balance(header, "Coins", UIStyle::kSafeMargin + 192, ITEM_PREDEFINED_ID::COIN);

    GameObject* bar = UINode::Node(root, "Tabs", UiRect::BottomBand(8, kTabBarHeight));
    UINode::Picture(bar, "Back", UiRect::Stretched(0, -8, 0, 24), "", engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
    // One variable serves all four tabs: each StoreTab call overwrites it, so a page must put it
    // in its own list before the next tab is built.
    GameObject* selected = nullptr;

    // Boosts: its title, the sub-page switch and the rows.
    StorePage boosts = Page(root, "Booster", 176);
    auto* booster = boosts.node->AddComponent<TabBooster>();
    UINode::Label(boosts.node, "Title", At({0.5f, 1}, {0.5f, 1}, {0, -4}, {420, 72}), "", PageTitle(), &booster->i_txtTitle);
    // The switcher runs from 80 to 176, where the page's list begins. Its arrows are 88 wide, and
    // the description is inset by 96 on both sides to keep 8 clear of them.
    GameObject* switcher = UINode::Node(boosts.node, "SubTab", UiRect::TopBand(80, 96, 24));
    PopupFrame::SlicedPicture(switcher, "Back", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER);
    UINode::Picture(switcher, "Left", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {88, 96}), "Sprite/UI/Frame/ArrowLeft",
                    UIPalette::UI_SECOND)
        ->gameObject()->AddComponent<Button>()->onClick().Bind(booster, &TabBooster::OnClick_Left);
    UINode::Picture(switcher, "Right", At({1, 0.5f}, {1, 0.5f}, {0, 0}, {88, 96}), "Sprite/UI/Frame/ArrowRight",
                    UIPalette::UI_SECOND)
        ->gameObject()->AddComponent<Button>()->onClick().Bind(booster, &TabBooster::OnClick_Right);
    UIText description = Line(UIStyle::kTextSmall);
    description.wrap = true;
    description.align = engine::TextAnchor::MiddleCenter;
    UINode::Label(switcher, "Description", UiRect::Stretched(96, 4, 96, 4), "", description, &booster->i_txtDescription);
    booster->i_tfmItemHolder = boosts.list.content->transform();
    auto* useItems = boosts.node->AddComponent<RegularProductList>();
    useItems->i_objSource_ProductItem = StoreRows::SingleUse(boosts.node);
    booster->i_objUseItemProductList = useItems;
    // A second RegularProductList on the same node, so looking the component up by type could not
    // tell the two apart; the booster's two fields do. Both lists and the toy row belong to a page
    // with one item holder.
    auto* upgrades = boosts.node->AddComponent<RegularProductList>();
    upgrades->i_objSource_ProductItem = StoreRows::Upgrade(boosts.node);
    booster->i_objUpgradeProductList = upgrades;
    booster->i_objDogToyProductItem = ToyRow(boosts.node, booster)->GetComponent<ToyProductItem>();
    booster->i_objTabButton =
        StoreTab(bar, "BoosterTab", 0, "Sprite/UI/Store/IconBoosts", "BOOSTS_TITLE", store, selected);
    booster->i_listEnableTogetherObject.emplace_back(selected);

    // Packs: event packages, then coins and keys.
    StorePage packs = Page(root, "Asset", 80);
    auto* asset = packs.node->AddComponent<TabAsset>();
    UINode::Label(packs.node, "Title", At({0.5f, 1}, {0.5f, 1}, {0, -4}, {420, 72}), "", PageTitle(), &asset->i_txtTitle);
    asset->i_tfmItemHolder = packs.list.content->transform();
    auto* events = packs.node->AddComponent<EventProductList>();
    events->i_objSource_EventProductItem = StoreRows::EventPackage(packs.node);
    // As in the store popup, two list components go with one holder, each keeping a template of
    // its own kind.
    asset->i_objEventProductList = events;
    auto* cash = packs.node->AddComponent<RegularProductList>();
    cash->i_objSource_ProductItem = StoreRows::AssetPack(packs.node);
    asset->i_objRegularProductList = cash;
    asset->i_objTabButton = StoreTab(bar, "AssetTab", 1, "Sprite/UI/Store/IconAssets", "STORE_TAB_PACKS", store, selected);
    asset->i_listEnableTogetherObject.emplace_back(selected);

    // Free coins.
    StorePage free = Page(root, "FreeCoin", 80);
    auto* freeCoin = free.node->AddComponent<TabFreeCoin>();
    // This title is a fixed phrase and no field refers to it, unlike the titles of the boosts and
    // packs pages, which are handed to their tabs as empty labels.
    UINode::PhraseLabel(free.node, "Title", At({0.5f, 1}, {0.5f, 1}, {0, -4}, {480, 72}), "STORE_TAB_FREE_COIN", PageTitle());
    freeCoin->i_tfmItemHolder = free.list.content->transform();
    auto* offers = free.node->AddComponent<EarnCoinList>();
    offers->i_objItemSource = StoreRows::FreeCoin(free.node);
    freeCoin->i_objEarnCoinList = offers;
    freeCoin->i_objTabButton =
        StoreTab(bar, "FreeCoinTab", 2, "Sprite/UI/Store/IconFreeCoin", "STORE_TAB_FREE_COIN", store, selected);
    freeCoin->i_listEnableTogetherObject.emplace_back(selected);

    // Upgrades.
    StorePage ups = Page(root, "Upgrade", 80);
    auto* upgrade = ups.node->AddComponent<TabUpgrade>();
    UINode::PhraseLabel(ups.node, "Title", At({0.5f, 1}, {0.5f, 1}, {0, -4}, {480, 72}), "STORE_TAB_UPGRADES", PageTitle());
    upgrade->i_tfmItemHolder = ups.list.content->transform();
    auto* levels = ups.node->AddComponent<RegularProductList>();
    // A template separate from the one on the boosts page, though both come from the same builder:
    // each list copies from a row under its own page.
    levels->i_objSource_ProductItem = StoreRows::Upgrade(ups.node);
    upgrade->i_objRegularProductList = levels;
    upgrade->i_objTabButton =
        StoreTab(bar, "UpgradeTab", 3, "Sprite/UI/Store/IconUpgrade", "STORE_TAB_UPGRADES", store, selected);
    upgrade->i_listEnableTogetherObject.emplace_back(selected);

    // The order must match the indices given to StoreTab: booster 0, asset 1, freeCoin 2, upgrade
    // 3. Otherwise a tab would pass the number of another page. The element type is written out
    // because the four pointers differ in type. Every page starts hidden, so the store shows none
    // until a tab is opened.
    for (TabWindow* page : std::initializer_list<TabWindow*>{booster, asset, freeCoin, upgrade}) {
        page->gameObject()->SetActive(false);
        store->i_listTabWindow.emplace_back(page);
    }
    ctx.popups->i_objStore = root;
}

} // namespace

// The tabbed store goes on the lobby canvas and the six popups on the popup layer. There, the
// order of the calls is the order of the siblings, and a later one is drawn over an earlier one,
// so a new popup belongs before the last call.
void BuildStoreScreens(UIBuildContext& ctx)
{
    BuildStore(ctx.lobbyCanvas, ctx);
    BuildStorePopup(ctx.popupLayer, ctx);
    BuildAssetStore(ctx.popupLayer, ctx);
    BuildRunningStore(ctx.popupLayer, ctx);
    BuildVehiclePopup(ctx.popupLayer, ctx);
    BuildDoubleCoinPopup(ctx.popupLayer, ctx);
    // Over every store popup and tab: any purchase that falls short opens it.
    BuildNotEnoughAsset(ctx.popupLayer, ctx);
}

} // namespace zib
