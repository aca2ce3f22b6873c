/*
 * Builds the node tree of the character screens in code and wires it to the components that run
 * it. BuildCharacterScreens makes the root, the shared frame and a hidden holder for item
 * templates, then one builder per tab adds a page, its tab button, its lists, its model viewer and
 * its action buttons. The builders store the nodes they make in the tab components' i_ fields and
 * bind clicks, toggles and drags to those components' methods. Small helpers above them make the
 * pieces the tabs share, so a change there reaches several tabs.
 */
#include "ui/lobby/character/CharacterScreens.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DragTrigger.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "engine/ui/text/Format.hpp"
#include "ui/frame/ButtonSound.hpp"
#include "ui/frame/TabButton.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/lobby/LobbyLook.hpp"
#include "ui/lobby/TabScreenLook.hpp"
#include "ui/lobby/Vehicle.hpp"
#include "ui/lobby/character/CenterSelectItem.hpp"
#include "ui/lobby/character/CharacterSetting.hpp"
#include "ui/lobby/character/HScrollPanelManager_CenterSelect.hpp"
#include "ui/lobby/character/MainCharacterItem.hpp"
#include "ui/lobby/character/MainCharacterList.hpp"
#include "ui/lobby/character/PanelManager_Select.hpp"
#include "ui/lobby/character/TabSelectCharacter.hpp"
#include "ui/lobby/character/TabSelectVehicle.hpp"
#include "ui/lobby/character/TabSelectWing.hpp"
#include "ui/lobby/character/VehicleOptionList.hpp"
#include "ui/lobby/character/WingList.hpp"
#include "ui/lobby/character/WingToggleItem.hpp"

