/*
 * Builds the screens of a run in code, in place of a scene file: the HUD, the stage banner, the
 * countdown, the pause screen, the continue offer and the result. Each builder makes a node under
 * the game canvas, adds the screen's component, then creates the pictures, labels and buttons and
 * stores them in the component's fields. The fields are filled only after the component is added,
 * so nothing it does while being added can count on them. BuildIngameScreens runs the builders in
 * turn and hands their components to the hub, which it gives to the UI manager. Order of creation
 * matters within a screen, as later siblings lie over earlier ones.
 */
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
// The gauge is 200 wide and its holders are inset by 16 at each side, which leaves 168, or eight
// steps of 21. Another count needs a new step and width in BuildSlot.
constexpr int kGaugeSegments = 8;
// The head-start buttons: a column at the right edge, each button's flat end past the edge when shown and the
// whole button past it when hidden (x of the button's centre in the column).
constexpr Vector2 kHeadStartCell{200.0f, 112.0f};
// The column is 200 wide and ends at the screen's edge. A button centred at 330 spans 230 to 430,
// wholly past the edge at 200; centred at 108 it spans 8 to 208, with 8 units past it.
constexpr float kHeadStartHiddenX = 330.0f;
constexpr float kHeadStartShownX = 108.0f;

engine::RectTransform* RectOf(GameObject* go) { return engine::RectTransform::Of(go->transform()); }

// A rectangle pinned to `point` of its parent, its pivot at `pivot`.
UiRect At(Vector2 point, Vector2 pivot, Vector2 position, Vector2 size)
{
    UiRect r = UiRect::Pinned(point, position, size);
    r.pivot = pivot;
    return r;
}

// For pictures that are only looked at. With the raycast target off they do not catch a tap meant
// for the button or tap area they lie on.
Image* Decor(GameObject* parent, const char* name, const UiRect& rect, const char* sprite,
             engine::Color fallback = engine::Color::white())
{
    Image* image = UINode::Picture(parent, name, rect, sprite, fallback);
    image->SetRaycastTarget(false);
    return image;
}

UIText HudText(int size, engine::TextAnchor align = engine::TextAnchor::MiddleCenter)
{
    UIText t = UIText::Hud();
    t.size = size;
    t.align = align;
    return t;
}

// Three star places in a row: the grey stars with the gold ones (the holders) over them.
std::vector<GameObject*> StarRow(GameObject* parent, const char* name, const UiRect& rect, float star)
{
    GameObject* row = UINode::Node(parent, name, rect);
    std::vector<GameObject*> holders;
    for (int i = 0; i < 3; ++i) {
        // Centres the row on the middle star with gaps of 12. For a star of 112 the step is 124,
        // the places are -124, 0 and 124, and the row is 360 wide.
        const float x = (static_cast<float>(i) - 1.0f) * (star + 12.0f);
        // The middle star stands a little higher, as on a podium.
        const float y = i == 1 ? star * 0.18f : 0.0f;
        GameObject* slot = UINode::Node(row, "Slot" + std::to_string(i), UiRect::Centered({x, y}, {star, star}));
        Decor(slot, "Empty", UiRect::Stretched(), S::kStarOff, UIPalette::UI_DISABLED);
        holders.push_back(Decor(slot, "Star", UiRect::Stretched(), S::kStarOn, UIPalette::GOLD)->gameObject());
    }
    return holders;
}

// ---------------------------------------------------------------------------------------------------- HUD

