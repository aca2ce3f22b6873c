/*
 * Builds the node trees of the popups, the notification banners and the awards tab in code, and
 * wires their widgets into the screen components. BuildPopupScreens is the entry: it expects a
 * UIBuildContext whose layers, canvas and popup manager are already set. Each popup builder makes
 * a root on the popup layer, adds the component, fills its references and hands the root to the
 * popup manager. The banners register with a TopNotificationManager on the top canvas instead.
 * Children made later lie in front of earlier ones, so the order of the calls is part of the
 * layout.
 */
#include "ui/popup/PopupScreens.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "ui/frame/PopupFrame.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/frame/ScrollList.hpp"
#include "ui/popup/AchievementItem.hpp"
#include "ui/popup/AchievementList.hpp"
#include "ui/frame/TabButton.hpp"
#include "ui/frame/TabManager.hpp"
#include "ui/popup/AwardReward.hpp"
#include "ui/popup/TabAchievement.hpp"
#include "ui/popup/CurtainCall.hpp"
#include "ui/popup/DailyChallengePopup.hpp"
#include "ui/popup/MissionPopup.hpp"
#include "ui/popup/MissionProgressBar.hpp"
#include "ui/popup/WeeklyEvent.hpp"
#include "ui/popup/CompleteDailyMission.hpp"
#include "ui/popup/CompleteMissionSet.hpp"
#include "ui/popup/CompleteSubAchievement.hpp"
#include "ui/popup/CompleteSubMission.hpp"
#include "ui/popup/CompleteWeeklyEvent.hpp"
#include "ui/popup/DailyMissionWord.hpp"
#include "ui/popup/MessageBox.hpp"
#include "ui/popup/ReceiveReward.hpp"
#include "ui/popup/TopNotificationManager.hpp"
#include "ui/popup/WeeklyRankingReward.hpp"

namespace zib {

namespace {

using engine::UiRect;
using engine::Vector2;
// The arguments are anchor, pivot, position and size. Anchor {0, 1} is the parent's top left
// corner and y grows upward, so offsets down from the top are negative.
constexpr auto At = PopupFrame::PinnedAt;
namespace S = PopupSprites;

// ------------------------------------------------------------------------------------------------ banners

constexpr float kBannerWidth = 720.0f - 2.0f * UIStyle::kSafeMargin;
// The banner's inner offsets are fixed numbers measured against this height, so a change here
// means checking the socket, the caption and BannerLine as well.
constexpr float kBannerHeight = 128.0f;
// The round socket at the banner's left end, from its left and top edges.
constexpr Vector2 kSocket{56.0f, -60.0f};
// Centred on kSocket, the icon covers 14 to 98 from the left and 18 to 102 from the top; text
// starting at 116 leaves a gap of 18.
constexpr float kSocketIcon = 84.0f;
// Right of the socket.
constexpr float kBannerTextLeft = 116.0f;

// What BuildBanner gives back besides the panel: the node to hang more children on and the
// socket's image. BuildTopNotifications reuses one instance, so its values must be used before the
// next BuildBanner call overwrites them.
struct Banner {
    GameObject* node = nullptr;
    Image* socket = nullptr;
};

// A banner panel: hidden above the top edge, its picture in the socket at the left and its caption beside it.
template <class Panel>
Panel* BuildBanner(GameObject* root, const char* name, const char* captionPhrase, Banner& out)
{
    GameObject* node = UINode::Node(root, name, At({0.5f, 1}, {0.5f, 1}, {0, 0}, {kBannerWidth, kBannerHeight}));
    auto* panel = node->AddComponent<Panel>();
    // The node hangs by its top centre. At y 168 (128 + 40) its lower edge is still 40 above the
    // root's top edge, so it is out of view; at minus kSafeMargin its upper edge lies that far
    // below the top.
    panel->i_fTop_Y = kBannerHeight + 40.0f;
    panel->i_fBottom_Y = -UIStyle::kSafeMargin;
    PopupFrame::SlicedPicture(node, "Back", UiRect::Stretched(), S::kBanner, UIPalette::UI_PANEL);
    out.node = node;
    out.socket = UINode::Icon(node, "Icon", At({0, 1}, {0.5f, 0.5f}, kSocket, {kSocketIcon, kSocketIcon}));
    // A null phrase gives a banner without a caption; MessageBox uses this and takes the height
    // for its own text.
    if (captionPhrase) {
        UIText caption = UIText::Body();
        caption.bold = true;
        caption.align = engine::TextAnchor::MiddleLeft;
        caption.wrap = false;
        UINode::PhraseLabel(node, "Caption", At({0, 1}, {0, 1}, {kBannerTextLeft, -14}, {kBannerWidth - kBannerTextLeft - 24, 44}),
                            captionPhrase, caption);
    }
    return panel;
}

// The text under a banner's caption.
UiRect BannerLine(float rightReserve = 24.0f)
{
    // The caption covers 14 to 58 from the top; this line covers 60 to 112 of the banner's 128. A
    // larger rightReserve shortens it to make room at the right end: the ranking banner passes 220
    // because its count group takes up 24 + 180 = 204 there.
    return At({0, 1}, {0, 1}, {kBannerTextLeft, -60}, {kBannerWidth - kBannerTextLeft - rightReserve, 52});
}

// "x{0}" beside an icon, at the right end of a banner.
Text* BannerCount(GameObject* node, const char* name, float right, Ref<Image>* icon, const char* sprite = nullptr)
{
    // right is the gap between the group's right edge and the banner's. With a width of 180, the
    // gaps 24 and 224 place two groups at 24 to 204 and 224 to 404 from the right, 20 apart.
    GameObject* group = UINode::Node(node, name, At({1, 0.5f}, {1, 0.5f}, {-right, -6}, {180, 60}));
    // An icon reference takes precedence over a sprite name. With neither, as for the ranking
    // reward, the group holds just its number.
    if (icon || sprite) {
        Image* image = icon ? UINode::Icon(group, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), icon)
                            : UINode::Picture(group, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), sprite);
        image->SetRaycastTarget(false);
    }
    UIText count = UIText::Number();
    count.align = engine::TextAnchor::MiddleLeft;
    count.wrap = false;
    // The left inset of 62 clears the 56 wide icon and leaves 6 between it and the number.
    return UINode::Label(group, "Count", UiRect::Stretched(62, 0, 0, 0), "", count);
}

