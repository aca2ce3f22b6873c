#include "ui/ingame/IngameScreens.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "ui/frame/ScreenSupporter.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/ingame/Continue.hpp"
#include "ui/ingame/Countdown.hpp"
#include "ui/ingame/DoubleCoinButton.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/HighScore.hpp"
#include "ui/ingame/InGameItem.hpp"
#include "ui/ingame/InGameItemList.hpp"
#include "ui/ingame/MissionGauge.hpp"
#include "ui/ingame/Pause.hpp"
#include "ui/ingame/Result.hpp"
#include "ui/ingame/ResultCharacterModel.hpp"
#include "ui/ingame/Running.hpp"
#include "ui/ingame/Score.hpp"
#include "ui/ingame/StageNotice.hpp"
#include "ui/ingame/StartingPointItem.hpp"
#include "ui/ingame/StartingPointItemList.hpp"

namespace zib {

namespace {

using engine::UiRect;
using engine::Vector2;
namespace S = IngameSprites;

constexpr float kMargin = UIStyle::kSafeMargin;
// Six slots: the five timed power-ups and the ride can all run at once.
constexpr int kItemSlots = 6;
constexpr int kGaugeSegments = 10;
// The head-start buttons: a column at the right edge; hidden just past the edge, shown inside it.
constexpr float kHeadStartCell = 128.0f;
constexpr float kHeadStartHiddenX = 232.0f;
constexpr float kHeadStartShownX = 64.0f;

engine::RectTransform* RectOf(GameObject* go) { return engine::RectTransform::Of(go->transform()); }

// A rectangle pinned to `point` of its parent, its pivot at `pivot`.
UiRect At(Vector2 point, Vector2 pivot, Vector2 position, Vector2 size)
{
    UiRect r = UiRect::Pinned(point, position, size);
    r.pivot = pivot;
    return r;
}

// An icon and a HUD number beside it on a dark pill.
Text* HudCounter(GameObject* parent, const char* name, const UiRect& rect, const char* icon, Ref<Text>* bind)
{
    GameObject* pill = UINode::Node(parent, name, rect);
    UINode::Picture(pill, "Back", UiRect::Stretched(), S::kHudPill, engine::Color(0.0f, 0.0f, 0.0f, 0.35f))
        ->SetRaycastTarget(false);
    UINode::Picture(pill, "Icon", At({0, 0.5f}, {0, 0.5f}, {6, 0}, {rect.size.y - 8, rect.size.y - 8}), icon)
        ->SetRaycastTarget(false);
    return UINode::Label(pill, "Value", UiRect::Stretched(rect.size.y + 4, 0, 16, 0), "0", UIText::Hud(), bind);
}

// Three star places in a row: grey outlines with the gold stars (the holders) over them.
std::vector<GameObject*> StarRow(GameObject* parent, const char* name, const UiRect& rect, float star)
{
    GameObject* row = UINode::Node(parent, name, rect);
    std::vector<GameObject*> holders;
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * (star + 16.0f);
        // The middle star sits a little higher, as on a podium.
        const float y = i == 1 ? 14.0f : 0.0f;
        GameObject* slot = UINode::Node(row, "Slot" + std::to_string(i), UiRect::Centered({x, y}, {star, star}));
        UINode::Picture(slot, "Empty", UiRect::Stretched(), S::kStarOff, UIPalette::UI_DISABLED)->SetRaycastTarget(false);
        Image* on = UINode::Picture(slot, "Star", UiRect::Stretched(), S::kStarOn, UIPalette::GOLD);
        on->SetRaycastTarget(false);
        holders.push_back(on->gameObject());
    }
    return holders;
}

// ---------------------------------------------------------------------------------------------------- HUD

InGameItem* BuildSlot(GameObject* grid, int index)
{
    GameObject* slot = UINode::Node(grid, "Slot" + std::to_string(index), UiRect::Centered({}, {212, 88}));
    auto* item = slot->AddComponent<InGameItem>();
    UINode::Picture(slot, "Frame", UiRect::Stretched(), S::kSlotFrame, engine::Color(0.0f, 0.0f, 0.0f, 0.4f))
        ->SetRaycastTarget(false);
    UINode::Icon(slot, "Icon", At({0, 0.5f}, {0, 0.5f}, {6, 0}, {76, 76}), &item->i_imgIcon);
    Image* disable = UINode::Picture(slot, "Disable", At({0, 0.5f}, {0, 0.5f}, {6, 0}, {76, 76}), S::kDisabled,
                                     UIPalette::UI_WARN);
    disable->SetRaycastTarget(false);
    item->i_imgDisable = disable;
    GameObject* gauge = UINode::Node(slot, "Gauge", At({0, 0.5f}, {0, 0.5f}, {90, 0}, {112, 26}));
    Image* back = UINode::Picture(gauge, "Back", UiRect::Stretched(), S::kGaugeBack, engine::Color(0, 0, 0, 0.55f));
    back->SetRaycastTarget(false);
    item->i_imgGauge = back;
    GameObject* segments = UINode::Node(gauge, "Segments", UiRect::Stretched(3, 3, 3, 3));
    item->i_trfGaugeHolder = segments->transform();
    for (int s = 0; s < kGaugeSegments; ++s)
        UINode::Picture(segments, "Segment" + std::to_string(s), At({0, 0.5f}, {0, 0.5f}, {1.0f + 10.6f * s, 0}, {9, 20}),
                        S::kGaugeSegment, UIPalette::GOLD)
            ->SetRaycastTarget(false);
    UIText count = UIText::Hud();
    count.size = UIStyle::kTextSmall;
    count.align = engine::TextAnchor::LowerRight;
    UINode::Label(slot, "RemainCount", At({0, 0.5f}, {0, 0.5f}, {6, 0}, {80, 78}), "", count, &item->i_txtRemainCount);
    return item;
}

void BuildItemList(GameObject* hud, Running* running)
{
    GameObject* list = UINode::Node(hud, "Items", At({0, 1}, {0, 1}, {kMargin, -176}, {212, kItemSlots * 96.0f}));
    auto* items = list->AddComponent<InGameItemList>();
    GameObject* grid = UINode::Node(list, "Grid", UiRect::Stretched());
    auto* column = grid->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8.0f);
    items->i_tfmGrid = grid->transform();
    for (int i = 0; i < kItemSlots; ++i)
        BuildSlot(grid, i);
    running->i_objInGameItemList = items;
}