void BuildSlot(GameObject* grid, int index)
{
    GameObject* slot = UINode::Node(grid, "Slot" + std::to_string(index), UiRect::Centered({}, {310, 112}));
    auto* item = slot->AddComponent<InGameItem>();
    Decor(slot, "Frame", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {104, 112}), S::kItemSlot, UIPalette::UI_PANEL);
    UINode::Icon(slot, "Icon", At({0, 0.5f}, {0.5f, 0.5f}, {52, 4}, {80, 80}), &item->i_imgIcon);
    // Has the icon's centre and is a little larger, 84 against 80. It is created after the icon,
    // so it covers it when shown.
    item->i_imgDisable = Decor(slot, "Disable", At({0, 0.5f}, {0.5f, 0.5f}, {52, 4}, {84, 84}), S::kDisabled,
                               UIPalette::UI_WARN);
    UINode::Label(slot, "RemainCount", At({0, 0.5f}, {0, 0.5f}, {0, -30}, {100, 44}), "",
                  HudText(UIStyle::kTextSmall, engine::TextAnchor::MiddleRight), &item->i_txtRemainCount);

    GameObject* gauge = UINode::Node(slot, "Gauge", At({0, 0.5f}, {0, 0.5f}, {110, 0}, {200, 40}));
    item->i_imgGauge = Decor(gauge, "Frame", UiRect::Stretched(), S::kGaugeFrame, engine::Color(0, 0, 0, 0.55f));
    // The spent segments lie under the live ones, which go out one by one as the time runs.
    GameObject* spent = UINode::Node(gauge, "Spent", UiRect::Stretched(16, 8, 16, 8));
    // The live segments have a holder of their own because the slot takes the holder's children as
    // its segments. The spent ones, or any other decoration, must not be put under it.
    GameObject* segments = UINode::Node(gauge, "Segments", UiRect::Stretched(16, 8, 16, 8));
    item->i_trfGaugeHolder = segments->transform();
    for (int s = 0; s < kGaugeSegments; ++s) {
        // Steps of 21 with cells of 20 leave a gap of 1. The first cell starts at 0.5 and the
        // last, at 0.5 + 21 * 7 = 147.5, ends at 167.5, so the row sits evenly in the 168 units
        // inside the frame.
        const UiRect cell = At({0, 0.5f}, {0, 0.5f}, {0.5f + 21.0f * static_cast<float>(s), 0}, {20, 24});
        Decor(spent, ("Segment" + std::to_string(s)).c_str(), cell, S::kGaugeSegmentOff, UIPalette::UI_OUTLINE);
        Decor(segments, ("Segment" + std::to_string(s)).c_str(), cell, S::kGaugeSegment, UIPalette::GREEN);
    }
}

void BuildItemList(GameObject* hud, Running* running)
{
    GameObject* list =
        UINode::Node(hud, "Items", At({0, 1}, {0, 1}, {kMargin, -200}, {310, kItemSlots * 116.0f}));
    auto* items = list->AddComponent<InGameItemList>();
    GameObject* grid = UINode::Node(list, "Grid", UiRect::Stretched());
    // The layout group places the slots by their order among the children, which is why moving a
    // slot to the first place is enough to move it on the screen.
    grid->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(4.0f);
    items->i_tfmGrid = grid->transform();
    // Only slots belong under the grid, as the list goes over all its children when it frees or
    // looks for a slot.
    for (int i = 0; i < kItemSlots; ++i)
        BuildSlot(grid, i);
    running->i_objInGameItemList = items;
}

void BuildHeadStart(GameObject* hud, Running* running)
{
    // The node's right edge is the screen's right edge. Its height of 400 holds three buttons, 3 *
    // 112 + 2 * 16 = 368, while a fourth would need 496.
    GameObject* node = UINode::Node(hud, "HeadStart", At({1, 0.5f}, {1, 0.5f}, {0, 20}, {kHeadStartCell.x, 400}));
    auto* list = node->AddComponent<StartingPointItemList>();
    GameObject* grid = UINode::Node(node, "Grid", UiRect::Stretched());
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize(kHeadStartCell);
    layout->SetSpacing({0, 16});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 1);
    // The grid lays the buttons out past the screen's edge, where each slide begins.
    engine::RectOffset padding;
    // Padding counts to a cell's left edge and the constant to its centre, so half the width is
    // taken off: 330 - 100 = 230. It must agree with the hidden x given to the list below, or a
    // slide would not begin where the grid puts the button.
    padding.left = static_cast<int>(kHeadStartHiddenX - kHeadStartCell.x * 0.5f);
    layout->SetPadding(padding);
    list->i_tfmGrid = RectOf(grid);
    // The hidden position, the larger x, goes into i_fLeft_X and the shown one into i_fRight_X.
    list->i_fLeft_X = kHeadStartHiddenX;
    list->i_fRight_X = kHeadStartShownX;

    // The template each button is copied from: the item's icon and how many the player holds.
    GameObject* templ = UINode::Node(node, "Template", UiRect::Centered({}, kHeadStartCell));
    auto* button = templ->AddComponent<StartingPointItem>();
    Button* use = UINode::PictureButton(templ, "Use", UiRect::Stretched(), S::kHeadStart, UIPalette::UI_MAIN, button,
                                        &StartingPointItem::OnClick_Use);
    // The icon and the count are children of this button and not of the template's root, so they
    // move and hide with it.
    button->i_btnUse = use;
    UINode::Icon(use->gameObject(), "Icon", At({0, 0.5f}, {0, 0.5f}, {22, 4}, {80, 80}), &button->i_imgIcon);
    UINode::Label(use->gameObject(), "Count", At({0, 0.5f}, {0, 0.5f}, {104, 2}, {80, 60}), "",
                  HudText(UIStyle::kTextBody + 4, engine::TextAnchor::MiddleLeft), &button->i_txtCount);
    list->i_objItem = templ;
    running->i_objStartingPointItemList = list;
}