void BuildTopNotifications(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "TopNotification", UiRect::Stretched());
    auto* manager = root->AddComponent<TopNotificationManager>();
    Banner b;

    // The daily word: its letters in a row under the caption, each on a dark plate.
    auto* word = BuildBanner<DailyMissionWord>(root, "DailyMissionWord", "QUEST_DAILY_QUEST", b);
    // This banner's picture is fixed, so it is loaded here. Where the picture depends on the
    // event, the socket is handed to the panel instead and SetData fills it.
    b.socket->SetSprite(engine::Sprite::Load(S::kQuest));
    GameObject* grid = UINode::Node(b.node, "Letters", BannerLine());
    auto* row = grid->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(6.0f);
    word->i_objGrid = grid;
    // A child of the banner and not of the grid: ObtainOneLetter clears the grid on a new word and
    // LetterCount counts its children, so a template in there would be removed and counted as a
    // letter. DailyMissionWord hides it in Awake.
    GameObject* letter = UINode::Node(b.node, "LetterTemplate", At({0, 0}, {0, 0}, {0, 0}, {44, 52}));
    PopupFrame::SlicedPicture(letter, "Plate", UiRect::Stretched(), S::kLetterPlate, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    UIText glyph = UIText::Number();
    glyph.size = UIStyle::kTextBody;
    glyph.color = DailyMissionWord::kMissing;
    glyph.outline = true;
    // The text sits on a child of the template, behind which the plate is drawn; TextOf finds it
    // by searching the children.
    UINode::Label(letter, "Letter", UiRect::Stretched(), "", glyph);
    word->i_objLetterText = letter;
    manager->i_objDailyMissionWord = word;

    auto* daily = BuildBanner<CompleteDailyMission>(root, "CompleteDailyMission", "TOP_NOTICE_DAILY_WORD_DONE", b);
    daily->i_imgRewardIcon = b.socket;
    // This look serves the reward and ranking banners further down too, so a change here shows in
    // all three.
    UIText number = UIText::Number();
    number.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(b.node, "RewardCount", BannerLine(), "", number, &daily->i_txtRewardCount);
    manager->i_objCompleteDailyMission = daily;

    auto* mission = BuildBanner<CompleteSubMission>(root, "CompleteSubMission", "TOP_NOTICE_MISSION_DONE", b);
    b.socket->SetSprite(engine::Sprite::Load(S::kQuest));
    // Shared with the title of the award banner below.
    UIText line = UIText::Body();
    line.align = engine::TextAnchor::MiddleLeft;
    line.size = UIStyle::kTextSmall;
    UINode::Label(b.node, "Mission", BannerLine(), "", line, &mission->i_txtMission);
    manager->i_objCompleteSubMission = mission;

    auto* set = BuildBanner<CompleteMissionSet>(root, "CompleteMissionSet", "TOP_NOTICE_MISSION_SET_DONE", b);
    b.socket->SetSprite(engine::Sprite::Load(S::kClearStamp));
    // The joined sprite name is a temporary that lives until the end of this statement, so the
    // pointer from c_str() is valid during the call but must not be kept after it.
    set->i_txtRewardMultiplier =
        BannerCount(b.node, "Multiplier", 224, nullptr, (std::string(S::kItemIcon) + "S_MULTIPLY_SCORE").c_str());
    set->i_txtRewardKeyCount = BannerCount(b.node, "Keys", 24, nullptr, (std::string(S::kItemIcon) + "PEANUT").c_str());
    manager->i_objCompleteMissionSet = set;

    auto* award = BuildBanner<CompleteSubAchievement>(root, "CompleteSubAchievement", "TOP_NOTICE_AWARD", b);
    award->i_imgIcon = b.socket;
    UINode::Label(b.node, "Title", BannerLine(), "", line, &award->i_txtTitle);
    manager->i_objCompleteSubAchievement = award;

    auto* weekly = BuildBanner<CompleteWeeklyEvent>(root, "CompleteWeeklyEvent", "TOP_NOTICE_WEEKLY_DONE", b);
    // This banner has no line under its caption; the item in the socket is its one changing part.
    weekly->i_imgIcon = b.socket;
    manager->i_objCompleteWeeklyEvent = weekly;

    auto* message = BuildBanner<MessageBox>(root, "MessageBox", nullptr, b);
    b.socket->SetSprite(engine::Sprite::Load(S::kNotice));
    UIText text = UIText::Body();
    text.align = engine::TextAnchor::MiddleLeft;
    // Anchored to the middle of the left edge and 100 high, so a wrapped message can use the space
    // that a caption and a line take in the other banners.
    UINode::Label(b.node, "Message", At({0, 0.5f}, {0, 0.5f}, {kBannerTextLeft, 0}, {kBannerWidth - kBannerTextLeft - 24, 100}),
                  "", text, &message->i_txtMessage);
    manager->i_objMessageBox = message;

    auto* reward = BuildBanner<ReceiveReward>(root, "ReceiveReward", "TOP_NOTICE_REWARD", b);
    reward->i_imgIcon = b.socket;
    UINode::Label(b.node, "Count", BannerLine(), "", number, &reward->i_txtCount);
    manager->i_objReceiveReward = reward;

    auto* ranking = BuildBanner<WeeklyRankingReward>(root, "WeeklyRankingReward", "TOP_NOTICE_WEEKLY_RANK", b);
    ranking->i_imgIcon = b.socket;
    UINode::Label(b.node, "Rank", BannerLine(220), "", number, &ranking->i_txtRank);
    ranking->i_txtCount = BannerCount(b.node, "Reward", 24, nullptr);
    manager->i_objWeeklyRankingReward = ranking;
}

