/*
 * Builds the settings UI in code instead of loading a layout: node trees for the settings popup,
 * the language list and the country list, with their components' fields filled in as the nodes are
 * made. The small helpers make one tile or one switch each, and the Build functions place them and
 * hand the finished roots to the popup manager in the context. BuildSettingScreens runs them in
 * order, because the language popup is stored in the settings component and so needs it to exist
 * first. Texts created empty are left for the components that receive their references.
 */
#include "ui/setting/SettingScreens.hpp"

#include <string>

#include "data/content/CountryDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/PopupFrame.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScrollList.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/setting/Country.hpp"
#include "ui/setting/CountryItem.hpp"
#include "ui/setting/CountryList.hpp"
#include "ui/setting/FlagSprite.hpp"
#include "ui/setting/LanguageItem.hpp"
#include "ui/setting/SelectLanguagePopup.hpp"
#include "ui/setting/Setting.hpp"
#include "ui/setting/SettingTasks.hpp"
#include "ui/setting/UISprite.hpp"
#include "ui/setting/VScrollPanelManager.hpp"

namespace zib {

namespace {

using engine::UiRect;
using engine::Vector2;
constexpr auto At = PopupFrame::PinnedAt;
namespace S = SettingSprites;

constexpr float kPanelWidth = 660.0f;
constexpr float kTileWidth = 196.0f;
constexpr float kTileHeight = 168.0f;
// Fits the country list's single column: a panel 620 wide less an inset of 30 on either side
// leaves 560.
constexpr float kListRowWidth = 560.0f;
constexpr float kListRowHeight = 88.0f;

// The prefix already ends in "Icon" with no slash, so "MusicOn" becomes
// "Sprite/UI/Setting/IconMusicOn".
std::string Icon(const char* name) { return std::string(S::kIcon) + name; }

// Returns a style of its own, which a caller may change further, as Switch does with the size.
UIText Caption(engine::TextAnchor align = engine::TextAnchor::MiddleCenter)
{
    UIText look = UIText::Body();
    look.size = UIStyle::kTextSmall;
    look.bold = true;
    look.align = align;
    return look;
}

// A tile of the settings grid: its icon over its caption, the whole tile a button.
Button* Tile(GameObject* grid, const char* name, const char* icon, Setting* setting, void (Setting::*onClick)(),
             Ref<Text>* caption, const char* captionPhrase = nullptr)
{
    // The same size as the cell BuildSetting gives the grid; change both through the two
    // constants.
    GameObject* tile = UINode::Node(grid, name, UiRect::Centered({}, {kTileWidth, kTileHeight}));
    // The tile node has no picture of its own, so its back takes the taps for the button. The icon
    // is taken out of raycasts so that it doesn't catch them instead.
    PopupFrame::SlicedPicture(tile, "Back", UiRect::Stretched(), S::kRow, engine::Color::white())->SetRaycastTarget(true);
    auto* button = tile->AddComponent<Button>();
    button->onClick().Bind(setting, onClick);
    UINode::Picture(tile, "Icon", At({0.5f, 1}, {0.5f, 1}, {0, -10}, {76, 76}), Icon(icon))->SetRaycastTarget(false);
    // The top inset of 90 keeps the caption below the icon, which starts 10 down and is 76 tall,
    // so ends at 86.
    Text* label = UINode::Label(tile, "Caption", UiRect::Stretched(8, 8, 8, 90), "", Caption(), caption);
    // A caption is filled in one of two ways: through the reference handed to the settings, or by
    // a fixed phrase bound here. Each caller uses exactly one of them.
    if (captionPhrase)
        UINode::ShowPhrase(label, captionPhrase);
    return button;
}

// A sound switch: its icon, its caption and the switch, the off picture over the on one while it is off.
void Switch(GameObject* parent, const char* name, const UiRect& rect, const char* icon, Setting* setting,
            void (Setting::*onClick)(), Ref<Text>* caption, Ref<GameObject>* offMark)
{
    GameObject* tile = UINode::Node(parent, name, rect);
    PopupFrame::SlicedPicture(tile, "Back", UiRect::Stretched(), S::kRow, engine::Color::white())->SetRaycastTarget(true);
    tile->AddComponent<Button>()->onClick().Bind(setting, onClick);
    UINode::Picture(tile, "Icon", At({0, 0.5f}, {0, 0.5f}, {16, 0}, {72, 72}), Icon(icon))->SetRaycastTarget(false);
    UIText look = Caption(engine::TextAnchor::MiddleLeft);
    look.size = UIStyle::kTextBody;
    // The insets clear both neighbours: the icon ends at 16 + 72 = 88 from the left and the text
    // starts at 104; the switch takes 20 + 120 = 140 from the right and the text stops at 160.
    UINode::Label(tile, "Caption", UiRect::Stretched(104, 6, 160, 6), "", look, caption);
    // One rectangle for both pictures, so the off picture covers the on one exactly.
    const UiRect knob = At({1, 0.5f}, {1, 0.5f}, {-20, 0}, {120, 70});
    UINode::Picture(tile, "On", knob, S::kToggleOn, UIPalette::GREEN)->SetRaycastTarget(false);
    // Made after the on picture so that it lies over it. Showing or hiding this one object is
    // enough to flip the switch, which is why it alone is handed back; offMark must not be null.
    Image* off = UINode::Picture(tile, "Off", knob, S::kToggleOff, UIPalette::UI_DISABLED);
    off->SetRaycastTarget(false);
    *offMark = off->gameObject();
}

// Returns the popup rather than registering it with the popup manager: the settings component
// holds it and is its way in.
SelectLanguagePopup* BuildLanguagePopup(GameObject* layer)
{
    GameObject* root = UINode::Node(layer, "SelectLanguagePopup", UiRect::Stretched());
    auto* popup = root->AddComponent<SelectLanguagePopup>();
    PopupFrame::Parts frame = PopupFrame::Build(root, {620, 1060}, popup, &SelectLanguagePopup::OnClick_Close);
    UINode::ShowPhrase(frame.title, "SETTING_LANGUAGE_TITLE");
    ScrollList::Parts list =
        ScrollList::Vertical(frame.panel, "List", UiRect::Stretched(10, 28, 10, PopupFrame::kContentTop), 10.0f);
    // Rows belong under the scrolled content, not under the list's outer node.
    popup->i_objLanguageHolder = list.content;

    // The row template hangs from the popup's root, outside the list content, so it doesn't count
    // as a row. Its item component is fully wired here, before the popup gets it.
    GameObject* row = UINode::Node(root, "LanguageTemplate", UiRect::Centered({}, {kListRowWidth, kListRowHeight}));
    auto* item = row->AddComponent<LanguageItem>();
    // Transparent, since the row's look comes from the Enable and Disable children below.
    row->AddComponent<Image>()->SetColor(engine::Color::clear());
    row->AddComponent<Button>()->onClick().Bind(item, &LanguageItem::OnClick_Select);
    UIText name = UIText::Body();
    name.bold = true;
    name.align = engine::TextAnchor::MiddleLeft;
    name.wrap = false;
    // Two complete looks of the same row, one for each state, both stretched over it. The item
    // gets both objects and both name texts, so it has to keep the two names alike.
    GameObject* enable = UINode::Node(row, "Enable", UiRect::Stretched(), &item->i_objEnable);
    PopupFrame::SlicedPicture(enable, "Back", UiRect::Stretched(), S::kRowHighlight, UIPalette::UI_PANEL_INNER);
    // The right inset of 96 leaves room for the check mark, which takes 20 + 60 = 80. The other
    // look uses the same insets, so the name stays put when the state changes.
    UINode::Label(enable, "Name", UiRect::Stretched(32, 0, 96, 0), "", name, &item->i_txtEnable);
    UINode::Picture(enable, "Check", At({1, 0.5f}, {1, 0.5f}, {-20, 0}, {60, 60}), S::kCheck, UIPalette::GREEN)
        ->SetRaycastTarget(false);
    GameObject* disable = UINode::Node(row, "Disable", UiRect::Stretched(), &item->i_objDisable);
    PopupFrame::SlicedPicture(disable, "Back", UiRect::Stretched(), S::kRow, engine::Color::white());
    UINode::Label(disable, "Name", UiRect::Stretched(32, 0, 96, 0), "", name, &item->i_txtDisable);
    popup->i_objLanguageItem = row;
    return popup;
}

// Unlike the language popup, this one is reached through the popup manager, so its root is stored
// in the context's managers at the end and nothing is returned.
void BuildCountryPopup(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "Country", UiRect::Stretched());
    auto* country = root->AddComponent<Country>();
    PopupFrame::Parts frame = PopupFrame::Build(root, {620, 1060}, country, &Country::OnClick_Close);
    UINode::ShowPhrase(frame.title, "SETTING_COUNTRY");
    auto* list = root->AddComponent<CountryList>();
    country->i_objCountryList = list;