void BuildHeadStart(GameObject* hud, Running* running)
{
    GameObject* node = UINode::Node(hud, "HeadStart", At({1, 0.5f}, {1, 0.5f}, {-kMargin, 40}, {kHeadStartCell, 420}));
    auto* list = node->AddComponent<StartingPointItemList>();
    GameObject* grid = UINode::Node(node, "Grid", UiRect::Stretched());
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({kHeadStartCell, kHeadStartCell});
    layout->SetSpacing({0, 16});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 1);
    // The grid lays the buttons out just past the screen's edge, where each slide begins.
    engine::RectOffset padding;
    padding.left = static_cast<int>(kHeadStartHiddenX - kHeadStartCell * 0.5f);
    layout->SetPadding(padding);
    list->i_tfmGrid = RectOf(grid);
    list->i_fLeft_X = kHeadStartHiddenX;
    list->i_fRight_X = kHeadStartShownX;

    // The template each button is copied from.
    GameObject* templ = UINode::Node(node, "Template", UiRect::Centered({}, {kHeadStartCell, kHeadStartCell}));
    auto* button = templ->AddComponent<StartingPointItem>();
    Button* use = UINode::PushButton(templ, "Use", UiRect::Centered({}, {116, 116}), UIButtonKind::Round, "", button,
                                     &StartingPointItem::OnClick_Use);
    button->i_btnUse = use;
    UINode::Icon(use->gameObject(), "Icon", UiRect::Centered({0, 4}, {84, 84}), &button->i_imgIcon);
    UIText count = UIText::Hud();
    count.size = UIStyle::kTextSmall;
    count.align = engine::TextAnchor::LowerRight;
    UINode::Label(use->gameObject(), "Count", UiRect::Stretched(8, 6, 10, 8), "", count, &button->i_txtCount);
    list->i_objItem = templ;
    running->i_objStartingPointItemList = list;
}