// ------------------------------------------------------------------------------------------------- popups

engine::RectTransform* RectOf(GameObject* go) { return engine::RectTransform::Of(go->transform()); }

// Starts from the body look on each call, so callers can change the returned copy without
// affecting other labels.
UIText Caption(int size = UIStyle::kTextBody, engine::TextAnchor align = engine::TextAnchor::MiddleCenter)
{
    UIText look = UIText::Body();
    look.size = size;
    look.align = align;
    return look;
}

// A model stage: a small node scaled up so a model of a few units fills it, drawn by its model holder.
GameObject* ModelStage(GameObject* parent, const char* name, Vector2 position, float scale)
{
    // At scale 150 the 2 by 2 node covers 300 by 300, and a model 1.6 units tall comes out 240
    // high. Tune the scale and not the size to make models larger.
    GameObject* stage = UINode::Node(parent, name, UiRect::Centered(position, {2.0f, 2.0f}));
    // The bottom centre pivot puts the node's origin on its lower edge, so the given position
    // marks the floor of the stage and not its middle.
    RectOf(stage)->SetPivot({0.5f, 0.0f});
    stage->transform()->SetLocalScale({scale, scale, scale});
    // CurtainCall looks for this component when it places and releases a model; without it the
    // model would be parented straight to the node.
    stage->AddComponent<engine::UiModelHolder>();
    return stage;
}