void BuildHud(GameObject* canvas, Running*& out)
{
    GameObject* root = UINode::Node(canvas, "Running", UiRect::Stretched());
    auto* running = root->AddComponent<Running>();
    // The component sits on the same node that it holds as its screen object, unlike the pause
    // screen, whose component has a node above the screen.
    running->i_objRunningUI = root;
    out = running;

    UINode::PictureButton(root, "Pause", At({0, 1}, {0, 1}, {kMargin, -kMargin}, {96, 104}), S::kPause,
                          UIPalette::UI_SECOND, running, &Running::OnClick_Pause);

    // Top right: the score on its plate, the coins, the multiplier beside them, the weekly hunt's count.
    GameObject* score = UINode::Node(root, "Score", At({1, 1}, {1, 1}, {-kMargin, -kMargin}, {300, 76}));
    Decor(score, "Plate", UiRect::Stretched(), S::kPlate, engine::Color(0, 0, 0, 0.3f));
    UINode::Label(score, "Value", UiRect::Stretched(16, 0, 20, 0), "0", HudText(56, engine::TextAnchor::MiddleRight),
                  &running->i_txtScore);
    // The coin plate spans 112 to 184 below the top edge and the weekly count starts at 196, 12
    // units lower.
    GameObject* coins = UINode::Node(root, "Coins", At({1, 1}, {1, 1}, {-kMargin, -112}, {230, 72}));
    Decor(coins, "Plate", UiRect::Stretched(), S::kCoinPlate, engine::Color(0, 0, 0, 0.3f));
    UINode::Label(coins, "Value", UiRect::Stretched(84, 0, 22, 0), "0",
                  HudText(UIStyle::kTextNumber, engine::TextAnchor::MiddleRight), &running->i_txtCoin);
    // The 238 is the coin plate's width of 230 and a gap of 8. The badge is 92 high and the plate
    // 72, so its top at -102 puts both centres at -148; moving the coins means moving the badge
    // too.
    GameObject* badge = UINode::Node(root, "Multiplier", At({1, 1}, {1, 1}, {-kMargin - 238, -102}, {92, 92}));
    Decor(badge, "Badge", UiRect::Stretched(), S::kMultiplier, UIPalette::UI_MAIN);
    UINode::Label(badge, "Value", UiRect::Stretched(0, 4, 0, 0), "01", HudText(UIStyle::kTextBody + 2),
                  &running->i_txtScoreMultiplier);
    GameObject* weekly = UINode::Node(root, "Weekly", At({1, 1}, {1, 1}, {-kMargin, -196}, {180, 60}));
    Decor(weekly, "Plate", UiRect::Stretched(), S::kPlate, engine::Color(0, 0, 0, 0.3f));
    Decor(weekly, "Icon", At({0, 0.5f}, {0, 0.5f}, {4, 0}, {56, 56}), S::kWeekly);
    UINode::Label(weekly, "Value", UiRect::Stretched(60, 0, 16, 0), "0/0",
                  HudText(UIStyle::kTextBody, engine::TextAnchor::MiddleRight), &running->i_txtWeeklyEventItemCount);

    // Beside the pause button: the stage, and under it the score to beat in a pill sized to its digits.
    GameObject* stage = UINode::Node(root, "Stage", At({0, 1}, {0, 1}, {136, -30}, {168, 52}));
    Decor(stage, "Plate", UiRect::Stretched(), S::kPlate, engine::Color(0, 0, 0, 0.3f));
    UINode::Label(stage, "Value", UiRect::Stretched(), "", HudText(UIStyle::kTextBody), &running->i_txtStage);
    GameObject* best = UINode::Node(root, "HighScore", At({0, 1}, {0, 1}, {136, -90}, {168, 52}));
    auto* high = best->AddComponent<HighScore>();
    // The high-score component gets this rectangle to fit to the digits. The plate and the label
    // are stretched over it, so a change of its width carries both along.
    high->i_rtfmHighScore = RectOf(best);
    Decor(best, "Plate", UiRect::Stretched(), S::kPlate, engine::Color(0, 0, 0, 0.3f));
    UIText target = HudText(UIStyle::kTextBody);
    target.color = UIPalette::GOLD;
    UINode::Label(best, "Target", UiRect::Stretched(), "0", target, &high->i_txtTargetScore);

    BuildItemList(root, running);
    BuildHeadStart(root, running);

    running->i_objGoldPocketTap = Decor(root, "GoldPocketTap", UiRect::Centered({0, -40}, {160, 160}), S::kTapHand,
                                        UIPalette::UI_TEXT_LIGHT)
                                      ->gameObject();
    // Kept hidden: the head-start buttons stay usable during the countdown.
    running->i_objInputBlockForCountdown =
        UINode::Picture(root, "InputBlock", UiRect::Stretched(), "", engine::Color::clear())->gameObject();
}