void BuildHud(GameObject* canvas, Running*& out)
{
    GameObject* root = UINode::Node(canvas, "Running", UiRect::Stretched());
    auto* running = root->AddComponent<Running>();
    running->i_objRunningUI = root;
    out = running;

    UINode::PushButton(root, "Pause", At({0, 1}, {0, 1}, {kMargin, -kMargin}, {UIStyle::kIconButton, UIStyle::kIconButton}),
                       UIButtonKind::Round, "", running, &Running::OnClick_Pause);
    UINode::Picture(root->transform()->Find("Pause")->gameObject(), "Icon", UiRect::Centered({}, {56, 56}), S::kPause,
                    UIPalette::UI_TEXT_LIGHT)
        ->SetRaycastTarget(false);

    UIText score = UIText::Hud();
    score.size = 60;
    UINode::Label(root, "Score", At({1, 1}, {1, 1}, {-kMargin, -kMargin}, {420, 72}), "0", score, &running->i_txtScore);
    HudCounter(root, "Coins", At({1, 1}, {1, 1}, {-kMargin, -104}, {240, 60}), S::kCoin, &running->i_txtCoin);
    HudCounter(root, "Weekly", At({1, 1}, {1, 1}, {-kMargin, -172}, {200, 56}), S::kWeekly,
               &running->i_txtWeeklyEventItemCount);
    // The multiplier: a gold badge left of the score.
    GameObject* badge = UINode::Node(root, "Multiplier", At({1, 1}, {1, 1}, {-kMargin - 430, -kMargin - 6}, {96, 60}));
    UINode::Picture(badge, "Back", UiRect::Stretched(), S::kHudPill, UIPalette::UI_MAIN)->SetRaycastTarget(false);
    UIText multiplier = UIText::Hud();
    multiplier.size = 36;
    multiplier.align = engine::TextAnchor::MiddleCenter;
    UINode::Label(badge, "Value", UiRect::Stretched(), "01", multiplier, &running->i_txtScoreMultiplier);

    UIText stage = UIText::Hud();
    stage.size = UIStyle::kTextBody;
    stage.align = engine::TextAnchor::MiddleCenter;
    UINode::Label(root, "Stage", At({0.5f, 1}, {0.5f, 1}, {0, -34}, {300, 44}), "", stage, &running->i_txtStage);

    // The score to beat, in a pill sized to its digits.
    GameObject* best = UINode::Node(root, "HighScore", At({0.5f, 1}, {0.5f, 1}, {0, -88}, {200, 50}));
    auto* high = best->AddComponent<HighScore>();
    high->i_rtfmHighScore = RectOf(best);
    UINode::Picture(best, "Back", UiRect::Stretched(), S::kHudPill, engine::Color(0.0f, 0.0f, 0.0f, 0.35f))
        ->SetRaycastTarget(false);
    UIText target = UIText::Hud();
    target.size = UIStyle::kTextSmall + 4;
    target.align = engine::TextAnchor::MiddleCenter;
    target.color = UIPalette::GOLD;
    UINode::Label(best, "Target", UiRect::Stretched(), "0", target, &high->i_txtTargetScore);

    BuildItemList(root, running);
    BuildHeadStart(root, running);

    Image* tap = UINode::Picture(root, "GoldPocketTap", UiRect::Centered({0, -60}, {220, 220}), S::kTapHint,
                                 UIPalette::GOLD);
    tap->SetRaycastTarget(false);
    running->i_objGoldPocketTap = tap->gameObject();
    // Kept hidden: the head-start buttons stay usable during the countdown.
    Image* block = UINode::Picture(root, "InputBlock", UiRect::Stretched(), "", engine::Color::clear());
    running->i_objInputBlockForCountdown = block->gameObject();
}

