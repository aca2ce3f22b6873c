#include "ui/popup/PopupScreens.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/UINode.hpp"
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
namespace S = PopupSprites;

// A rectangle pinned to `point` of its parent, its pivot at `pivot`.
UiRect At(Vector2 point, Vector2 pivot, Vector2 position, Vector2 size)
{
    UiRect r = UiRect::Pinned(point, position, size);
    r.pivot = pivot;
    return r;
}

// ------------------------------------------------------------------------------------------------ banners

constexpr float kBannerWidth = 720.0f - 2.0f * UIStyle::kSafeMargin;
constexpr float kBannerHeight = 128.0f;
// The round socket at the banner's left end, from its left and top edges.
constexpr Vector2 kSocket{56.0f, -60.0f};
constexpr float kSocketIcon = 84.0f;
// Right of the socket.
constexpr float kBannerTextLeft = 116.0f;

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
    panel->i_fTop_Y = kBannerHeight + 40.0f;
    panel->i_fBottom_Y = -UIStyle::kSafeMargin;
    UINode::Picture(node, "Back", UiRect::Stretched(), S::kBanner, UIPalette::UI_PANEL)->SetRaycastTarget(false);
    out.node = node;
    out.socket = UINode::Icon(node, "Icon", At({0, 1}, {0.5f, 0.5f}, kSocket, {kSocketIcon, kSocketIcon}));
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
    return At({0, 1}, {0, 1}, {kBannerTextLeft, -60}, {kBannerWidth - kBannerTextLeft - rightReserve, 52});
}

// "x{0}" beside an icon, at the right end of a banner.
Text* BannerCount(GameObject* node, const char* name, float right, Ref<Image>* icon, const char* sprite = nullptr)
{
    GameObject* group = UINode::Node(node, name, At({1, 0.5f}, {1, 0.5f}, {-right, -6}, {180, 60}));
    if (icon || sprite) {
        Image* image = icon ? UINode::Icon(group, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), icon)
                            : UINode::Picture(group, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), sprite);
        image->SetRaycastTarget(false);
    }
    UIText count = UIText::Number();
    count.align = engine::TextAnchor::MiddleLeft;
    count.wrap = false;
    return UINode::Label(group, "Count", UiRect::Stretched(62, 0, 0, 0), "", count);
}

void BuildTopNotifications(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "TopNotification", UiRect::Stretched());
    auto* manager = root->AddComponent<TopNotificationManager>();
    Banner b;

    // The daily word: its letters in a row under the caption, each on a dark plate.
    auto* word = BuildBanner<DailyMissionWord>(root, "DailyMissionWord", "QUEST_DAILY_QUEST", b);
    b.socket->SetSprite(engine::Sprite::Load(S::kQuest));
    GameObject* grid = UINode::Node(b.node, "Letters", BannerLine());
    auto* row = grid->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(6.0f);
    word->i_objGrid = grid;
    GameObject* letter = UINode::Node(b.node, "LetterTemplate", At({0, 0}, {0, 0}, {0, 0}, {44, 52}));
    UINode::Picture(letter, "Plate", UiRect::Stretched(), S::kLetterPlate, engine::Color(0.0f, 0.0f, 0.0f, 0.55f))
        ->SetRaycastTarget(false);
    UIText glyph = UIText::Number();
    glyph.size = UIStyle::kTextBody;
    glyph.color = DailyMissionWord::kMissing;
    glyph.outline = true;
    UINode::Label(letter, "Letter", UiRect::Stretched(), "", glyph);
    word->i_objLetterText = letter;
    manager->i_objDailyMissionWord = word;

    auto* daily = BuildBanner<CompleteDailyMission>(root, "CompleteDailyMission", "TOP_NOTICE_DAILY_WORD_DONE", b);
    daily->i_imgRewardIcon = b.socket;
    UIText number = UIText::Number();
    number.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(b.node, "RewardCount", BannerLine(), "", number, &daily->i_txtRewardCount);
    manager->i_objCompleteDailyMission = daily;

    auto* mission = BuildBanner<CompleteSubMission>(root, "CompleteSubMission", "TOP_NOTICE_MISSION_DONE", b);
    b.socket->SetSprite(engine::Sprite::Load(S::kQuest));
    UIText line = UIText::Body();
    line.align = engine::TextAnchor::MiddleLeft;
    line.size = UIStyle::kTextSmall;
    UINode::Label(b.node, "Mission", BannerLine(), "", line, &mission->i_txtMission);
    manager->i_objCompleteSubMission = mission;

    auto* set = BuildBanner<CompleteMissionSet>(root, "CompleteMissionSet", "TOP_NOTICE_MISSION_SET_DONE", b);
    b.socket->SetSprite(engine::Sprite::Load(S::kClearStamp));
    set->i_txtRewardMultiplier =
        BannerCount(b.node, "Multiplier", 224, nullptr, (std::string(S::kItemIcon) + "S_MULTIPLY_SCORE").c_str());
    set->i_txtRewardKeyCount = BannerCount(b.node, "Keys", 24, nullptr, (std::string(S::kItemIcon) + "PEANUT").c_str());
    manager->i_objCompleteMissionSet = set;

    auto* award = BuildBanner<CompleteSubAchievement>(root, "CompleteSubAchievement", "TOP_NOTICE_AWARD", b);
    award->i_imgIcon = b.socket;
    UINode::Label(b.node, "Title", BannerLine(), "", line, &award->i_txtTitle);
    manager->i_objCompleteSubAchievement = award;

    auto* weekly = BuildBanner<CompleteWeeklyEvent>(root, "CompleteWeeklyEvent", "TOP_NOTICE_WEEKLY_DONE", b);
    weekly->i_imgIcon = b.socket;
    manager->i_objCompleteWeeklyEvent = weekly;

    auto* message = BuildBanner<MessageBox>(root, "MessageBox", nullptr, b);
    b.socket->SetSprite(engine::Sprite::Load(S::kNotice));
    UIText text = UIText::Body();
    text.align = engine::TextAnchor::MiddleLeft;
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

} // namespace

void BuildPopupScreens(UIBuildContext& ctx) { BuildTopNotifications(ctx.topCanvas); }

} // namespace zib