// ------------------------------------------------------------------------------- banner, countdown, pause

StageNotice* BuildStageNotice(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "StageNotice", UiRect::Stretched());
    auto* notice = root->AddComponent<StageNotice>();
    // The panel behind the stars and the challenge's best score (hidden in a run's start banner).
    notice->i_imgPanel = Decor(root, "Panel", UiRect::Centered({0, 120}, {560, 320}), UIStyle::kPanel.data(),
                               UIPalette::UI_PANEL);
    Decor(root, "Plate", UiRect::Centered({0, 240}, {640, 128}), S::kStartBanner, UIPalette::UI_SECOND);
    UINode::Label(root, "StageLV", UiRect::Centered({0, 248}, {440, 80}), "", HudText(52), &notice->i_txtStageLV);
    UIText state = HudText(104);
    state.color = UIPalette::GOLD;
    UINode::Label(root, "State", UiRect::Centered({0, 110}, {680, 140}), "", state, &notice->i_txtState);
    // The stars and the challenge's best score below take up the same band around the middle of
    // the screen, so they would overlap if both were shown.
    for (GameObject* holder : StarRow(root, "Stars", UiRect::Centered({0, 10}, {360, 110}), 88))
        notice->i_trfStarHolder.emplace_back(holder->transform());
    // The text spans -120 to 200 and its icon -196 to -124. Together they are centred to within 2
    // units, so a change to one width calls for a shift of both.
    UINode::Label(root, "ChallengeBest", UiRect::Centered({40, 0}, {320, 64}), "", HudText(48),
                  &notice->i_txtChallengeBestScore);
    notice->i_objChallengeBestIcon =
        Decor(root, "ChallengeBestIcon", UiRect::Centered({-160, 0}, {72, 72}), S::kStarOn, UIPalette::GOLD)
            ->gameObject();
    return notice;
}

Countdown* BuildCountdown(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "Countdown", UiRect::Stretched());
    auto* countdown = root->AddComponent<Countdown>();
    // The digits are loaded in the order of S::kCountdown, so an index into i_asprDigit is the
    // same as one into that table.
    for (const char* path : S::kCountdown)
        countdown->i_asprDigit.push_back(engine::Sprite::Load(path));
    // Index 2 is only the picture the node starts with; the table must have at least three entries
    // for it.
    countdown->i_imgRemainTime = Decor(root, "Digit", UiRect::Centered({0, 80}, {200, 256}), S::kCountdown[2]);
    return countdown;
}