// ------------------------------------------------------------------------------- banner, countdown, pause

StageNotice* BuildStageNotice(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "StageNotice", UiRect::Stretched());
    auto* notice = root->AddComponent<StageNotice>();
    Image* panel = UINode::Picture(root, "Panel", UiRect::Centered({0, 180}, {560, 260}), UIStyle::kPanel,
                                   UIPalette::UI_PANEL);
    panel->SetRaycastTarget(false);
    notice->i_imgPanel = panel;
    UIText label = UIText::Hud();
    label.size = UIStyle::kTextTitle;
    label.align = engine::TextAnchor::MiddleCenter;
    UINode::Label(root, "StageLV", UiRect::Centered({0, 250}, {600, 80}), "", label, &notice->i_txtStageLV);
    UIText state = label;
    state.size = 96;
    state.color = UIPalette::GOLD;
    UINode::Label(root, "State", UiRect::Centered({0, 150}, {640, 120}), "", state, &notice->i_txtState);
    for (GameObject* holder : StarRow(root, "Stars", UiRect::Centered({0, 40}, {360, 100}), 80))
        notice->i_trfStarHolder.emplace_back(holder->transform());
    UINode::Label(root, "ChallengeBest", UiRect::Centered({40, 40}, {300, 60}), "", label, &notice->i_txtChallengeBestScore);
    notice->i_objChallengeBestIcon =
        UINode::Picture(root, "ChallengeBestIcon", UiRect::Centered({-150, 40}, {60, 60}), S::kChallenge, UIPalette::GOLD)
            ->gameObject();
    return notice;
}

Countdown* BuildCountdown(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "Countdown", UiRect::Stretched());
    auto* countdown = root->AddComponent<Countdown>();
    Image* digit = UINode::Picture(root, "Digit", UiRect::Centered({0, 80}, {240, 300}), "", engine::Color::white());
    digit->SetRaycastTarget(false);
    countdown->i_imgRemainTime = digit;
    for (const char* path : S::kCountdown)
        countdown->i_asprDigit.push_back(engine::Sprite::Load(path));
    if (countdown->i_asprDigit[0])
        digit->SetSprite(countdown->i_asprDigit[2]);
    return countdown;
}