    // A grid list whose height the panel manager keeps to its rows.
    GameObject* view = UINode::Node(frame.panel, "List", UiRect::Stretched(30, 28, 30, PopupFrame::kContentTop));
    view->AddComponent<Image>()->SetColor(engine::Color::clear());
    view->AddComponent<engine::RectMask2D>();
    // Anchored along the view's top edge with the pivot at the top, so a change of height extends
    // the grid downwards and the first row stays in place. The zero width means as wide as the
    // view; the height is set later by the panel manager.
    UiRect gridRect;
    gridRect.anchorMin = {0, 1};
    gridRect.anchorMax = {1, 1};
    gridRect.pivot = {0.5f, 1};
    gridRect.size = {0, 0};
    GameObject* grid = UINode::Node(view, "Grid", gridRect);
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({kListRowWidth, kListRowHeight});
    layout->SetSpacing({0, 8});
    // One column is a condition of VScrollPanelManager, whose height formula counts each item as a
    // row.
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 1);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(engine::RectTransform::Of(grid->transform()));
    scroll->SetHorizontal(false);
    auto* panel = view->AddComponent<VScrollPanelManager>();
    // The holder and the grid are the same node: rows are added under it and its height is what
    // gets adjusted. With either reference missing the manager leaves the height alone.
    panel->ITEM_HOLDER_RECT = engine::RectTransform::Of(grid->transform());
    panel->GRID = layout;
    list->i_objCountryListPanel = panel;