void BuildCurtainCall(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "CurtainCall", UiRect::Stretched());
    auto* curtain = root->AddComponent<CurtainCall>();
    // The children from here on go from back to front: backdrop, spotlight, confetti, the two
    // model stages, the curtains and last the texts. Moving a call changes what covers what.
    curtain->i_imgBackdrop = UINode::Backdrop(root, engine::Color(0.05f, 0.04f, 0.08f, 0.86f));
    // The decorations take no raycasts, so they cannot catch a pointer meant for something else.
    UINode::Picture(root, "Spotlight", UiRect::Pinned({0.5f, 1}, {0, -120}, {480, 720}), S::kSpotlight)
        ->SetRaycastTarget(false);
    UINode::Picture(root, "Confetti", UiRect::Centered({0, 260}, {480, 480}), S::kConfetti)->SetRaycastTarget(false);
    // Both stages stay in place, and a reveal fills one of them. The costume stage sits lower and
    // is scaled up more than the wing stage.
    curtain->i_objCostume = ModelStage(root, "Costume", {0, -140}, 150.0f);
    curtain->i_objWing = ModelStage(root, "Wing", {0, -60}, 110.0f);
    // Each side curtain is pushed 60 past its edge, so 240 of its 300 width shows.
    UINode::Picture(root, "CurtainLeft", UiRect::Pinned({0, 0.5f}, {-60, 0}, {300, 1280}), S::kCurtainLeft)
        ->SetRaycastTarget(false);
    UINode::Picture(root, "CurtainRight", UiRect::Pinned({1, 0.5f}, {60, 0}, {300, 1280}), S::kCurtainRight)
        ->SetRaycastTarget(false);
    UINode::Picture(root, "CurtainTop", UiRect::Pinned({0.5f, 1}, {0, 0}, {720, 200}), S::kCurtainTop)
        ->SetRaycastTarget(false);
    UIText unlock = UIText::Title();
    unlock.color = UIPalette::GOLD;
    unlock.outline = true;
    UINode::Label(root, "Unlock", UiRect::Pinned({0.5f, 1}, {0, -230}, {640, 80}), "", unlock, &curtain->i_txtUnlock);
    Image* plate = PopupFrame::SlicedPicture(root, "NamePlate", UiRect::Pinned({0.5f, 0}, {0, 230}, {560, 128}), S::kRibbon,
                                             UIPalette::UI_WARN);
    UIText name = UIText::Title();
    name.size = UIStyle::kTextButton;
    name.color = UIPalette::UI_TEXT_LIGHT;
    name.outline = true;
    name.wrap = false;
    // The insets are left, bottom, right and top. 96 on each side keeps the name off the ends of
    // the ribbon, leaving 368 of 560; 40 below against 12 above lifts it 14 over the plate's
    // middle.
    UINode::Label(plate->gameObject(), "Name", UiRect::Stretched(96, 40, 96, 12), "", name, &curtain->i_txtName);
    ctx.popups->i_objCurtainCall = root;
}

void BuildAwardReward(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "AwardReward", UiRect::Stretched());
    auto* award = root->AddComponent<AwardReward>();
    // No close handler is passed here, unlike in the other popups; the frame's close button is
    // bound by hand below, to the same handler as the tap and OK.
    PopupFrame::Parts frame = PopupFrame::Build(root, {600, 640}, award);
    // The confetti bursts from behind the panel.
    Image* confetti = UINode::Picture(root, "Confetti", UiRect::Centered({0, 60}, {940, 940}), S::kConfetti);
    confetti->SetRaycastTarget(false);
    // The picture is created after the frame and would cover it. Index 1 moves it back, leaving
    // one child of the root behind it.
    confetti->transform()->SetSiblingIndex(1);
    // A tap anywhere on the popup closes it; the close button and OK do too.
    frame.close->onClick().Bind(award, &AwardReward::OnClick_Tap);
    Button* tap = UINode::PushButton(root, "Tap", UiRect::Stretched(), UIButtonKind::Plain, "", award,
                                     &AwardReward::OnClick_Tap);
    // Done after the confetti has its place, so this full-size button lands right in front of it.
    // The children from there on move up by one and stay in front of the button, which keeps the
    // panel's own buttons within reach.
    tap->transform()->SetSiblingIndex(2);
    award->i_txtAwardTitle = frame.title;
    GameObject* panel = frame.panel;
    UIText name = UIText::Title();
    name.size = UIStyle::kTextButton;
    UINode::Label(panel, "AwardName", UiRect::TopBand(PopupFrame::kContentTop, 64, 40), "", name, &award->i_txtAwardName);
    UIText tier = Caption();
    tier.bold = true;
    tier.color = UIPalette::UI_SECOND_SHADE;
    UINode::Label(panel, "AwardType", UiRect::TopBand(PopupFrame::kContentTop + 66, 48, 40), "", tier, &award->i_txtAwardType);
    GameObject* well = UINode::Node(panel, "Reward", UiRect::Centered({0, -30}, {300, 200}));
    PopupFrame::SlicedPicture(well, "Well", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER);
    UINode::Icon(well, "RewardIcon", UiRect::Centered({0, 24}, {128, 128}), &award->i_imgRewardIcon);
    UINode::Label(well, "RewardCount", UiRect::BottomBand(8, 56, 12), "", UIText::Number(), &award->i_txtRewardCount);
    Button* ok = UINode::PushButton(panel, "OK", UiRect::BottomBand(40, UIStyle::kButtonHeight, 150), UIButtonKind::Main,
                                    "", award, &AwardReward::OnClick_Tap);
    // The label goes to the popup, which holds it as i_txtOK; the OK buttons of the mission and
    // daily challenge popups get their phrase while being built.
    award->i_txtOK = UINode::ButtonLabel(ok);
    ctx.popups->i_objAwardReward = root;
}