Pause* BuildPause(GameObject* canvas)
{
    // The component's node stays active while the run's screens are up; the screen is its child.
    GameObject* holder = UINode::Node(canvas, "Pause", UiRect::Stretched());
    auto* pause = holder->AddComponent<Pause>();
    GameObject* screen = UINode::Node(holder, "Screen", UiRect::Stretched(), &pause->i_objPauseUI);
    pause->i_imgBackdrop = UINode::Backdrop(screen);
    GameObject* panel = UINode::Panel(screen, "Panel", UiRect::Centered({0, 30}, {600, 780}));
    pause->i_rtfmPopIn = RectOf(panel);
    UINode::Label(panel, "Title", UiRect::TopBand(36, 80, 40), "", UIText::Title(), &pause->i_txtTitle);
    for (GameObject* star : StarRow(panel, "Stars", UiRect::TopBand(140, 130), 100))
        pause->obj_img_stars_.emplace_back(star);

    GameObject* gaugeNode = UINode::Node(panel, "MissionGauge", UiRect::TopBand(300, 150, 48));
    auto* gauge = gaugeNode->AddComponent<MissionGauge>();
    UINode::Picture(gaugeNode, "Well", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER)
        ->SetRaycastTarget(false);
    UINode::PhraseLabel(gaugeNode, "Caption", UiRect::TopBand(12, 44, 20), "QUEST_MISSIONS", UIText::Body());
    UIText ratio = UIText::Number();
    ratio.size = UIStyle::kTextBody;
    ratio.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(gaugeNode, "Ratio", At({0, 0}, {0, 0}, {24, 14}, {300, 40}), "", ratio, &gauge->i_txtRatio);
    UINode::Picture(gaugeNode, "Bar", At({0, 0}, {0, 0}, {24, 60}, {400, 26}), S::kGaugeBack,
                    engine::Color(0.0f, 0.0f, 0.0f, 0.25f))
        ->SetRaycastTarget(false);
    Image* fill = UINode::Picture(gaugeNode, "Fill", At({0, 0}, {0, 0}, {24, 60}, {400, 26}), S::kGaugeFill,
                                  UIPalette::GREEN);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    gauge->i_imgGauge = fill;
    UIText reward = UIText::Number();
    reward.align = engine::TextAnchor::MiddleRight;
    UINode::Label(gaugeNode, "Reward", At({1, 0}, {1, 0}, {-24, 40}, {80, 56}), "", reward, &gauge->i_txtReward);
    pause->i_objMissionGauge = gauge;

    Button* resume = UINode::PushButton(panel, "Resume", UiRect::BottomBand(172, UIStyle::kButtonHeight + 8, 64),
                                        UIButtonKind::Main, "", pause, &Pause::OnClick_Resume);
    pause->i_txtResume = UINode::ButtonLabel(resume);
    Button* home = UINode::PushButton(panel, "Home", UiRect::Pinned({0.5f, 0}, {0, 48}, {220, UIStyle::kSmallButtonHeight}),
                                      UIButtonKind::Second, "", pause, &Pause::OnClick_Home);
    UINode::Picture(home->gameObject(), "Icon", UiRect::Centered({}, {60, 60}), S::kHome, UIPalette::UI_TEXT_LIGHT)
        ->SetRaycastTarget(false);
    return pause;
}

// ----------------------------------------------------------------------------------------- continue offer