namespace zib {

namespace {

using engine::UiRect;

// How many slots the tab bar is divided into. The tab constants of CharacterScreenParts run from 0
// to 3, so a further tab needs both a new constant and a higher count here.
constexpr int kTabs = 4;
constexpr const char* kHighlight = "Sprite/UI/Frame/RowHighlight";

engine::RectTransform* RectOf(GameObject* node) { return engine::RectTransform::Of(node->transform()); }

// A portrait toggle in a group: a cream tile, the portrait on it, a gold ring while it is on.
engine::Toggle* PortraitToggleNode(GameObject* parent, std::string_view name, const UiRect& rect, engine::ToggleGroup* group,
                                   Ref<engine::Image>* portrait)
{
    // The tile is the toggle's press surface; ring and portrait are added as its children and let
    // pointer hits through, so the whole tile answers as one control.
    Image* tile = LobbyLook::Frame(parent, name, rect, "Sprite/UI/Frame/PanelInner", UIPalette::UI_PANEL_INNER);
    GameObject* node = tile->gameObject();
    node->AddComponent<ButtonSound>();
    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(tile);
    // The lit frame behind the portrait, showing round its edge.
    Image* ring = LobbyLook::Frame(node, "On", UiRect::Stretched(-8, -8, -8, -8), kHighlight, UIPalette::UI_MAIN);
    // The ring reaches 8 units past the tile on each side, so if it caught hits the toggle would
    // also react outside its own rectangle and could steal presses from a close neighbour.
    ring->SetRaycastTarget(false);
    toggle->SetGraphic(ring);
    // Created after the ring so that it is drawn over it; with the portrait inset by 10 and the
    // ring widened by 8, the lit frame stays visible around the picture. The sprite is empty here
    // and is meant to be set through the returned reference.
    Image* picture = UINode::Picture(node, "Portrait", UiRect::Stretched(10, 10, 10, 10), "", engine::Color::white());
    picture->SetRaycastTarget(false);
    *portrait = picture;
    toggle->SetGroup(group);
    return toggle;
}

// A gold action button whose content the code fills: an optional currency icon at the left and a caption.
Button* ActionButton(GameObject* parent, std::string_view name, const UiRect& rect, UIButtonKind kind, Ref<engine::Image>* icon,
                     Ref<engine::Text>* caption)
{
    // Both `icon` and `caption` may be null: a button without a price passes no icon and keeps its
    // label at full width. The caption starts empty, and the tab writes it through the stored
    // reference.
    Button* button = UINode::PushButton(parent, name, rect, kind, "");
    if (Text* label = UINode::ButtonLabel(button)) {
        if (caption)
            *caption = label;
        if (icon) {
            // The text's left edge moves in to 100 units to leave room for the 64-unit icon placed
            // 32 units from the left; the vertical offset is kept as it was.
            auto* labelRect = RectOf(label->gameObject());
            labelRect->SetOffsetMin({100, labelRect->offsetMin().y});
        }
    }
    if (icon)
        UINode::Icon(button->gameObject(), "Currency", UiRect::Pinned({0.0f, 0.5f}, {32, 0}, {64, 64}), icon);
    return button;
}

// A carousel or scroller item: a pivot holding the rotating holder, whose first child takes the model at
// `modelScale` (UI units per model unit).
GameObject* ModelItemTemplate(GameObject* parent, std::string_view name, const UiRect& rect, float modelScale, float originY,
                              bool standing)
{
    // The nesting is item, Pivot, Rot, Slot, and each level has its own job: the pivot places and
    // sizes the whole, Rot is scaled and lifted by the scroller, and Slot converts model units to
    // UI units. Keeping them apart lets one change without overwriting another.
    GameObject* node = UINode::Node(parent, name, rect);
    auto* item = node->AddComponent<CenterSelectItem>();
    GameObject* pivot = UINode::Node(node, "Pivot", UiRect::Pinned({0.5f, 0.0f}, {0, 0}, {1, 1}));
    item->i_rtfmPivot = RectOf(pivot);
    GameObject* rot = UINode::Node(pivot, "Rot", UiRect::Pinned({0.5f, 0.0f}, {0, originY}, {1, 1}));
    item->i_rtfmRotController = RectOf(rot);
    // Must equal the height given to Rot's rectangle above, because AdjustPositionY sets the
    // height from this field; with two different values the model would jump at the first
    // adjustment.
    item->i_fOriginY = originY;
    // A standing model grows up from its feet; a wing spreads around its middle.
    GameObject* slot = UINode::Node(rot, "Slot", standing ? UiRect::Pinned({0.5f, 0.0f}, {0, 0}, {2.4f, 2.4f})
                                                          : UiRect::Centered({0, 0}, {2.4f, 2.4f}));
    // A slot of 2.4 units at scale 220 covers 528 UI units, so its size is in model units and
    // grows along with `modelScale`. It has to stay Rot's first child, where
    // CenterSelectItem::ModelSlot looks for it.
    slot->transform()->SetLocalScale({modelScale, modelScale, modelScale});
    // With a holder on the slot, PlaceModel hands the model to it instead of parenting the model
    // directly.
    slot->AddComponent<engine::UiModelHolder>();
    // The template is inactive itself, not just under a hidden parent, so a copy has to be
    // activated after it is placed, as HScrollPanelManager_CenterSelect::AddItem does.
    node->SetActive(false);
    return node;
}

// A choosing row's item template: a portrait toggle in the row's group carrying `Item`, whose change tells the
// tab through `handler` (with the toggle's own object).
template <class Item, class Tab>
GameObject* ToggleTemplate(GameObject* list, std::string_view name, const UiRect& rect, Tab* tab,
                           void (Tab::*handler)(GameObject*))
{
    // The group sits on the list rather than on the template, so it belongs to the row as a whole.
    // It is added here, so call this once per list.
    auto* group = list->AddComponent<engine::ToggleGroup>();
    Ref<engine::Image> portrait;
    engine::Toggle* toggle = PortraitToggleNode(list, name, rect, group, &portrait);
    auto* item = toggle->gameObject()->AddComponent<Item>();
    item->i_objToggle = toggle;
    item->i_imgPortrait = portrait;
    // The handler's signature takes just the toggle's object, not the on/off value, so a handler
    // that cares about the state has to read it from that object.
    toggle->onValueChanged().Bind(tab, handler, toggle->gameObject());
    return toggle->gameObject();
}

// A one-at-a-time model viewer turned by a drag across its area.
PanelManager_Select* Viewer(GameObject* page, std::string_view name, const UiRect& rect)
{
    GameObject* area = UINode::Node(page, name, rect);
    // A fully clear image draws nothing but gives the area a graphic that the pointer can hit, so
    // a drag may start beside the model as well as on it.
    area->AddComponent<Image>()->SetColor(engine::Color::clear());
    auto* panel = area->AddComponent<PanelManager_Select>();
    // The same rectangle serves as clip and as turning area, while the items go into a child
    // stretched over it, which keeps them apart from the node that carries the panel.
    panel->i_rtfmClip = RectOf(area);
    panel->i_rtfmPanelRotate = RectOf(area);
    panel->i_rtfmItemHolder = RectOf(UINode::Node(area, "Items", UiRect::Stretched()));
    return panel;
}

// The big name over a tab's model, white and outlined over the town.
UIText ModelName()
{
    UIText name = UIText::Hud();
    name.size = 48;
    name.align = engine::TextAnchor::MiddleCenter;
    return name;
}

// Builds the page for characters and costumes. Its bands are fixed offsets from the top and bottom
// edges and the carousel takes what lies between: the list ends at 8 + 160 = 168 below the top and
// the carousel starts at 180. Changing the height of one band means checking its neighbours.
void BuildCharacterTab(TabScreenLook::Parts& parts, GameObject* templates)
{
    GameObject* node = TabScreenLook::PageNode(parts, "Characters");
    auto* tab = node->AddComponent<TabSelectCharacter>();
    TabScreenLook::AddTab(parts, tab, CharacterScreenParts::kCharacterTab, kTabs, "IconCharacter", "MORVI_TITLE");
    TabScreenLook::PageTitle(node, &tab->i_txtTitle);

    // The characters along the top.
    GameObject* list = UINode::Node(node, "CharacterList", UiRect::TopBand(8, 160, 120));
    auto* row = list->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(24);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* characters = list->AddComponent<MainCharacterList>();
    tab->i_objMainCharacterList = characters;
    // The template is built inside the row it serves, so it shares the row's toggle group and
    // layout.
    characters->i_objMainCharacterItem = ToggleTemplate<MainCharacterItem>(
        list, "CharacterTemplate", UiRect::Centered({0, 0}, {150, 150}), tab, &TabSelectCharacter::OnChange_Character);

    // The costume carousel: one model at a time, turned by a drag across the area.
    tab->i_objCostumeList = Viewer(node, "Carousel", UiRect::Stretched(0, 340, 0, 180));
    // A standing model: the slot is pinned at the bottom, 40 units above the pivot, so larger
    // costumes grow upwards and the feet stay put.
    tab->i_objCostumeItem = ModelItemTemplate(templates, "CostumeTemplate", UiRect::Stretched(), 220.0f, 40.0f, true);

    UINode::Label(node, "CharacterName", UiRect::BottomBand(282, 60, 24), "", ModelName(), &tab->i_txtCharacterName);
    UIText costume = LobbyLook::Caption(UIStyle::kTextBody);
    UINode::Label(node, "CostumeName", UiRect::BottomBand(240, 44, 24), "", costume, &tab->i_txtCostumeName);

    // One toggle per costume, with the costume's portrait.
    GameObject* skins = UINode::Node(node, "Skins", UiRect::BottomBand(124, 104, 80));
    auto* skinRow = skins->AddComponent<engine::HorizontalLayoutGroup>();
    skinRow->SetSpacing(20);
    skinRow->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* skinGroup = skins->AddComponent<engine::ToggleGroup>();
    tab->i_trfSkinHolder = skins->transform();
    // Four fixed toggles are made up front instead of copies of a template. At 104 units each with
    // gaps of 20 they take 4 * 104 + 3 * 20 = 476 units.
    for (int i = 0; i < 4; ++i) {
        Ref<engine::Image> portrait;
        engine::Toggle* toggle = PortraitToggleNode(skins, "Skin" + std::to_string(i), UiRect::Centered({0, 0}, {104, 104}),
                                                    skinGroup, &portrait);
        // The index is captured by value because the loop variable is gone by the time the toggle
        // changes. A group reports the toggle going off as well as the one coming on; without the
        // test on `on`, the costume being left would be displayed too.
        toggle->onValueChanged().Bind(tab, [i](TabSelectCharacter& t, bool on) {
            if (on)
                t.OnChange_DisplayCostume(i);
        });
        // Both vectors grow together, so entry i of each belongs to the toggle that reports
        // costume i. Keep the two pushes paired.
        tab->i_skinToggles.push_back(toggle);
        tab->i_imgSkinPortraits.push_back(portrait);
    }

    // Select, buy, and the buy that waits for the base costume.
    const UiRect action = UiRect::BottomBand(0, UIStyle::kButtonHeight, 140);
    // The three action buttons share one rectangle and cover each other exactly, so showing one
    // calls for hiding the other two. All lead to OnClick_Select, which isn't told which button
    // was pressed and has to go by the tab's own state.
    Button* select = ActionButton(node, "Select", action, UIButtonKind::Main, nullptr, &tab->i_txtSelect);
    select->onClick().Bind(tab, &TabSelectCharacter::OnClick_Select);
    tab->i_btnSelect = select;
    Button* buy = ActionButton(node, "Buy", action, UIButtonKind::Main, &tab->i_imgCostumePaymentIcon, &tab->i_txtCostumePrice);
    buy->onClick().Bind(tab, &TabSelectCharacter::OnClick_Select);
    tab->i_btnBuy = buy;
    // The Disabled kind is given for the button's look; its click is still bound, so a press on it
    // reaches the tab like the others.
    Button* locked = ActionButton(node, "BuyLock", action, UIButtonKind::Disabled, &tab->i_imgLockPaymentIcon,
                                  &tab->i_txtDescriptionLock);
    locked->onClick().Bind(tab, &TabSelectCharacter::OnClick_Select);
    // The padlock sits at the right end, opposite the currency icon, and lets hits through to the
    // button below it.
    UINode::Picture(locked->gameObject(), "Lock", UiRect::Pinned({1.0f, 0.5f}, {-20, 0}, {56, 56}), "Sprite/UI/Glyph/Lock",
                    UIPalette::UI_OUTLINE)
        ->SetRaycastTarget(false);
    tab->i_btnBuyLock = locked;
}

// Builds the vehicle page: ticket plate, scroller, name, power line, option slots and one action
// button. Unlike the other two model tabs it uses a free scroller that shows several items side by
// side, so the grid, the scroll area and the scroller component must agree on sizes.
void BuildVehicleTab(TabScreenLook::Parts& parts, GameObject* templates)
{
    GameObject* node = TabScreenLook::PageNode(parts, "Vehicles");
    auto* tab = node->AddComponent<TabSelectVehicle>();
    TabScreenLook::AddTab(parts, tab, CharacterScreenParts::kVehicleTab, kTabs, "IconVehicle", "VEHICLE_TAB_TITLE");
    // The title is a fixed phrase, so no label reference is kept; the character and wing pages
    // store theirs in the tab instead.
    TabScreenLook::PageTitle(node, nullptr, "VEHICLE_TAB_TITLE");

    // The ride tickets the player holds, at the top; its plus sells more.
    GameObject* tickets = LobbyLook::Frame(node, "Tickets", UiRect::Pinned({0.0f, 1.0f}, {36, -12}, {150, 60}),
                                           "Sprite/UI/Hud/Plate", UIPalette::UI_OUTLINE)
                              ->gameObject();
    LobbyLook::ItemIcon(tickets, "Icon", UiRect::Pinned({0.0f, 0.5f}, {-8, 0}, {60, 60}), "T_USE_RIDE");
    UIText count = LobbyLook::Caption(UIStyle::kTextBody);
    // The plate carries its own component, which refreshes the count and handles the plus, so the
    // tab takes no part in the tickets.
    auto* ticketCount = tickets->AddComponent<Vehicle>();
    UINode::Label(tickets, "Count", UiRect::Stretched(56, 0, 48, 0), "", count, &ticketCount->i_txtVehicleAmount);
    LobbyLook::PlusButton(tickets)->onClick().Bind(ticketCount, &Vehicle::OnClick_BuyTickets);

    // The scroller: every vehicle, the nearest to the centre larger and raised.
    constexpr float kPitch = 330.0f;
    GameObject* clip = UINode::Node(node, "Scroller", UiRect::TopBand(80, 420, 0));
    clip->AddComponent<engine::RectMask2D>();
    // Needed for drags that start between two vehicles: the clear image gives the scroll area
    // something to hit where no item lies. The mask added before it cuts off items that run past
    // the edges.
    clip->AddComponent<Image>()->SetColor(engine::Color::clear());
    auto* scroll = clip->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetHorizontal(true);
    auto* scroller = clip->AddComponent<HScrollPanelManager_CenterSelect>();
    scroller->i_rtfmClip = RectOf(clip);
    scroller->i_objScrollRect = scroll;
    // The vehicle at the centre rises by the full 40 units, and the others by less the further
    // away they are.
    scroller->i_fDelta_Y_Selected = 40.0f;
    // Anchored and pivoted at the centre of the clip, so a holder x of 0 means the middle of the
    // row is centred. Calculate_Holder_X counts on this; another pivot would shift each snap
    // position. The width of 720 is a starting value that AdjustHolderRectSize replaces as items
    // come and go.
    GameObject* content = UINode::Node(clip, "Holder", {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {720, 0}});
    scroll->SetContent(RectOf(content));
    scroller->i_rtfmItemHolder = RectOf(content);
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // The scroller takes the cell width alone as the distance between items, so the spacing has to
    // stay 0. A gap of 20, for example, would put each snap target further off the further the
    // item is from the middle.
    grid->SetCellSize({kPitch, 420});
    grid->SetSpacing({0, 0});
    // Empty room at both ends lets the first and last vehicle reach the centre: (720 - 330) / 2 =
    // 195 units a side. Three vehicles then need 2 * 195 + 3 * 330 = 1380, the same as the
    // scroller's 720 + 2 * 330 for a clip 720 wide.
    const int side = static_cast<int>((720.0f - kPitch) * 0.5f);
    grid->SetPadding({side, side, 0, 0});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
    grid->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    scroller->i_objGrid = grid;
    // The event arguments are dropped because the scroller reads the holder's position itself.
    // Begin and end must both be bound: the first stops a running snap, the second picks the
    // nearest vehicle and starts a new one.
    scroll->onValueChanged().Bind(scroller, [](HScrollPanelManager_CenterSelect& s, engine::Vector2) { s.OnScrollRectMoved(); });
    scroll->onBeginDrag().Bind(scroller, [](HScrollPanelManager_CenterSelect& s, const engine::PointerEventData&) { s.OnScrollBegin(); });
    scroll->onEndDrag().Bind(scroller, [](HScrollPanelManager_CenterSelect& s, const engine::PointerEventData&) { s.OnScrollEnd(); });
    tab->i_objVehicleList = scroller;
    // The template has the grid's cell size. Its slot is centred 190 units above the cell's
    // bottom, which becomes 230 for the vehicle in the middle once the lift of 40 is added.
    tab->i_objVehicleItem =
        ModelItemTemplate(templates, "VehicleTemplate", UiRect::Centered({0, 0}, {kPitch, 420}), 220.0f, 190.0f, false);
    // This game's wing models stand facing the player as they are drawn; the hangar shows them so.
    tab->i_vModelLocalAngles = engine::Vector3::zero();

    UINode::Label(node, "Name", UiRect::TopBand(508, 60, 24), "", ModelName(), &tab->i_txtVehicleName);

    // The special power (when the wing has one) over the three option slots.
    GameObject* options = UINode::Panel(node, "Options", UiRect::TopBand(664, 152, 120));
    auto* optionList = options->AddComponent<VehicleOptionList>();
    tab->i_objOptionList = optionList;
    // The power icon and text are children of the page, above the panel, yet belong to the option
    // list, which holds the references to them. Hiding the panel alone would leave them on screen.
    Image* power = UINode::Icon(node, "PowerIcon", UiRect::Pinned({0.5f, 1.0f}, {-200, -574}, {72, 72}));
    optionList->i_objVehicleCurrentOptionIcon = power;
    UIText powerText = LobbyLook::Caption(UIStyle::kTextSmall);
    powerText.align = engine::TextAnchor::MiddleLeft;
    powerText.wrap = true;
    UINode::Label(node, "Power", UiRect::Pinned({0.5f, 1.0f}, {50, -570}, {400, 80}), "", powerText,
                  &optionList->i_objVehicleCurrentOptionName);
    GameObject* slots = UINode::Node(options, "Slots", UiRect::Stretched(20, 20, 20, 20));
    // The wing itself, then its two options.
    for (int slot = 0; slot < 3; ++slot) {
        // Spreads the slots around the middle: slots 0, 1 and 2 land at -140, 0 and 140. At 120
        // units wide they leave gaps of 20.
        const float x = (static_cast<float>(slot) - 1.0f) * 140.0f;
        Button* b = UINode::PushButton(slots, "Slot" + std::to_string(slot), UiRect::Centered({x, 0}, {120, 112}),
                                       UIButtonKind::Round, slot == 0 ? "" : engine::Format("+{0}", slot));
        // Just the wing's own slot gets a picture, since the other two are labelled "+1" and "+2".
        // It starts fully transparent, so it stays unseen until something gives it a colour.
        if (slot == 0)
            UINode::Picture(b->gameObject(), "Icon", UiRect::Centered({0, 6}, {80, 80}), "Sprite/UI/Lobby/IconWing",
                            engine::Color::clear())
                ->SetRaycastTarget(false);
        // The slot number travels with the binding and matches the button's position in
        // i_btnSlots, so the buttons have to be added in slot order.
        b->onClick().Bind(optionList, &VehicleOptionList::OnBtnOptionClick, slot);
        optionList->i_btnSlots.push_back(b);
    }

    GameObject* button = UINode::Node(node, "Button", UiRect::BottomBand(0, UIStyle::kButtonHeight, 120));
    // One button covers every state here, so it carries both the currency icon and the price text,
    // and the tab has to rewrite them as the selection changes.
    Button* select = ActionButton(button, "Select", UiRect::Stretched(), UIButtonKind::Main, &tab->i_imgVehiclePaymentIcon,
                                  &tab->i_txtVehiclePrice);
    select->onClick().Bind(tab, &TabSelectVehicle::OnClick_Select);
    tab->i_btnSelect = select;
}

// Builds the wing page: a grid of toggles on top, a viewer that shows one wing, then name,
// description and action buttons. The viewer lies between the grid, which ends 228 below the top,
// and the name, whose band reaches 350 above the bottom; its insets of 240 and 360 clear both.
void BuildWingTab(TabScreenLook::Parts& parts, GameObject* templates)
{
    GameObject* node = TabScreenLook::PageNode(parts, "Wings");
    auto* tab = node->AddComponent<TabSelectWing>();
    TabScreenLook::AddTab(parts, tab, CharacterScreenParts::kWingTab, kTabs, "IconWing", "WINGS_TITLE");
    TabScreenLook::PageTitle(node, &tab->i_txtTitle);

    // The wings, four to a row.
    GameObject* list = UINode::Node(node, "WingList", UiRect::TopBand(8, 220, 36));
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({140, 100});
    grid->SetSpacing({20, 20});
    // Four columns take 4 * 140 + 3 * 20 = 620 units. Two rows take 2 * 100 + 20 = 220, exactly
    // the band's height, so a ninth wing would start a third row that runs down over the viewer.
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 4);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    auto* wings = list->AddComponent<WingList>();
    tab->i_wingList = wings;
    wings->i_objWingToggleItem = ToggleTemplate<WingToggleItem>(list, "WingTemplate", UiRect::Centered({0, 0}, {140, 100}),
                                                                tab, &TabSelectWing::OnChange_Wing);