Pause* BuildPause(GameObject* canvas)
{
    // The component's node stays active while the run's screens are up; the screen is its child.
    GameObject* holder = UINode::Node(canvas, "Pause", UiRect::Stretched());
    auto* pause = holder->AddComponent<Pause>();
    GameObject* screen = UINode::Node(holder, "Screen", UiRect::Stretched(), &pause->i_objPauseUI);
    // The backdrop is created before the panel, so it lies behind it.
    pause->i_imgBackdrop = UINode::Backdrop(screen);
    GameObject* panel = UINode::Panel(screen, "Panel", UiRect::Centered({0, 0}, {600, 800}));
    pause->i_rtfmPopIn = RectOf(panel);
    // Pinned by its centre to the panel's top edge, so half of its 128 units stand above the
    // panel. The title is placed from the same point.
    Decor(panel, "Ribbon", At({0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {520, 128}), UIStyle::kRibbonBlue.data(),
          UIPalette::UI_SECOND);
    UINode::Label(panel, "Title", At({0.5f, 1}, {0.5f, 0.5f}, {0, 8}, {400, 80}), "", HudText(UIStyle::kTextTitle),
                  &pause->i_txtTitle);
    for (GameObject* star : StarRow(panel, "Stars", UiRect::TopBand(100, 140), 112))
        pause->obj_img_stars_.emplace_back(star);

    // The bands are counted from the panel's top: the stars fill 100 to 240 and the gauge 272 to
    // 448. The buttons are counted from the bottom, so a change of the panel's height moves the
    // two groups apart or together.
    GameObject* gaugeNode = UINode::Node(panel, "MissionGauge", UiRect::TopBand(272, 176, 40));
    auto* gauge = gaugeNode->AddComponent<MissionGauge>();
    Decor(gaugeNode, "Well", UiRect::Stretched(), UIStyle::kPanelInner.data(), UIPalette::UI_PANEL_INNER);
    UIText caption = UIText::Title();
    caption.size = UIStyle::kTextButton;
    // This caption gets its phrase key here. The title, the resume label, the ratio and the reward
    // start empty and are reached through their components' fields.
    UINode::PhraseLabel(gaugeNode, "Caption", UiRect::TopBand(16, 48, 28), "QUEST_MISSIONS", caption);
    UIText ratio = UIText::Number();
    ratio.size = UIStyle::kTextBody;
    ratio.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(gaugeNode, "Ratio", At({0, 0}, {0, 0}, {28, 72}, {380, 40}), "", ratio, &gauge->i_txtRatio);
    Decor(gaugeNode, "Bar", At({0, 0}, {0, 0}, {28, 24}, {400, 40}), "Sprite/UI/Frame/BarFrame",
          engine::Color(0, 0, 0, 0.25f));
    // Stands inside the bar with 8 units free at each end and 4 above and below: 36 to 420 within
    // 28 to 428.
    Image* fill = Decor(gaugeNode, "Fill", At({0, 0}, {0, 0}, {36, 28}, {384, 32}), "Sprite/UI/Frame/BarFill",
                        UIPalette::GREEN);
    // As a filled picture it is cut off by its fill amount and not squeezed, so its rectangle
    // stays the full 384 wide at any ratio.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    gauge->i_imgGauge = fill;
    UIText reward = UIText::Number();
    reward.align = engine::TextAnchor::MiddleRight;
    UINode::Label(gaugeNode, "Reward", At({1, 0}, {1, 0}, {-28, 24}, {90, 56}), "", reward, &gauge->i_txtReward);
    pause->i_objMissionGauge = gauge;

    Button* resume = UINode::PushButton(panel, "Resume", UiRect::BottomBand(176, 120, 60), UIButtonKind::Main, "",
                                        pause, &Pause::OnClick_Resume);
    pause->i_txtResume = UINode::ButtonLabel(resume);
    // The label is tested because the button was made with empty text, and the font size can be
    // set only if the button has a label at all.
    if (pause->i_txtResume)
        pause->i_txtResume->SetFontSize(UIStyle::kTextTitle);
    // Home spans 44 to 156 from the panel's bottom and Resume starts at 176, which leaves 20
    // between them.
    Button* home = UINode::PushButton(panel, "Home", UiRect::Pinned({0.5f, 0}, {0, 44}, {104, 112}), UIButtonKind::Round,
                                      "", pause, &Pause::OnClick_Home);
    Decor(home->gameObject(), "Icon", UiRect::Centered({0, 4}, {72, 72}), S::kHome, engine::Color::clear());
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
    // The backdrop is a plain picture, so it needs a button component of its own to take the tap.
    backdrop->gameObject()->AddComponent<Button>()->onClick().Bind(offer, &Continue::OnClick_Blank);

    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 0}, {600, 840}));
    offer->i_rtfmPopIn = RectOf(panel);
    Decor(panel, "Ribbon", At({0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {520, 128}), UIStyle::kRibbon.data(), UIPalette::UI_WARN);
    UINode::Label(panel, "SaveMe", At({0.5f, 1}, {0.5f, 0.5f}, {0, 8}, {400, 80}), "", HudText(UIStyle::kTextTitle),
                  &offer->i_txtSaveMe);
    // The keys held.
    GameObject* keys = UINode::Node(panel, "RemainKey", At({1, 1}, {1, 1}, {-32, -84}, {170, 60}));
    offer->i_rtfmRemainKey = RectOf(keys);
    Decor(keys, "Icon", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), S::kKey);
    UIText held = UIText::Number();
    held.size = UIStyle::kTextBody + 4;
    held.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(keys, "Value", UiRect::Stretched(62, 0, 0, 0), "", held, &offer->i_txtRemainKey);

    // The pay button in its clock: the dark ring covers the gold one as the time runs out.
    GameObject* clock = UINode::Node(panel, "Clock", UiRect::Centered({0, 130}, {296, 296}));
    Decor(clock, "Left", UiRect::Stretched(), S::kRingFill, UIPalette::GOLD);
    // Created after the gold ring and before the pay button, so it covers the one and stays under
    // the other. The button's 240 by 248 inside the 296 square leaves the ring's rim in view.
    Image* ring = Decor(clock, "Ring", UiRect::Stretched(), S::kRingBack, UIPalette::UI_OUTLINE);
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    // The dark part starts at the top of the circle. An amount of 0 leaves the gold whole, 0.25
    // covers a quarter of it, and 1 covers it all.
    ring->SetFillOrigin(Image::FillOrigin::Top);
    ring->SetFillAmount(0.0f);
    offer->i_imgClock = ring;
    offer->i_btnContinue = UINode::PictureButton(clock, "SaveMe", UiRect::Centered({0, -4}, {240, 248}), S::kKeyButton,
                                                 UIPalette::UI_SECOND, offer, &Continue::OnClick_SaveMe);

    // The price under it, its field as wide as its digits.
    GameObject* priceRow = UINode::Node(panel, "Price", UiRect::Centered({0, -76}, {300, 72}));
    // The icon's right edge is at -8 and the price's left edge at -4, both from the row's middle.
    // Since the price is held by its left edge, a wider field grows to the right and the gap of 4
    // to the icon stays.
    Decor(priceRow, "Icon", At({0.5f, 0.5f}, {1, 0.5f}, {-8, 0}, {64, 64}), S::kKey);
    GameObject* cost = UINode::Node(priceRow, "Cost", At({0.5f, 0.5f}, {0, 0.5f}, {-4, 0}, {50, 64}));
    offer->i_rtfmCost = RectOf(cost);
    UIText price = UIText::Number();
    price.size = UIStyle::kTextNumber;
    price.align = engine::TextAnchor::MiddleLeft;
    // Keeps the digits on one line even when they are wider than the field, which starts at only
    // 50.
    price.wrap = false;
    UINode::Label(cost, "Value", UiRect::Stretched(), "", price, &offer->i_txtCost);

    // The rewarded ad: the film mark, what it grants, and its caption.
    Button* ad = UINode::PushButton(panel, "AdRewardVideo", UiRect::BottomBand(52, 200, 48), UIButtonKind::Reward, "",
                                    offer, &Continue::OnClick_AdRewardVideo);
    offer->i_objAdButton = ad->gameObject();
    GameObject* adNode = ad->gameObject();
    Decor(adNode, "Film", At({0, 0.5f}, {0, 0.5f}, {28, 8}, {80, 80}), S::kAdIcon);
    // The icon spans 128 to 200 and the count starts at 206. The caption below takes the same left
    // inset of 128, so the icon and the caption line up.
    UINode::Icon(adNode, "Icon", At({0, 0.5f}, {0, 0.5f}, {128, 24}, {72, 72}), &offer->i_imgAd);
    UINode::Label(adNode, "Count", At({0, 0.5f}, {0, 0.5f}, {206, 24}, {160, 64}), "",
                  HudText(UIStyle::kTextNumber, engine::TextAnchor::MiddleLeft), &offer->i_txtAdCount);
    UIText info = UIText::Button();
    info.size = UIStyle::kTextSmall;
    info.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(adNode, "Info", UiRect::Stretched(128, 36, 24, 112), "", info, &offer->i_txtAdInfo);
    return offer;
}