Continue* BuildContinue(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "Continue", UiRect::Stretched());
    auto* offer = root->AddComponent<Continue>();
    // The backdrop is the tap outside the panel: it declines once the guard has passed.
    Image* backdrop = UINode::Backdrop(root);
    offer->i_imgBackdrop = backdrop;
    backdrop->gameObject()->SetName("Blank");
    backdrop->gameObject()->AddComponent<Button>()->onClick().Bind(offer, &Continue::OnClick_Blank);

    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 40}, {600, 760}));
    offer->i_rtfmPopIn = RectOf(panel);
    // The keys held, top right of the panel.
    GameObject* keys = UINode::Node(panel, "RemainKey", At({1, 1}, {1, 1}, {-28, -28}, {180, 56}));
    offer->i_rtfmRemainKey = RectOf(keys);
    UINode::Picture(keys, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {52, 52}), S::kKey)->SetRaycastTarget(false);
    UIText held = UIText::Number();
    held.size = 36;
    held.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(keys, "Value", UiRect::Stretched(60, 0, 0, 0), "", held, &offer->i_txtRemainKey);

    // The clock: a ring that fills as the time runs out, the key in its middle.
    GameObject* clock = UINode::Node(panel, "Clock", UiRect::Centered({0, 150}, {260, 260}));
    UINode::Picture(clock, "Back", UiRect::Stretched(), S::kClockRing, engine::Color(0.0f, 0.0f, 0.0f, 0.15f))
        ->SetRaycastTarget(false);
    Image* ring = UINode::Picture(clock, "Ring", UiRect::Stretched(), S::kClockRing, UIPalette::UI_WARN);
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    ring->SetFillOrigin(Image::FillOrigin::Top);
    ring->SetRaycastTarget(false);
    offer->i_imgClock = ring;
    UINode::Picture(clock, "Key", UiRect::Centered({}, {128, 128}), S::kKey)->SetRaycastTarget(false);

    Button* pay = UINode::PushButton(panel, "SaveMe", UiRect::Centered({0, -80}, {480, 120}), UIButtonKind::Main, "",
                                     offer, &Continue::OnClick_SaveMe);
    offer->i_btnContinue = pay;
    if (Text* label = UINode::ButtonLabel(pay)) {
        offer->i_txtSaveMe = label;
        engine::ApplyUiRect(*RectOf(label->gameObject()), UiRect::Stretched(24, 8, 190, 8));
        label->SetFontSize(48);
    }
    // The price: a key and "x n", its width following the digits.
    GameObject* cost = UINode::Node(pay->gameObject(), "Cost", At({1, 0.5f}, {1, 0.5f}, {-24, 0}, {50, 64}));
    offer->i_rtfmCost = RectOf(cost);
    UINode::Picture(cost, "Icon", At({0, 0.5f}, {1, 0.5f}, {-4, 0}, {56, 56}), S::kKey)->SetRaycastTarget(false);
    UIText price = UIText::Button();
    price.size = 36;
    price.wrap = false;
    UINode::Label(cost, "Value", UiRect::Stretched(), "", price, &offer->i_txtCost);

    Button* ad = UINode::PushButton(panel, "AdRewardVideo", UiRect::BottomBand(56, 150, 60), UIButtonKind::Second, "",
                                    offer, &Continue::OnClick_AdRewardVideo);
    offer->i_objAdButton = ad->gameObject();
    GameObject* adNode = ad->gameObject();
    UINode::Picture(adNode, "Video", At({0, 0.5f}, {0, 0.5f}, {24, 0}, {72, 72}), S::kVideo, UIPalette::UI_TEXT_LIGHT)
        ->SetRaycastTarget(false);
    UIText info = UIText::Button();
    info.size = UIStyle::kTextSmall;
    UINode::Label(adNode, "Info", UiRect::Stretched(108, 60, 24, 12), "", info, &offer->i_txtAdInfo);
    UINode::Icon(adNode, "Icon", At({0.5f, 0}, {1, 0}, {-4, 14}, {52, 52}), &offer->i_imgAd);
    UIText count = UIText::Button();
    count.size = 36;
    count.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(adNode, "Count", At({0.5f, 0}, {0, 0}, {4, 12}, {160, 56}), "", count, &offer->i_txtAdCount);
    return offer;
}

// ------------------------------------------------------------------------------------------- result screen