    GameObject* row = UINode::Node(root, "CountryTemplate", UiRect::Centered({}, {kListRowWidth, kListRowHeight}));
    auto* item = row->AddComponent<CountryItem>();
    // The item keeps this picture as its background, so the row's look can be changed from there.
    Image* back = row->AddComponent<Image>();
    item->i_imgBackground = back;
    row->AddComponent<Button>()->onClick().Bind(item, &CountryItem::OnClick);
    UINode::Icon(row, "Flag", At({0, 0.5f}, {0, 0.5f}, {20, 0}, {96, 64}), &item->i_imgFlag);
    UIText name = UIText::Body();
    name.align = engine::TextAnchor::MiddleLeft;
    name.wrap = false;
    UINode::Label(row, "Name", UiRect::Stretched(136, 0, 20, 0), "", name, &item->i_txtCountryName);
    list->i_objCountryItem = row;
    ctx.popups->i_objCountry = root;
}

Setting* BuildSetting(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "Setting", UiRect::Stretched());
    auto* setting = root->AddComponent<Setting>();
    PopupFrame::Parts frame = PopupFrame::Build(root, {kPanelWidth, 1084}, setting, &Setting::OnClick_Close);
    setting->i_txtTitle = frame.title;
    GameObject* panel = frame.panel;

    // Everything is stacked from here: the first switch takes 96, the second starts at 108 and
    // ends at 204, and the menu starts at 220.
    const float top = PopupFrame::kContentTop;
    Switch(panel, "BGM", UiRect::TopBand(top, 96, 24), "MusicOn", setting, &Setting::OnClick_BGMSound,
           &setting->i_txtBGM, &setting->i_objBGMCheck);
    Switch(panel, "Effect", UiRect::TopBand(top + 108, 96, 24), "SoundOn", setting, &Setting::OnClick_EffectSound,
           &setting->i_txtEffect, &setting->i_objEffectCheck);

    // Height for three rows of tiles and the two gaps between them: 3 * 168 + 2 * 14 = 532. Nine
    // tiles in three columns fill it, so a tenth would need another row here. The 14 must match
    // the vertical spacing set below.
    GameObject* grid = UINode::Node(panel, "Menu", UiRect::TopBand(top + 220, 3 * kTileHeight + 2 * 14, 24));
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({kTileWidth, kTileHeight});
    layout->SetSpacing({17, 14});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    Tile(grid, "Language", "Language", setting, &Setting::OnClick_Language, &setting->i_txtLanguage);
    Tile(grid, "Support", "Support", setting, &Setting::OnClick_Suppot, &setting->i_txtSuppot);
    Tile(grid, "Community", "Community", setting, &Setting::OnClick_FacebookPage, nullptr, "SETTING_COMMUNITY");
    Tile(grid, "SignIn", "SignIn", setting, &Setting::OnClick_Google, &setting->i_txtGoogle);
    Tile(grid, "CloudSave", "CloudSave", setting, &Setting::OnClick_CloudSave, nullptr, "SETTING_CLOUD_SAVE");
    Tile(grid, "CloudLoad", "CloudLoad", setting, &Setting::OnClick_CloudLoad, nullptr, "SETTING_CLOUD_LOAD");
    Tile(grid, "RewardCheck", "RewardCheck", setting, &Setting::OnClick_CheckProcess, nullptr, "SETTING_REWARD_CHECK");
    Tile(grid, "Country", "Country", setting, &Setting::OnClick_Country, nullptr, "SETTING_COUNTRY");
    // The only tile whose object is kept, which lets the settings act on the whole tile and not
    // just its caption.
    setting->i_objGDPRButton =
        Tile(grid, "Privacy", "Privacy", setting, &Setting::OnClick_GDPR, nullptr, "SETTING_PRIVACY")->gameObject();
    // The sign-in button of the settings' first design, kept hidden; the sign-in tile above does its work.
    setting->i_objGoogleButton = UINode::Node(panel, "GoogleButton", UiRect::Centered({}, {10, 10}));

    // The player's id and the build's version, quiet, above the done button.
    GameObject* id = UINode::Node(panel, "UserId", UiRect::BottomBand(160, 52, 40));
    UINode::Picture(id, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {52, 52}), Icon("UserId"))->SetRaycastTarget(false);
    UIText idText = UIText::Number();
    idText.size = UIStyle::kTextSmall;
    idText.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(id, "Id", UiRect::Stretched(64, 0, 0, 0), "", idText, &setting->i_txtUserID);
    UIText version = UIText::Body();
    version.size = UIStyle::kTextSmall;
    version.color = UIPalette::UI_DISABLED_SHADE;
    version.align = engine::TextAnchor::MiddleRight;
    // Shares the band of the player's id; the id is aligned left and the version right, so they
    // sit at opposite ends of one line.
    UINode::Label(panel, "Version", UiRect::BottomBand(160, 52, 40), "", version, &setting->i_txtVersion);
    // Closes through the same handler as the frame. The label is created empty and passed on as
    // i_txtDone.
    Button* done = UINode::PushButton(panel, "Done", UiRect::BottomBand(40, UIStyle::kButtonHeight, 150),
                                      UIButtonKind::Main, "", setting, &Setting::OnClick_Close);
    setting->i_txtDone = UINode::ButtonLabel(done);
    ctx.popups->i_objSetting = root;
    return setting;
}