// The mission set's progress: its caption, a bar and the whole percent.
MissionProgressBar* BuildMissionProgressBar(GameObject* parent, const UiRect& rect)
{
    GameObject* node = UINode::Node(parent, "MissionProgressBar", rect);
    auto* bar = node->AddComponent<MissionProgressBar>();
    // The caption and the percent share one band, the caption aligned left and the percent right,
    // so a long caption can run into the number.
    UINode::Label(node, "Mission", UiRect::TopBand(0, 44), "", Caption(UIStyle::kTextBody, engine::TextAnchor::MiddleLeft),
                  &bar->i_txtMission);
    UIText ratio = UIText::Number();
    ratio.size = UIStyle::kTextBody;
    ratio.align = engine::TextAnchor::MiddleRight;
    UINode::Label(node, "Progress", UiRect::TopBand(0, 44), "", ratio, &bar->i_txtProgress);
    PopupFrame::SlicedPicture(node, "Frame", UiRect::BottomBand(0, 40), S::kBarFrame, UIPalette::UI_OUTLINE);
    // Inset by 4 on the sides and the bottom and 32 high inside the 40 high frame, so an even
    // border of 4 shows around it.
    Image* fill = UINode::Picture(node, "Fill", UiRect::BottomBand(4, 32, 4), S::kBarFill, UIPalette::GREEN);
    // MissionProgressBar sets the fill amount, which cuts the picture only in Filled mode; a ratio
    // of 0.5 then shows half of its width.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    bar->i_imgProgressBar = fill;
    return bar;
}

// A reward line of a popup: an item icon and a number beside it.
Text* RewardLine(GameObject* parent, const char* name, const UiRect& rect, const char* itemName)
{
    GameObject* line = UINode::Node(parent, name, rect);
    PopupFrame::SlicedPicture(line, "Well", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER);
    // itemName is the last part of the sprite name and follows the kItemIcon prefix, so it must
    // match an item picture. The icon ends at 16 + 72 = 88 and the number starts at 104.
    UINode::Picture(line, "Icon", At({0, 0.5f}, {0, 0.5f}, {16, 0}, {72, 72}), (std::string(S::kItemIcon) + itemName).c_str())
        ->SetRaycastTarget(false);
    UIText count = UIText::Number();
    count.align = engine::TextAnchor::MiddleLeft;
    return UINode::Label(line, "Count", UiRect::Stretched(104, 0, 16, 0), "", count);
}

void BuildMissionPopup(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "MissionPopup", UiRect::Stretched());
    auto* popup = root->AddComponent<MissionPopup>();
    // The frame's close button and the OK button below share one handler, so both ways out behave
    // alike.
    PopupFrame::Parts frame = PopupFrame::Build(root, {620, 700}, popup, &MissionPopup::OnClick_Close);
    UINode::ShowPhrase(frame.title, "QUEST_MISSIONS");
    GameObject* panel = frame.panel;
    UIText heading = UIText::Title();
    heading.size = UIStyle::kTextButton;
    UINode::Label(panel, "MissionSetNumber", UiRect::TopBand(PopupFrame::kContentTop, 64, 40), "", heading,
                  &popup->i_txtMissionSetNumber);
    UINode::PhraseLabel(panel, "RewardCaption", UiRect::TopBand(PopupFrame::kContentTop + 76, 44, 40),
                        "MISSION_SET_REWARD", Caption(UIStyle::kTextSmall));
    // The two reward boxes are 260 wide and stand 40 in from either side of the 620 wide panel,
    // leaving 20 between them. A wider box needs a wider panel.
    popup->i_txtRewardMultiplier = RewardLine(panel, "RewardMultiplier",
                                              UiRect::Pinned({0, 1}, {40, -(PopupFrame::kContentTop + 132)}, {260, 96}),
                                              "S_MULTIPLY_SCORE");
    popup->i_txtRewardKeyCount = RewardLine(panel, "RewardKey",
                                            UiRect::Pinned({1, 1}, {-40, -(PopupFrame::kContentTop + 132)}, {260, 96}),
                                            "PEANUT");
    // The returned bar is not kept: it refreshes itself in OnEnable, so MissionPopup has no need
    // to update it. The rewards end at 132 + 96 = 228 below the content top, which leaves 36 above
    // the bar at 264.
    BuildMissionProgressBar(panel, UiRect::TopBand(PopupFrame::kContentTop + 264, 100, 48));
    Button* ok = UINode::PushButton(panel, "OK", UiRect::BottomBand(40, UIStyle::kButtonHeight, 150),
                                    UIButtonKind::Main, "", popup, &MissionPopup::OnClick_Close);
    UINode::ShowPhrase(UINode::ButtonLabel(ok), "BUTTON_CONFIRM");
    ctx.popups->i_objMissionPopup = root;
}