Result* BuildResult(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "Result", UiRect::Stretched());
    auto* result = root->AddComponent<Result>();
    result->i_objResultUI = root;
    result->i_imgBackdrop = UINode::Backdrop(root, engine::Color::FromBytes(20, 28, 48, 200));

    UIText stage = UIText::Hud();
    stage.size = UIStyle::kTextBody + 4;
    stage.align = engine::TextAnchor::MiddleCenter;
    UINode::Label(root, "StageLV", UiRect::TopBand(40, 56, 140), "", stage, &result->i_txtStageLV);
    UIText state = UIText::Hud();
    state.size = 76;
    state.align = engine::TextAnchor::MiddleCenter;
    state.color = UIPalette::GOLD;
    UINode::Label(root, "State", UiRect::TopBand(100, 104, 24), "", state, &result->i_txtState);
    for (GameObject* star : StarRow(root, "Stars", At({0.5f, 1}, {0.5f, 1}, {0, -216}, {420, 130}), 110))
        result->i_trfStarHolder.emplace_back(star->transform());
    Image* challenge = UINode::Picture(root, "Challenge", At({0.5f, 1}, {0.5f, 1}, {0, -214}, {300, 120}), S::kChallenge,
                                       UIPalette::UI_SECOND);
    challenge->SetRaycastTarget(false);
    result->i_imgChallenge = challenge;

    // The cat, standing on the score panel.
    GameObject* cat = UINode::Node(root, "Character", UiRect::Centered({0, 150}, {2.0f, 2.0f}));
    RectOf(cat)->SetPivot({0.5f, 0.0f});
    cat->transform()->SetLocalScale({150.0f, 150.0f, 150.0f});
    cat->AddComponent<engine::UiModelHolder>();
    result->i_objResultCharacterModelUI = cat->AddComponent<ResultCharacterModel>();

    GameObject* panel = UINode::Panel(root, "ScorePanel", UiRect::Centered({0, -40}, {600, 250}));
    result->i_rtfmPopIn = RectOf(panel);
    GameObject* scoreNode = UINode::Node(panel, "Score", UiRect::Stretched());
    auto* score = scoreNode->AddComponent<Score>();
    // A tap on the figures shows the final ones at once.
    scoreNode->AddComponent<Image>()->SetColor(engine::Color::clear());
    scoreNode->AddComponent<Button>()->onClick().Bind(score, &Score::Skip_ScoreIncrement);
    UIText figure = UIText::Number();
    figure.size = 80;
    UINode::Label(scoreNode, "Value", UiRect::TopBand(24, 100, 24), "0", figure, &score->i_txtScore);
    GameObject* coins = UINode::Node(scoreNode, "Coins", UiRect::BottomBand(28, 70, 120));
    UINode::Picture(coins, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {64, 64}), S::kCoin)->SetRaycastTarget(false);
    UIText coin = UIText::Number();
    coin.align = engine::TextAnchor::MiddleLeft;
    coin.size = 52;
    UINode::Label(coins, "Value", UiRect::Stretched(80, 0, 0, 0), "0", coin, &score->i_txtCoin);
    result->i_objScore = score;

    // The coin doubler's offer, at the coin row's end.
    GameObject* doubler = UINode::Node(panel, "DoubleCoin", At({1, 0}, {1, 0}, {-20, 20}, {96, 96}));
    auto* doubleCoin = doubler->AddComponent<DoubleCoinButton>();
    Button* offerButton = UINode::PushButton(doubler, "Offer", UiRect::Stretched(), UIButtonKind::Round, "",
                                             doubleCoin, &DoubleCoinButton::OnClick_DoubleCoin);
    UINode::Picture(offerButton->gameObject(), "Icon", UiRect::Stretched(10, 10, 10, 10), S::kDoubleCoin)
        ->SetRaycastTarget(false);
    doubleCoin->i_btnDoubleCoin = offerButton;
    Image* owned = UINode::Picture(doubler, "Owned", UiRect::Stretched(14, 14, 14, 14), S::kCheck, UIPalette::GREEN);
    owned->SetRaycastTarget(false);
    doubleCoin->i_objDisable = owned->gameObject();

    // The rewarded ad, as often as the player likes.
    Button* ad = UINode::PushButton(root, "AdRewardVideo", At({0.5f, 0}, {0.5f, 0}, {0, 360}, {600, 112}),
                                    UIButtonKind::Second, "", result, &Result::OnClick_AdRewardVideo);
    result->i_objAdButton = ad->gameObject();
    UINode::Picture(ad->gameObject(), "Video", At({0, 0.5f}, {0, 0.5f}, {20, 0}, {68, 68}), S::kVideo,
                    UIPalette::UI_TEXT_LIGHT)
        ->SetRaycastTarget(false);
    UIText ads = UIText::Button();
    ads.size = UIStyle::kTextSmall;
    ads.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(ad->gameObject(), "Text", UiRect::Stretched(100, 8, 190, 8), "", ads, &result->i_txtADS);
    UINode::Icon(ad->gameObject(), "Icon", At({1, 0.5f}, {1, 0.5f}, {-120, 0}, {60, 60}), &result->i_imgAd);
    UIText adCount = UIText::Button();
    adCount.size = 36;
    adCount.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(ad->gameObject(), "Count", At({1, 0.5f}, {1, 0.5f}, {-16, 0}, {104, 60}), "", adCount,
                  &result->i_txtAdCount);

    // The way on. The row's padding and spacing change with the next-stage button (Result.SetResultUI); the
    // row is offset so both arrangements stand centred.
    UiRect rowRect = At({0.5f, 0}, {0.5f, 1}, {80, 176 + 150 + 446}, {640, 446 + 150});
    GameObject* row = UINode::Node(root, "Buttons", rowRect);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    result->i_horLayoutGroup = layout;
    struct Way {
        const char* name;
        UIButtonKind kind;
        const char* icon;
        void (Result::*handler)();
    };
    const Way ways[] = {{"Home", UIButtonKind::Round, S::kHome, &Result::OnClick_Home},
                        {"Shop", UIButtonKind::Round, S::kShop, &Result::OnClick_Shop},
                        {"Play", UIButtonKind::RoundMain, S::kRetry, &Result::OnClick_Play},
                        {"NextStage", UIButtonKind::RoundMain, S::kNext, &Result::OnClick_PlayNextStage}};
    for (const Way& way : ways) {
        GameObject* place = UINode::Node(row, way.name, UiRect::Centered({}, {150, 150}));
        Button* b = UINode::PushButton(place, "Button", UiRect::Centered({}, {132, 132}), way.kind, "", result,
                                       way.handler);
        UINode::Picture(b->gameObject(), "Icon", UiRect::Centered({}, {76, 76}), way.icon, UIPalette::UI_TEXT_LIGHT)
            ->SetRaycastTarget(false);
        if (std::string(way.name) == "NextStage")
            result->i_objNextStage = place;
    }
    // The character screens and the keys store, in the top corners.
    Button* me = UINode::PushButton(root, "Me", At({0, 1}, {0, 1}, {kMargin, -kMargin}, {UIStyle::kIconButton, UIStyle::kIconButton}),
                                    UIButtonKind::Round, "", result, &Result::OnClick_Me);
    UINode::Picture(me->gameObject(), "Icon", UiRect::Centered({}, {64, 64}), S::kCharacter, UIPalette::UI_TEXT_LIGHT)
        ->SetRaycastTarget(false);
    Button* store = UINode::PushButton(root, "Store", At({1, 1}, {1, 1}, {-kMargin, -kMargin}, {UIStyle::kIconButton, UIStyle::kIconButton}),
                                       UIButtonKind::Round, "", result, &Result::OnClick_Store);
    UINode::Picture(store->gameObject(), "Icon", UiRect::Centered({}, {64, 64}), S::kKey)->SetRaycastTarget(false);

    // On a tablet the whole screen stands a little smaller, so it fits between the top and the buttons.
    auto* fit = root->AddComponent<ScreenSupporter>();
    ScreenSupporter::TransformSet squat;
    squat.target_object_ = panel->transform();
    squat.dont_change_pos_ = true;
    squat.size_ = 0.9f;
    fit->ipad_.push_back(squat);
    return result;
}

} // namespace

void BuildIngameScreens(UIBuildContext& ctx)
{
    GameObject* hubObject = GameObject::Create("GameUIManager");
    auto* hub = hubObject->AddComponent<GameUIManager>();
    hub->i_cvsGame = ctx.gameCanvas;

    Running* running = nullptr;
    BuildHud(ctx.gameCanvas, running);
    hub->i_objRunningUI = running;
    hub->i_objStageNotice = BuildStageNotice(ctx.gameCanvas);
    hub->i_objCountdown = BuildCountdown(ctx.gameCanvas);
    hub->i_objPauseUI = BuildPause(ctx.gameCanvas);
    hub->i_objContinue = BuildContinue(ctx.gameCanvas);
    hub->i_objResultUI = BuildResult(ctx.gameCanvas);
    ctx.uiManager->i_objGameUI = hub;
}

} // namespace zib