// ------------------------------------------------------------------------------------------- result screen

void BuildResultButtons(GameObject* root, Result* result)
{
    // The row's padding and spacing change with the next-stage button (Result.SetResultUI); the row stands
    // off-centre so that both arrangements come out centred on the screen.
    GameObject* row = UINode::Node(root, "Buttons", At({0.5f, 0}, {0.5f, 1}, {80, 296 + 446}, {640, 446 + 150}));
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    result->i_horLayoutGroup = layout;
    struct Way {
        const char* name;
        UIButtonKind kind;
        const char* icon;
        void (Result::*handler)();
    };
    // The table's order is the order on the screen from left to right, as the row lays out its
    // children in turn. Each handler is a method of Result, bound to the one result object.
    const Way ways[] = {{"Home", UIButtonKind::Round, S::kHome, &Result::OnClick_Home},
                        {"Shop", UIButtonKind::Round, S::kShop, &Result::OnClick_Shop},
                        {"Play", UIButtonKind::RoundMain, S::kRetry, &Result::OnClick_Play},
                        {"NextStage", UIButtonKind::RoundMain, S::kNext, &Result::OnClick_PlayNextStage}};
    for (const Way& way : ways) {
        // The row lays out these 150-unit places and not the buttons inside them, so the round and
        // main kinds get equal room and each 124 by 132 button stays centred in its own.
        GameObject* place = UINode::Node(row, way.name, UiRect::Centered({}, {150, 150}));
        Button* b = UINode::PushButton(place, "Button", UiRect::Centered({}, {124, 132}), way.kind, "", result,
                                       way.handler);
        Decor(b->gameObject(), "Icon", UiRect::Centered({0, 4}, {76, 76}), way.icon, engine::Color::clear());
        // Compares the text and not the pointers. The name must match the table's entry, or
        // i_objNextStage stays unset. The field gets the whole place, because hiding only the
        // button would leave an empty gap in the row.
        if (std::string_view(way.name) == "NextStage")
            result->i_objNextStage = place;
    }
    // The character screens and the keys store, in the top corners.
    Button* me = UINode::PushButton(root, "Me", At({0, 1}, {0, 1}, {kMargin, -kMargin}, {104, 112}),
                                    UIButtonKind::Round, "", result, &Result::OnClick_Me);
    Decor(me->gameObject(), "Icon", UiRect::Centered({0, 4}, {68, 68}), S::kCharacter, engine::Color::clear());
    Button* store = UINode::PushButton(root, "Store", At({1, 1}, {1, 1}, {-kMargin, -kMargin}, {104, 112}),
                                       UIButtonKind::Round, "", result, &Result::OnClick_Store);
    Decor(store->gameObject(), "Icon", UiRect::Centered({0, 4}, {68, 68}), S::kKey);
}