void BuildWeeklyEvent(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "WeeklyEvent", UiRect::Stretched());
    auto* weekly = root->AddComponent<WeeklyEvent>();
    PopupFrame::Parts frame = PopupFrame::Build(root, {620, 760}, weekly, &WeeklyEvent::OnClick_Close);
    UINode::ShowPhrase(frame.title, "WEEKLY_EVENT_TITLE");
    GameObject* panel = frame.panel;
    // The rows are placed by hand below the content top: info 0 to 88, hunt 100 to 250, boxes 268
    // to 364, time 380 to 440. A taller row means moving those under it and checking that the last
    // still clears the button.
    UINode::PhraseLabel(panel, "Info", UiRect::TopBand(PopupFrame::kContentTop, 88, 40), "WEEKLY_EVENT_INFO",
                        Caption(UIStyle::kTextSmall));
    // The fish found toward the target, over the hunt's item.
    GameObject* hunt = UINode::Node(panel, "Hunt", UiRect::TopBand(PopupFrame::kContentTop + 100, 150, 48));
    PopupFrame::SlicedPicture(hunt, "Well", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER);
    UINode::Picture(hunt, "Icon", At({0, 0.5f}, {0, 0.5f}, {20, 0}, {112, 112}),
                    (std::string(S::kItemIcon) + "WEEKLY_EVENT_ITEM").c_str())
        ->SetRaycastTarget(false);
    UIText count = UIText::Number();
    count.size = UIStyle::kTextTitle;
    // The left inset of 140 clears the icon, which covers 20 to 132.
    UINode::Label(hunt, "ItemCount", UiRect::Stretched(140, 40, 24, 20), "", count, &weekly->i_txtItemCount);
    UINode::Label(hunt, "RaiseCount", UiRect::BottomBand(8, 36, 140), "", Caption(UIStyle::kTextSmall),
                  &weekly->i_txtRaiseCount);
    // The mark's centre lies 16 inside the top right corner and half its size is 36, so it sticks
    // out 20 past the well on both sides. The popup keeps the node and not the image, so the mark
    // can be switched on and off as a whole.
    weekly->i_objCheckMark =
        UINode::Picture(hunt, "CheckMark", At({1, 1}, {0.5f, 0.5f}, {-16, -16}, {72, 72}), S::kCheck, UIPalette::GREEN)
            ->gameObject();
    // The boxes this target pays.
    GameObject* reward = UINode::Node(panel, "Reward", UiRect::TopBand(PopupFrame::kContentTop + 268, 96, 150));
    UINode::Picture(reward, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {88, 88}),
                    (std::string(S::kItemIcon) + "T_RANDOM_BOX").c_str())
        ->SetRaycastTarget(false);
    UIText boxes = UIText::Number();
    boxes.align = engine::TextAnchor::MiddleLeft;
    // Starts at 104, which leaves 16 beside the 88 wide icon.
    UINode::Label(reward, "RewardCount", UiRect::Stretched(104, 0, 0, 0), "", boxes, &weekly->i_txtRewardCount);
    // The week's time left.
    GameObject* time = UINode::Node(panel, "Time", UiRect::TopBand(PopupFrame::kContentTop + 380, 60, 90));
    UINode::Picture(time, "Clock", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), S::kClock)->SetRaycastTarget(false);
    UIText remain = UIText::Number();
    remain.size = UIStyle::kTextBody;
    remain.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(time, "RemainTime", UiRect::Stretched(68, 0, 0, 0), "", remain, &weekly->i_txtRemainTime);
    // The button is also stored in i_btnClaim, so WeeklyEvent can reach it after building, while
    // its phrase is set once here.
    Button* claim = UINode::PushButton(panel, "Claim", UiRect::BottomBand(40, UIStyle::kButtonHeight, 150),
                                       UIButtonKind::Main, "", weekly, &WeeklyEvent::OnClick_Claim, &weekly->i_btnClaim);
    UINode::ShowPhrase(UINode::ButtonLabel(claim), "WEEKLY_EVENT_CLAIM");
    ctx.popups->i_objWeeklyEvent = root;
}