    // The viewer: one wing at a time, turned by a drag.
    tab->i_wingManager = Viewer(node, "Viewer", UiRect::Stretched(0, 360, 0, 240));
    // Not standing: the slot is centred on a point 180 units up, so a larger wing spreads evenly
    // in all directions instead of growing from its base.
    tab->i_objWingItem = ModelItemTemplate(templates, "WingTemplate", UiRect::Stretched(), 240.0f, 180.0f, false);

    UINode::Label(node, "Name", UiRect::BottomBand(290, 60, 24), "", ModelName(), &tab->i_txtWingName);
    GameObject* infoPanel = UINode::Panel(node, "Info", UiRect::BottomBand(140, 136, 40));
    UIText info = UIText::Body();
    info.size = UIStyle::kTextSmall;
    UINode::Label(infoPanel, "Text", UiRect::Stretched(28, 12, 28, 12), "", info, &tab->i_txtWingInfo);

    const UiRect action = UiRect::BottomBand(0, UIStyle::kButtonHeight, 140);
    // Select and Buy cover each other, as on the character page, and both lead to the tab's
    // OnClick_Select; there is no third, locked button here.
    Button* select = ActionButton(node, "Select", action, UIButtonKind::Main, nullptr, &tab->i_txtSelect);
    select->onClick().Bind(tab, &TabSelectWing::OnClick_Select);
    tab->i_btnSelect = select;
    Button* buy = ActionButton(node, "Buy", action, UIButtonKind::Main, &tab->i_imgWingPaymentIcon, &tab->i_txtWingPrice);
    buy->onClick().Bind(tab, &TabSelectWing::OnClick_Select);
    tab->i_btnBuy = buy;
}

} // namespace