Result* BuildResult(GameObject* canvas)
{
    GameObject* root = UINode::Node(canvas, "Result", UiRect::Stretched());
    auto* result = root->AddComponent<Result>();
    result->i_objResultUI = root;
    result->i_imgBackdrop = UINode::Backdrop(root, engine::Color::FromBytes(20, 28, 52, 215));

    UINode::Label(root, "StageLV", UiRect::TopBand(36, 56, 140), "", HudText(UIStyle::kTextBody + 4),
                  &result->i_txtStageLV);
    // The rays, the stars and the challenge mark are centred on one point, 300 below the top edge.
    // The stars and the mark would overlap if both were shown.
    Decor(root, "Rays", At({0.5f, 1}, {0.5f, 0.5f}, {0, -300}, {480, 480}), S::kRays, engine::Color::clear());
    Decor(root, "Ribbon", At({0.5f, 1}, {0.5f, 0.5f}, {0, -158}, {600, 128}), UIStyle::kRibbon.data(),
          UIPalette::UI_WARN);
    UIText state = HudText(64);
    UINode::Label(root, "State", At({0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {460, 96}), "", state, &result->i_txtState);
    for (GameObject* star : StarRow(root, "Stars", At({0.5f, 1}, {0.5f, 0.5f}, {0, -300}, {400, 140}), 112))
        result->i_trfStarHolder.emplace_back(star->transform());
    result->i_imgChallenge = Decor(root, "Challenge", At({0.5f, 1}, {0.5f, 0.5f}, {0, -300}, {300, 120}), S::kChallenge,
                                   UIPalette::UI_SECOND);
    // White and ink: tinted in the second colour.
    result->i_imgChallenge->SetColor(UIPalette::UI_SECOND);

    // The cat, standing on the score panel.
    GameObject* cat = UINode::Node(root, "Character", UiRect::Centered({0, 40}, {2.0f, 2.0f}));
    // With the pivot at the bottom middle, the node's y of 40 is where the feet stand. The score
    // panel is centred at -78 and 236 high, so its top edge is at -78 + 118 = 40 as well; moving
    // or resizing the panel means moving the cat.
    RectOf(cat)->SetPivot({0.5f, 0.0f});
    // The rectangle is only 2 by 2, and the scale brings it to 200 by 200 on the screen. Whatever
    // hangs under this node is enlarged by 100 too.
    cat->transform()->SetLocalScale({100.0f, 100.0f, 100.0f});
    cat->AddComponent<engine::UiModelHolder>();
    result->i_objResultCharacterModelUI = cat->AddComponent<ResultCharacterModel>();

    GameObject* panel = UINode::Panel(root, "ScorePanel", UiRect::Centered({0, -78}, {600, 236}));
    result->i_rtfmPopIn = RectOf(panel);
    GameObject* scoreNode = UINode::Node(panel, "Score", UiRect::Stretched());
    auto* score = scoreNode->AddComponent<Score>();
    // A tap on the figures shows the final ones at once.
    scoreNode->AddComponent<Image>()->SetColor(engine::Color::clear());
    scoreNode->AddComponent<Button>()->onClick().Bind(score, &Score::Skip_ScoreIncrement);
    UIText figure = UIText::Number();
    figure.size = 84;
    UINode::Label(scoreNode, "Value", UiRect::TopBand(16, 100, 24), "0", figure, &score->i_txtScore);
    // The score figure spans 16 to 116 from the panel's top and the coin row starts at 120, so the
    // panel's height of 236 has only 4 units to spare between them.
    GameObject* coins = UINode::Node(scoreNode, "Coins", UiRect::BottomBand(24, 92, 32));
    Decor(coins, "Well", UiRect::Stretched(), UIStyle::kPanelInner.data(), UIPalette::UI_PANEL_INNER);
    Decor(coins, "Icon", At({0, 0.5f}, {0, 0.5f}, {16, 0}, {72, 72}), S::kCoin);
    UIText coin = UIText::Number();
    coin.align = engine::TextAnchor::MiddleLeft;
    coin.size = 56;
    // The coin row is 536 wide, so this field runs from 104 to 416. The icon ends at 88 and the
    // doubler starts at 436, which keeps long numbers clear of both.
    UINode::Label(coins, "Value", UiRect::Stretched(104, 0, 120, 0), "0", coin, &score->i_txtCoin);
    result->i_objScore = score;

    // The coin doubler's offer, at the coin row's end.
    GameObject* doubler = UINode::Node(coins, "DoubleCoin", At({1, 0.5f}, {1, 0.5f}, {-12, 0}, {88, 88}));
    auto* doubleCoin = doubler->AddComponent<DoubleCoinButton>();
    doubleCoin->i_btnDoubleCoin = UINode::PictureButton(doubler, "Offer", UiRect::Stretched(), S::kDoubleCoin,
                                                        UIPalette::GOLD, doubleCoin, &DoubleCoinButton::OnClick_DoubleCoin);
    // Shares the doubler's square with the offer button, inset by 8, and is created after it, so
    // it lies over the button when shown.
    doubleCoin->i_objDisable = Decor(doubler, "Owned", UiRect::Stretched(8, 8, 8, 8), S::kCheck, UIPalette::GREEN)
                                   ->gameObject();

    // The rewarded ad, as often as the player likes.
    Button* ad = UINode::PushButton(root, "AdRewardVideo", At({0.5f, 0}, {0.5f, 0}, {0, 316}, {600, 112}),
                                    UIButtonKind::Reward, "", result, &Result::OnClick_AdRewardVideo);
    result->i_objAdButton = ad->gameObject();
    Decor(ad->gameObject(), "Film", At({0, 0.5f}, {0, 0.5f}, {24, 4}, {76, 76}), S::kAdIcon);
    UIText ads = UIText::Button();
    ads.size = UIStyle::kTextSmall;
    ads.align = engine::TextAnchor::MiddleLeft;
    // In the 600-wide button the text ends at 400, the icon spans 408 to 476 and the count 480 to
    // 584. The right inset of 200 has to grow if the icon or the count does.
    UINode::Label(ad->gameObject(), "Text", UiRect::Stretched(112, 8, 200, 8), "", ads, &result->i_txtADS);
    UINode::Icon(ad->gameObject(), "Icon", At({1, 0.5f}, {1, 0.5f}, {-124, 4}, {68, 68}), &result->i_imgAd);
    UINode::Label(ad->gameObject(), "Count", At({1, 0.5f}, {1, 0.5f}, {-16, 4}, {104, 64}), "",
                  HudText(UIStyle::kTextBody + 4, engine::TextAnchor::MiddleLeft), &result->i_txtAdCount);

    BuildResultButtons(root, result);
    return result;
}

} // namespace