void BuildDailyChallengePopup(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "DailyChallengePopup", UiRect::Stretched());
    auto* popup = root->AddComponent<DailyChallengePopup>();
    PopupFrame::Parts frame = PopupFrame::Build(root, {620, 560}, popup, &DailyChallengePopup::OnClick_Close);
    UINode::ShowPhrase(frame.title, "QUEST_DAILY_QUEST");
    // The text fills the panel between the title and the button. The bottom inset of 170 clears
    // the button as long as 40 + kButtonHeight stays within it.
    UINode::PhraseLabel(frame.panel, "Info", UiRect::Stretched(48, 170, 48, PopupFrame::kContentTop), "DAILY_CHALLENGE_INFO",
                        Caption());
    Button* ok = UINode::PushButton(frame.panel, "OK", UiRect::BottomBand(40, UIStyle::kButtonHeight, 150),
                                    UIButtonKind::Main, "", popup, &DailyChallengePopup::OnClick_Close);
    UINode::ShowPhrase(UINode::ButtonLabel(ok), "BUTTON_CONFIRM");
    ctx.popups->i_objDailyChallengePopup = root;
}

// --------------------------------------------------------------------------------------------- the awards

constexpr float kAwardRowWidth = 640.0f;
// BuildAwardRow places its parts by fixed offsets within this size. From the top, the description
// ends at 144 and the progress bar starts at 204 - 58 = 146, so a lower row would make them
// overlap.
constexpr float kAwardRowHeight = 204.0f;

GameObject* BuildAwardRow(GameObject* parent)
{
    // The row has three columns in its 640 width: the icon and stars from 14 to 138, the texts and
    // progress from 152 to 452, and the reward and button from 464 to 620.
    GameObject* row = UINode::Node(parent, "AwardTemplate", UiRect::Centered({}, {kAwardRowWidth, kAwardRowHeight}));
    auto* item = row->AddComponent<AchievementItem>();
    PopupFrame::SlicedPicture(row, "Back", UiRect::Stretched(), S::kRow, engine::Color::white());
    UINode::Icon(row, "CurrentIcon", At({0, 1}, {0, 1}, {20, -18}, {112, 112}), &item->i_imgCurrentIcon);
    // The tiers collected, under the icon.
    GameObject* stars = UINode::Node(row, "Stars", At({0, 0}, {0, 0}, {14, 18}, {124, 40}), &item->i_objStarList);
    for (int i = 0; i < 3; ++i) {
        // Slots are 42 apart and 40 wide, so the third ends at 84 + 40 = 124, exactly the width of
        // the group. A fourth star would need a wider group.
        const UiRect slot = At({0, 0.5f}, {0, 0.5f}, {i * 42.0f, 0}, {40, 40});
        UINode::Picture(stars, "StarOff" + std::to_string(i), slot, S::kStarOffSmall, UIPalette::UI_DISABLED)
            ->SetRaycastTarget(false);
        // The lit star lies over the unlit one in the same slot, so hiding it uncovers the grey
        // one.
        Image* on = UINode::Picture(stars, "Star" + std::to_string(i), slot, S::kStarOnSmall, UIPalette::GOLD);
        on->SetRaycastTarget(false);
        // The order matters: entry 0 is the leftmost star. The unlit stars are not handed over
        // because they do not change.
        item->i_imgStarOnIcon.emplace_back(on);
    }
    UIText name = UIText::Body();
    name.bold = true;
    name.align = engine::TextAnchor::MiddleLeft;
    name.wrap = false;
    UINode::Label(row, "Name", At({0, 1}, {0, 1}, {152, -16}, {300, 44}), "", name, &item->i_txtName);
    UIText description = Caption(UIStyle::kTextSmall, engine::TextAnchor::UpperLeft);
    UINode::Label(row, "Description", At({0, 1}, {0, 1}, {152, -60}, {300, 84}), "", description, &item->i_txtDescription);
    // Progress toward the tier shown.
    GameObject* progress = UINode::Node(row, "Progress", At({0, 0}, {0, 0}, {152, 18}, {300, 40}), &item->i_objProgress);
    // The right inset of 76 leaves room for the percent, 72 wide at the right end, with 4 between.
    // The fill's insets are 4 larger on each side than the frame's, which leaves a border.
    PopupFrame::SlicedPicture(progress, "Frame", UiRect::Stretched(0, 0, 76, 0), S::kBarFrame, UIPalette::UI_OUTLINE);
    Image* fill = UINode::Picture(progress, "Fill", UiRect::Stretched(4, 4, 80, 4), S::kBarFillGold, UIPalette::GOLD);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    item->i_imgProgressBar = fill;
    UIText percent = UIText::Number();
    percent.size = UIStyle::kTextSmall;
    percent.align = engine::TextAnchor::MiddleRight;
    UINode::Label(progress, "Percent", At({1, 0.5f}, {1, 0.5f}, {0, 0}, {72, 40}), "", percent, &item->i_txtProgress);
    // What the tier pays, and the button that collects it.
    GameObject* reward = UINode::Node(row, "Reward", At({1, 1}, {1, 1}, {-20, -18}, {156, 56}), &item->i_objReward);
    UINode::Picture(reward, "Key", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {52, 52}), (std::string(S::kItemIcon) + "PEANUT").c_str())
        ->SetRaycastTarget(false);
    UIText keys = UIText::Number();
    keys.size = UIStyle::kTextBody;
    keys.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(reward, "KeyCount", UiRect::Stretched(58, 0, 0, 0), "", keys, &item->i_txtKeyCount);
    // Hung from the bottom right corner while the reward hangs from the top right, so the two keep
    // their edges if the row height changes, and the gap between them takes up the difference.
    Button* collect = UINode::PushButton(row, "Collect", At({1, 0}, {1, 0}, {-20, 16}, {156, UIStyle::kSmallButtonHeight}),
                                         UIButtonKind::Main, "", item, &AchievementItem::OnClick_Reward, &item->i_btnCollect);
    Text* label = UINode::ButtonLabel(collect);
    label->SetFontSize(UIStyle::kTextSmall + 4);
    UINode::ShowPhrase(label, "AWARDS_COLLECT");
    return row;
}

} // namespace