// The flags of every country in the table, and the three award tiers, as the screens' sprite sets.
void BuildSpriteSets()
{
    GameObject* flags = GameObject::Create("FlagSprite");
    auto* flagSprite = flags->AddComponent<FlagSprite>();
    // A country whose flag can't be loaded is skipped, so positions in the flag list need not
    // match positions in the country table.
    for (const CountryData& country : CountryDataManager::Instance().CountryDataArray())
        if (Sprite flag = Sprite::Load(std::string(S::kFlag) + country.Code))
            flagSprite->i_asprFlag.push_back(std::move(flag));
    GameObject* tiers = GameObject::Create("UISprite");
    auto* uiSprite = tiers->AddComponent<UISprite>();
    // Added even when a load gives nothing, unlike the flags: the position is the tier index that
    // GetSubAchievement looks up, so no entry may be dropped.
    for (int i = 0; i < 3; ++i)
        uiSprite->i_asprSubAchievement.push_back(Sprite::Load(std::string(S::kTier) + std::to_string(i)));
}

} // namespace

void BuildSettingScreens(UIBuildContext& ctx)
{
    ctx.uiManager->gameObject()->AddComponent<SettingTasks>();
    BuildSpriteSets();
    // The settings first, its language and country lists over it.
    Setting* setting = BuildSetting(ctx.popupLayer, ctx);
    // Needs the settings component from the step before.
    setting->m_Language = BuildLanguagePopup(ctx.popupLayer);
    BuildCountryPopup(ctx.popupLayer, ctx);
}

} // namespace zib