// Call it with the game canvas and the UI manager already set in the context, as both are used
// without a test. Each builder adds its screen to the same canvas, so the order of the calls is
// also the order in which the screens lie over each other, with the result on top.
void BuildIngameScreens(UIBuildContext& ctx)
{
    GameObject* hubObject = GameObject::Create("GameUIManager");
    auto* hub = hubObject->AddComponent<GameUIManager>();
    hub->i_cvsGame = ctx.gameCanvas;

    Running* running = nullptr;
    // Running comes back through the reference, so it is null until BuildHud has run.
    BuildHud(ctx.gameCanvas, running);
    hub->i_objRunningUI = running;
    hub->i_objStageNotice = BuildStageNotice(ctx.gameCanvas);
    hub->i_objCountdown = BuildCountdown(ctx.gameCanvas);
    hub->i_objPauseUI = BuildPause(ctx.gameCanvas);
    hub->i_objContinue = BuildContinue(ctx.gameCanvas);
    hub->i_objResultUI = BuildResult(ctx.gameCanvas);
    ctx.uiManager->i_objGameUI = hub;

    // On a tablet the result's score panel stands a little smaller, so all fits between the stars and the
    // buttons. On the hub's object, which runs from the first frame, before any screen has shown.
    auto* fit = hubObject->AddComponent<ScreenSupporter>();
    ScreenSupporter::TransformSet squat;
    // Reads a field that BuildResult fills, so this has to come after the result screen is built
    // and stored in the hub.
    squat.target_object_ = hub->i_objResultUI->i_rtfmPopIn.get();
    squat.dont_change_pos_ = true;
    // Takes the 600 by 236 panel to 540 by about 212, while its position is left as it is.
    squat.size_ = 0.9f;
    fit->ipad_.push_back(squat);
}

} // namespace zib