AchievementList* BuildAwardsList(GameObject* page)
{
    GameObject* root = UINode::Node(page, "Awards", UiRect::Stretched());
    auto* list = root->AddComponent<AchievementList>();
    ScrollList::Parts rows = ScrollList::Vertical(root, "List", UiRect::Stretched(), 12.0f);
    // The list gets the scrolling content and not the scroll root, so the rows it adds move with
    // the scroll.
    list->i_tfmItemHolder = rows.content->transform();
    // The template lies outside the rows, so rebuilding the rows never takes it with them.
    GameObject* templ = BuildAwardRow(root);
    // The template is a pattern for copies, so it is switched off to keep it from showing as a row
    // of its own.
    templ->SetActive(false);
    list->i_objItem = templ;
    return list;
}

// The character screens' awards tab, on the page the lobby left for it.
static void BuildAwardsTab(UIBuildContext& ctx)
{
    // The tab needs both the character screen and its page, so whatever builds them has to run
    // before BuildPopupScreens. If either is missing the tab is left out and the popups are still
    // built.
    if (!ctx.characterSetting || !ctx.characterAwardsPage)
        return;
    GameObject* page = ctx.characterAwardsPage;
    auto* tab = page->AddComponent<TabAchievement>();
    UINode::Label(page, "Title", UiRect::TopBand(24, 72, 40), "", UIText::Title(), &tab->i_txtTitle);
    // The top inset of 110 starts the list below the title, which ends at 24 + 72 = 96.
    GameObject* body = UINode::Node(page, "Body", UiRect::Stretched(0, 0, 0, 110));
    BuildAwardsList(body);
    tab->i_objTabButton = ctx.characterAwardsTabButton;
    // The tab joins the character screen's window list at the end, so its index is the number of
    // tabs added before it.
    ctx.characterSetting->i_listTabWindow.emplace_back(tab);
    // The tab button may be absent. When present it is switched on here, once there is a page
    // behind it.
    if (ctx.characterAwardsTabButton)
        ctx.characterAwardsTabButton->gameObject()->SetActive(true);
}

void BuildPopupScreens(UIBuildContext& ctx)
{
    BuildAwardsTab(ctx);
    BuildMissionPopup(ctx.popupLayer, ctx);
    BuildWeeklyEvent(ctx.popupLayer, ctx);
    BuildDailyChallengePopup(ctx.popupLayer, ctx);
    // Over the lobby's popups: a purchase made in one reveals its costume above it.
    BuildCurtainCall(ctx.popupLayer, ctx);
    // Made after the curtain call on the same layer, so an award popup lies in front of a reveal
    // when both are open.
    BuildAwardReward(ctx.popupLayer, ctx);
    // The banners go on a canvas of their own and not on the popup layer, so their place in this
    // sequence does not affect the order of the popups.
    BuildTopNotifications(ctx.topCanvas);
}

} // namespace zib