CharacterScreenParts BuildCharacterScreens(GameObject* lobbyRoot, UIBuildContext&)
{
    CharacterScreenParts out;
    GameObject* root = UINode::Node(lobbyRoot, "CharacterSetting", UiRect::Stretched());
    // The screen component has to exist before the shared frame is built, because the frame is
    // given it and the tabs join through the returned parts.
    out.screen = root->AddComponent<CharacterSetting>();
    TabScreenLook::Parts parts = TabScreenLook::Build(root, out.screen);
    // The item templates wait here, hidden; copies go into the carousels.
    GameObject* templates = UINode::Node(root, "Templates", UiRect::Stretched());
    // Switched off before the builders fill it, so nothing placed in it is ever shown from here.
    templates->SetActive(false);

    BuildCharacterTab(parts, templates);
    BuildVehicleTab(parts, templates);
    BuildWingTab(parts, templates);

    // The awards page is another folder's: an empty page and its tab, hidden until that folder fills it.
    out.awardsPage = TabScreenLook::PageNode(parts, "Awards");
    // The page has no tab component yet, so it is made with PageNode and TabNode instead of
    // AddTab, which needs one. Whoever fills it has to bind the page to the tab and show the tab.
    out.awardsPage->SetActive(false);
    // The tab takes its slot although it is hidden, so the other three keep their places when it
    // appears.
    GameObject* tab = TabScreenLook::TabNode(parts, "Awards", CharacterScreenParts::kAwardsTab, kTabs, "IconAwards",
                                             "AWARDS_TITLE");
    out.awardsTabButton = tab->GetComponent<TabButton>();
    tab->SetActive(false);
    return out;
}

} // namespace zib
