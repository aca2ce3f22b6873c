/*
 * Builds the stage screen's node tree: a tab with the stage grid and the challenge tile, and a tab
 * with the daily word and the missions. BuildStageScreen makes the screen component and the common
 * tab frame, then the two page builders add their content to that frame. Components are created
 * before their children, because buttons bind to them and labels store their pointers in their
 * fields. Most texts are left empty, and the stage tile built here is only the template that
 * Popup_Stage copies.
 */
#include "ui/lobby/stage/StageScreens.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "ui/frame/ButtonSound.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/lobby/CurrentDailyMissionInfo.hpp"
#include "ui/lobby/DailyRewardItem.hpp"
#include "ui/lobby/DailyRewardList.hpp"
#include "ui/lobby/LobbyLook.hpp"
#include "ui/lobby/QuestGauge.hpp"
#include "ui/lobby/SubMissionItem.hpp"
#include "ui/lobby/SubMissionList.hpp"
#include "ui/lobby/TabScreenLook.hpp"
#include "ui/lobby/stage/Popup_Stage.hpp"
#include "ui/lobby/stage/StageScroll_Item.hpp"
#include "ui/lobby/stage/Stage_UI.hpp"
#include "ui/lobby/stage/TabQuest.hpp"

namespace zib {

namespace {

using engine::UiRect;

// The stage grid: four tiles a row, climbing from the first stage at the bottom left.
constexpr float kCellWidth = 150.0f;
constexpr float kCellHeight = 176.0f;
constexpr float kSpacingX = 16.0f;
// With the cell height this makes a row pitch of 196, which Popup_Stage::ScrollY works out again
// from the grid itself.
constexpr float kSpacingY = 20.0f;
constexpr int kPaddingY = 24;
// Four columns need 4 x 150 + 3 x 16 = 648 plus 6 of padding on both sides, 660 in all; a wider
// cell or gap has to fit the list's width.
constexpr int kColumns = 4;
// Used for the tile and for the space kept free under the list, so the two move together.
constexpr float kChallengeHeight = 200.0f;

// Sets anchors and pivot freely. The values fill the struct by position, so their order has to
// match UiRect's fields.
UiRect Rect(engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 pos,
            engine::Vector2 size)
{
    return {anchorMin, anchorMax, pivot, pos, size};
}

// One tile of the grid (the template every stage is copied from).
GameObject* BuildStageTemplate(GameObject* holder, Popup_Stage* page)
{
    Image* tile = LobbyLook::Frame(holder, "StageTemplate", UiRect::Centered({0, 0}, {kCellWidth, kCellHeight}),
                                   "Sprite/UI/Lobby/StageTile", UIPalette::UI_SECOND);
    GameObject* node = tile->gameObject();
    // The parts made below are stored in this entry, which is how the tile is reached once it has
    // a stage.
    auto* entry = node->AddComponent<StageScroll_Item>();
    entry->i_imgTile = tile;
    node->AddComponent<ButtonSound>();
    auto* button = node->AddComponent<Button>();
    entry->i_btnStart = button;
    // The entry is passed as its base type so that stage tiles and the challenge tile can share
    // one handler.
    button->onClick().Bind(page, &Popup_Stage::OnButtonStartGame, static_cast<StageScroll_Item*>(entry));
    UIText number = UIText::Button();
    number.size = 60;
    number.wrap = false;
    UINode::Label(node, "Name", UiRect::Stretched(8, 60, 8, 16), "", number, &entry->obj_level_txt_);
    GameObject* stars = UINode::Node(node, "Stars", UiRect::BottomBand(14, 44, 12));
    for (int i = 0; i < StageScroll_Item::kStarMax; ++i) {
        // Places the stars around the middle one: index 0 at -40, 1 at 0 and 2 at 40, with the
        // middle one raised by 4.
        const float x = (static_cast<float>(i) - 1.0f) * 40.0f;
        Image* slot = UINode::Picture(stars, "Star" + std::to_string(i), UiRect::Centered({x, i == 1 ? 4.0f : 0.0f}, {40, 40}),
                                      LobbyLook::kStarOffSmall, UIPalette::UI_DISABLED);
        slot->SetRaycastTarget(false);
        // The earned star covers its grey slot completely and starts hidden, so showing it is
        // enough to light the slot.
        Image* earned = UINode::Picture(slot->gameObject(), "On", UiRect::Stretched(), LobbyLook::kStarOnSmall, UIPalette::GOLD);
        earned->SetRaycastTarget(false);
        earned->gameObject()->SetActive(false);
        // Pushed from left to right, so an index in this list is the star's position.
        entry->obj_img_stars_.push_back(earned->gameObject());
    }
    Image* lock = UINode::Picture(node, "Lock", UiRect::Pinned({1.0f, 1.0f}, {14, 14}, {64, 64}), LobbyLook::kLock,
                                  UIPalette::UI_OUTLINE);
    // Lock and stars let touches through to the tile, whose button should react wherever it is
    // tapped.
    lock->SetRaycastTarget(false);
    entry->obj_lock_ = lock->gameObject();
    return node;
}

void BuildStagePage(TabScreenLook::Parts& parts, StageScreenParts& out)
{
    GameObject* node = TabScreenLook::PageNode(parts, "Stages");
    auto* page = node->AddComponent<Popup_Stage>();
    TabScreenLook::AddTab(parts, page, StageScreenParts::kStageTab, 2, "IconStage", "STAGE_TITLE");
    TabScreenLook::PageTitle(node, &page->i_txtTitle);

    // The bottom inset is the challenge tile's 200 plus a gap of 24.
    GameObject* list = UINode::Node(node, "List", UiRect::Stretched(UIStyle::kSafeMargin, kChallengeHeight + 24,
                                                                    UIStyle::kSafeMargin, 0));
    // Cuts off the rows that reach beyond the list, which would otherwise be drawn over the
    // challenge tile.
    list->AddComponent<engine::RectMask2D>();
    // The list takes the drags that scroll it, between the tiles too.
    list->AddComponent<Image>()->SetColor(engine::Color::clear());
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    page->scrollRect = scroll;
    // Stretched in width but anchored and pivoted at mid-height. ScrollY depends on this: its
    // limits lie evenly on both sides of 0, which is the centred position.
    GameObject* holder = UINode::Node(list, "Holder", Rect({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
    auto* grid = holder->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({kCellWidth, kCellHeight});
    grid->SetSpacing({kSpacingX, kSpacingY});
    grid->SetPadding({6, 6, kPaddingY, kPaddingY});
    // Filling starts at the lower left, so with four columns the fifth tile begins the second row,
    // above the first.
    grid->SetStartCorner(engine::GridLayoutGroup::Corner::LowerLeft);
    grid->SetChildAlignment(engine::TextAnchor::LowerCenter);
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kColumns);
    // The height follows the rows: ten of them give 10 x 176 + 9 x 20 + 48 = 1988. ScrollY reads
    // this height to find how far the list may move.
    holder->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(engine::RectTransform::Of(holder->transform()));
    page->trans_list_holder_ = engine::RectTransform::Of(holder->transform());
    // The template is a child of the grid itself; Popup_Stage::Awake hides it, so that it does not
    // take up a cell of its own.
    page->pref_stage_list_item_ = BuildStageTemplate(holder, page);

    // The challenge run, under the list.
    Image* tile = LobbyLook::Frame(node, "Challenge", UiRect::BottomBand(0, kChallengeHeight, UIStyle::kSafeMargin + 16),
                                   "Sprite/UI/Lobby/ChallengeTile", UIPalette::UI_WARN);
    GameObject* challengeNode = tile->gameObject();
    // This derived type is what OnButtonStartGame looks for to start a challenge instead of a
    // stage.
    auto* challenge = challengeNode->AddComponent<StageScroll_Item_Challenge>();
    challengeNode->AddComponent<ButtonSound>();
    auto* button = challengeNode->AddComponent<Button>();
    challenge->i_btnStart = button;
    button->onClick().Bind(page, &Popup_Stage::OnButtonStartGame, static_cast<StageScroll_Item*>(challenge));
    UIText title = UIText::Button();
    title.size = UIStyle::kTextTitle;
    title.wrap = false;
    UINode::PhraseLabel(challengeNode, "Title", UiRect::Stretched(210, 36, 24, 24), "STAGE_CHALLENGE", title);
    // Popup_Stage shows this node itself and makes no copies of it, unlike the stage template.
    page->pref_stage_list_item_challenge = challengeNode;
    (void)out;
}

// One day of the five-day strip.
void BuildDayCell(GameObject* strip, int day)
{
    // Only the size matters here, as the strip's layout group sets the position. Five cells of 112
    // with gaps of 10 take 600.
    Image* background = LobbyLook::Frame(strip, "Day" + std::to_string(day), UiRect::Centered({0, 0}, {112, 140}),
                                         "Sprite/UI/Lobby/DayCell", engine::Color::white());
    GameObject* node = background->gameObject();
    auto* cell = node->AddComponent<DailyRewardItem>();
    cell->i_imgBackground = background;
    UIText label = LobbyLook::Caption(UIStyle::kTextSmall);
    UINode::Label(node, "Day", UiRect::TopBand(8, 36, 4), "", label, &cell->i_txtDay);
    UINode::Icon(node, "Icon", UiRect::Centered({0, -4}, {60, 60}), &cell->i_imgPaymentType);
    UINode::Label(node, "Count", UiRect::BottomBand(12, 34, 4), "", label, &cell->i_txtCoinCount);
    Image* check = UINode::Picture(node, "Check", UiRect::Pinned({1.0f, 1.0f}, {10, 10}, {56, 56}), LobbyLook::kCheck,
                                   UIPalette::GREEN);
    // The mark hangs over the cell's corner and should not catch touches.
    check->SetRaycastTarget(false);
    cell->i_objCheckMark = check->gameObject();
}

void BuildDailyWord(GameObject* page, TabQuest* quest)
{
    // The panel takes the top 452 of the page; the missions panel starts at 468, which leaves a
    // gap of 16. Change both together.
    GameObject* panel = UINode::Panel(page, "DailyWord", UiRect::TopBand(0, 452, UIStyle::kSafeMargin));
    UIText heading = UIText::Title();
    heading.size = 44;
    UINode::Label(panel, "Title", UiRect::TopBand(20, 56, 32), "", heading, &quest->i_txtDailyQuest);
    Button* help = UINode::PushButton(panel, "Info", UiRect::Pinned({1.0f, 1.0f}, {-12, -8}, {96, 104}),
                                      UIButtonKind::Round, "?", quest, &TabQuest::OnClick_DailyChallengeInfo);
    // The label is looked up because PushButton returns only the button, and it may be absent.
    if (Text* mark = UINode::ButtonLabel(help))
        mark->SetFontSize(56);
    // Sits on the panel, while the word and time labels it fills are placed in the nodes below.
    auto* info = panel->AddComponent<CurrentDailyMissionInfo>();
    GameObject* plate = LobbyLook::Frame(panel, "Word", UiRect::TopBand(112, 96, 48), "Sprite/UI/Hud/Plate", UIPalette::UI_OUTLINE)
                            ->gameObject();
    UIText word = UIText::Hud();
    word.size = 60;
    word.align = engine::TextAnchor::MiddleCenter;
    UINode::Label(plate, "Text", UiRect::Stretched(16, 4, 16, 4), "", word, &info->i_txtMissionWord);
    UIText time = UIText::Body();
    time.size = UIStyle::kTextSmall;
    UINode::Label(panel, "Time", UiRect::TopBand(212, 40, 32), "", time, &info->i_txtDescription);
    GameObject* strip = UINode::Node(panel, "Days", UiRect::BottomBand(28, 140, 28));
    auto* row = strip->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    strip->AddComponent<DailyRewardList>();
    // Days count from 1, and the node names follow, from "Day1" on.
    for (int day = 1; day <= DailyRewardItem::kLastDay; ++day)
        BuildDayCell(strip, day);
}

// One mission: what to do with its progress, and its skip button or clear mark at the right.
void BuildMissionRow(GameObject* list, SubMissionList* owner, int index)
{
    GameObject* node = LobbyLook::Frame(list, "Mission" + std::to_string(index), UiRect::Centered({0, 0}, {624, 128}),
                                        LobbyLook::kRow, UIPalette::UI_PANEL_INNER)
                           ->gameObject();
    auto* row = node->AddComponent<SubMissionItem>();
    // The row keeps a pointer to its list, so the list component has to exist before the rows are
    // built.
    row->m_SubMissionList = owner;
    UIText text = UIText::Body();
    text.size = UIStyle::kTextSmall;
    text.align = engine::TextAnchor::MiddleLeft;
    // The right inset of 188 keeps long texts clear of the skip button: 164 wide, 16 from the
    // edge, and 8 between.
    UINode::Label(node, "Description", UiRect::Stretched(24, 44, 188, 10), "", text, &row->i_txtDescription);
    GameObject* bar = LobbyLook::Frame(node, "Progress", UiRect::Pinned({0.0f, 0.0f}, {24, 14}, {300, 26}),
                                       LobbyLook::kBarFrame, UIPalette::UI_OUTLINE)
                          ->gameObject();
    Image* fill = LobbyLook::Frame(bar, "Fill", UiRect::Stretched(4, 4, 4, 4), LobbyLook::kBarFill, UIPalette::GOLD);
    // A filled image is cut to its fill amount, so the bar can grow from the side without being
    // resized.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    row->i_imgProgressBar = fill;
    UIText percent = UIText::Number();
    percent.size = UIStyle::kTextSmall;
    percent.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(node, "Percent", UiRect::Pinned({0.0f, 0.0f}, {336, 8}, {100, 38}), "", percent, &row->i_txtProgress);

    // Both skip buttons get this same rectangle, so only one of them should be shown at a time.
    const UiRect buttonRect = UiRect::Pinned({1.0f, 0.5f}, {-16, 0}, {164, 100});
    UIText small = UIText::Button();
    small.size = UIStyle::kTextSmall;
    small.wrap = false;
    Button* pay = UINode::PushButton(node, "SkipPay", buttonRect, UIButtonKind::Main, "", row, &SubMissionItem::OnClick_Purchase);
    row->i_btnSkipCoin = pay->gameObject();
    // The button's own label is switched off because the word and the price are separate labels on
    // two lines.
    if (Text* label = UINode::ButtonLabel(pay))
        label->gameObject()->SetActive(false);
    UINode::Label(pay->gameObject(), "Skip", UiRect::TopBand(8, 36, 8), "", small, &row->i_txtSkipCoin);
    UINode::Icon(pay->gameObject(), "Currency", UiRect::Pinned({0.0f, 0.0f}, {22, 14}, {44, 44}), &row->i_imgSkipCurrency);
    // A copy, so that the left alignment does not reach the ad button's label, which uses the same
    // style further down. The price starts at 70, just after the icon, which ends at 22 + 44 = 66.
    UIText price = small;
    price.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(pay->gameObject(), "Price", UiRect::Pinned({0.0f, 0.0f}, {70, 14}, {88, 44}), "", price, &row->i_txtSkipPrice);

    // Leads to the same handler as the paid skip; the handler gets no argument that tells which
    // button was pressed.
    Button* ad = UINode::PushButton(node, "SkipAd", buttonRect, UIButtonKind::Second, "", row, &SubMissionItem::OnClick_Purchase);
    row->i_btnSkipAD = ad->gameObject();
    if (Text* label = UINode::ButtonLabel(ad))
        label->gameObject()->SetActive(false);
    // As the paid skip: the word on top, what it costs (an ad) under it.
    UINode::Label(ad->gameObject(), "Skip", UiRect::TopBand(8, 36, 8), "", small, &row->i_txtSkipAD);
    UINode::Picture(ad->gameObject(), "Video", UiRect::Pinned({0.5f, 0.0f}, {0, 12}, {48, 48}), "Sprite/UI/Glyph/Video",
                    engine::Color::clear())
        ->SetRaycastTarget(false);

    Image* clear = UINode::Picture(node, "Clear", UiRect::Pinned({1.0f, 0.5f}, {-48, 0}, {96, 96}),
                                   "Sprite/UI/Lobby/ClearStamp", UIPalette::GREEN);
    clear->SetRaycastTarget(false);
    row->i_objClear = clear->gameObject();
    // Hidden at first, because it lies over the place of the skip buttons.
    clear->gameObject()->SetActive(false);
}

void BuildMissions(GameObject* page, TabQuest* quest)
{
    GameObject* panel = UINode::Panel(page, "Missions", UiRect::Stretched(UIStyle::kSafeMargin, 0, UIStyle::kSafeMargin, 468));
    // The top inset of 96 leaves room for the heading and the reward gauge, which is 96 high.
    GameObject* rows = UINode::Node(panel, "Rows", UiRect::Stretched(24, 24, 24, 96));
    auto* list = rows->AddComponent<SubMissionList>();
    UIText heading = UIText::Title();
    heading.size = 44;
    heading.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(panel, "Title", UiRect::Pinned({0.0f, 1.0f}, {32, -20}, {300, 56}), "", heading, &list->i_txtMission);
    // The set's reward gauge, tall enough for a thumb: a tap shows the set's popup.
    GameObject* reward = UINode::Node(panel, "Reward", UiRect::Pinned({1.0f, 1.0f}, {-32, 0}, {300, 96}));
    // Fully transparent, but it gives the button an area that takes touches, including the gaps
    // between gauge, icon and number.
    reward->AddComponent<Image>()->SetColor(engine::Color::clear());
    reward->AddComponent<Button>()->onClick().Bind(quest, &TabQuest::OnClick_MissionSet);
    reward->AddComponent<ButtonSound>();
    GameObject* gauge = LobbyLook::Frame(reward, "Gauge", UiRect::Pinned({0.0f, 0.5f}, {0, 0}, {150, 28}),
                                         LobbyLook::kBarFrame, UIPalette::UI_OUTLINE)
                            ->gameObject();
    Image* fill = LobbyLook::Frame(gauge, "Fill", UiRect::Stretched(4, 4, 4, 4), LobbyLook::kBarFill, UIPalette::GOLD);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    // The component sits on the gauge's frame and is given the inner image, so only the fill
    // changes and the frame stays whole.
    gauge->AddComponent<QuestGauge>()->i_imgGaugeBar = fill;
    // Laid out from left to right: the gauge ends at 150, the icon covers 164 to 220 and the
    // number starts at 222.
    LobbyLook::ItemIcon(reward, "Icon", UiRect::Pinned({0.0f, 0.5f}, {164, 0}, {56, 56}), "S_MULTIPLY_SCORE");
    UIText multiplier = UIText::Number();
    multiplier.size = 36;
    multiplier.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(reward, "Multiplier", UiRect::Pinned({0.0f, 0.5f}, {222, 0}, {80, 56}), "", multiplier,
                  &list->i_txtScoreMultiplier);
    // Stacks the missions from the top, so the position given in BuildMissionRow does not count.
    // Three rows of 128 with gaps of 12 need 408.
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(12);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Builds a fixed set of three rows; the index only goes into the node's name.
    for (int i = 0; i < 3; ++i)
        BuildMissionRow(rows, list, i);
}

void BuildQuestPage(TabScreenLook::Parts& parts)
{
    GameObject* node = TabScreenLook::PageNode(parts, "Quests");
    auto* page = node->AddComponent<TabQuest>();
    TabScreenLook::AddTab(parts, page, StageScreenParts::kQuestTab, 2, "IconQuest", "QUEST_TITLE");
    TabScreenLook::PageTitle(node, &page->i_txtTitle);
    // Both halves get the page's TabQuest, because the help button and the reward gauge call its
    // handlers.
    BuildDailyWord(node, page);
    BuildMissions(node, page);
}

} // namespace

StageScreenParts BuildStageScreen(GameObject* lobbyRoot, UIBuildContext&)
{
    StageScreenParts out;
    GameObject* root = UINode::Node(lobbyRoot, "StageUI", UiRect::Stretched());
    // The screen component comes first, as the tab frame is built around it and the pages are
    // added to that frame.
    out.screen = root->AddComponent<Stage_UI>();
    TabScreenLook::Parts parts = TabScreenLook::Build(root, out.screen);
    // The stage page is added before the quest page; each gives its own tab constant to AddTab.
    BuildStagePage(parts, out);
    BuildQuestPage(parts);
    return out;
}

} // namespace zib
