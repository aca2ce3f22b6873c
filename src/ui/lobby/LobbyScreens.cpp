#include "ui/lobby/LobbyScreens.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/scene/MainScene.hpp"
#include "ui/frame/ButtonSound.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/lobby/GaneCenterMenu.hpp"
#include "ui/lobby/GuidePopup.hpp"
#include "ui/lobby/Level.hpp"
#include "ui/lobby/LobbyCharacter.hpp"
#include "ui/lobby/LobbyLook.hpp"
#include "ui/lobby/LobbyMain.hpp"
#include "ui/lobby/LobbyUIManager.hpp"
#include "ui/lobby/Menu.hpp"
#include "ui/lobby/QuestGauge.hpp"
#include "ui/lobby/UITestLayer.hpp"
#include "ui/lobby/UITopInfo.hpp"
#include "ui/lobby/WeeklyHunt.hpp"
#include "ui/lobby/character/CharacterScreens.hpp"
#include "ui/lobby/character/CharacterSetting.hpp"
#include "ui/lobby/guide/GuideScreens.hpp"
#include "ui/lobby/stage/StageScreens.hpp"
#include "ui/lobby/stage/Stage_UI.hpp"

namespace zib {

namespace {

using engine::UiRect;

// The two side columns of round buttons: their width, and the pitch from one button's top to the next. The
// buttons stand in from the safe margin so that their captions (wider than the buttons: "キャラクター",
// "Personnages") stay inside it too.
constexpr float kColumnButton = 120.0f;
constexpr float kColumnPitch = 206.0f;
constexpr float kColumnTop = 212.0f;
constexpr float kColumnInset = UIStyle::kSafeMargin + (LobbyLook::kCaptionWidth - kColumnButton) / 2.0f;
// Where the stage's centre lies in the background, as a share of the screen's height from the bottom.
constexpr float kStageHeight = 0.23f;

UiRect LeftColumn(int slot)
{
    return UiRect::Pinned({0.0f, 1.0f}, {kColumnInset, -(kColumnTop + kColumnPitch * static_cast<float>(slot))},
                          {kColumnButton, 128});
}

UiRect RightColumn(int slot)
{
    return UiRect::Pinned({1.0f, 1.0f}, {-kColumnInset, -(kColumnTop + kColumnPitch * static_cast<float>(slot))},
                          {kColumnButton, 128});
}

// Coins, keys and ride tickets across the top; the plus of coins and keys opens the store on its packs, the
// plus of the tickets on its boosts.
void BuildTopBar(GameObject* main)
{
    GameObject* bar = UINode::Node(main, "TopBar", UiRect::TopBand(UIStyle::kSafeMargin, 76, UIStyle::kSafeMargin + 12));
    auto* info = bar->AddComponent<UITopInfo>();
    const float width = 196.0f;
    const float pitch = (720.0f - 2 * (UIStyle::kSafeMargin + 12) - width) / 2.0f;
    Button* coinPlus = nullptr;
    Button* keyPlus = nullptr;
    Button* ticketPlus = nullptr;
    LobbyLook::Counter(bar, "Coin", UiRect::Pinned({0.0f, 0.5f}, {0, 0}, {width, 64}), "COIN", &info->i_txtCoin, &coinPlus);
    LobbyLook::Counter(bar, "Key", UiRect::Pinned({0.0f, 0.5f}, {pitch, 0}, {width, 64}), "PEANUT", &info->i_txtDia,
                       &keyPlus);
    LobbyLook::Counter(bar, "Ticket", UiRect::Pinned({0.0f, 0.5f}, {2 * pitch, 0}, {width, 64}), "T_USE_RIDE",
                       &info->i_txtWing, &ticketPlus);
    coinPlus->onClick().Bind(info, &UITopInfo::OnClick_InApp);
    keyPlus->onClick().Bind(info, &UITopInfo::OnClick_InApp);
    ticketPlus->onClick().Bind(info, &UITopInfo::OnClick_Boosts);
}

// The score multiplier's level at the left and the weekly hunt's count at the right, under the top bar.
void BuildBadges(GameObject* main, LobbyUIManager* lobby)
{
    UIText look = LobbyLook::Caption(UIStyle::kTextBody);
    look.align = engine::TextAnchor::MiddleLeft;
    GameObject* level = LobbyLook::Frame(main, "Level", UiRect::Pinned({0.0f, 1.0f}, {36, -116}, {168, 60}),
                                         "Sprite/UI/Hud/Plate", UIPalette::UI_OUTLINE)
                            ->gameObject();
    LobbyLook::ItemIcon(level, "Icon", UiRect::Pinned({0.0f, 0.5f}, {-12, 0}, {64, 64}), "S_MULTIPLY_SCORE");
    UINode::Label(level, "Text", UiRect::Stretched(60, 0, 8, 0), "", look, &level->AddComponent<Level>()->i_txtLevel);

    GameObject* hunt = LobbyLook::Frame(main, "WeeklyHunt", UiRect::Pinned({1.0f, 1.0f}, {-36, -116}, {168, 60}),
                                        "Sprite/UI/Hud/Plate", UIPalette::UI_OUTLINE)
                           ->gameObject();
    LobbyLook::ItemIcon(hunt, "Icon", UiRect::Pinned({0.0f, 0.5f}, {-12, 0}, {64, 64}), "WEEKLY_EVENT_ITEM");
    UINode::Label(hunt, "Text", UiRect::Stretched(60, 0, 8, 0), "", look,
                  &hunt->AddComponent<WeeklyHunt>()->i_txtCount);
    // A tap on the count opens the hunt's popup.
    hunt->AddComponent<ButtonSound>();
    hunt->AddComponent<Button>()->onClick().Bind(lobby, &LobbyUIManager::OnClick_WeeklyHunt);
}

// The cat and its toy on the round stage of the background.
void BuildCharacter(GameObject* main)
{
    GameObject* stage = UINode::Node(main, "Character", {{0.5f, kStageHeight}, {0.5f, kStageHeight}, {0.5f, 0.5f}, {0, 0}, {600, 520}});
    auto* display = stage->AddComponent<LobbyCharacter>();
    GameObject* cat = UINode::Node(stage, "Cat", UiRect::Pinned({0.5f, 0.0f}, {-50, 250}, {1.6f, 2.2f}));
    cat->transform()->SetLocalScale({215.0f, 215.0f, 215.0f});
    display->i_holderCat = cat->AddComponent<engine::UiModelHolder>();
    GameObject* toy = UINode::Node(stage, "Toy", UiRect::Pinned({0.5f, 0.0f}, {140, 236}, {1.2f, 1.4f}));
    toy->transform()->SetLocalScale({190.0f, 190.0f, 190.0f});
    display->i_holderToy = toy->AddComponent<engine::UiModelHolder>();
}

// The menu that folds out under its button at the right: the settings, the guide, the maker's other games,
// the publisher's page and the game services.
void BuildMenu(GameObject* main, LobbyUIManager* lobby, GuidePopup* guide)
{
    GameObject* root = UINode::Node(main, "Menu", RightColumn(0));
    auto* menu = root->AddComponent<Menu>();
    const float itemPitch = 120.0f;
    const float items = 5.0f;
    GameObject* fold = UINode::Node(root, "Fold", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0, -8}, {136, 0}});
    fold->AddComponent<engine::RectMask2D>();
    menu->i_rtfmExpand = engine::RectTransform::Of(fold->transform());
    menu->i_fShrinkSize = 0.0f;
    menu->i_fExpandSize = itemPitch * items + 56.0f;
    menu->i_fTargetTime = 0.2f;
    GameObject* panel = LobbyLook::Frame(fold, "Panel", UiRect::Stretched(), "Sprite/UI/Frame/Panel")->gameObject();
    (void)panel;
    GameObject* column = UINode::Node(fold, "Items", UiRect::TopBand(16, itemPitch * items, 8));
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(itemPitch - 104.0f);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    auto item = [&](const char* name, const char* icon) {
        Button* b = UINode::PushButton(column, name, UiRect::Centered({0, 0}, {104, 104}), UIButtonKind::Plain, "");
        UINode::Picture(b->gameObject(), "Icon", UiRect::Stretched(4, 4, 4, 4), std::string(LobbyLook::kLobbyIcon) + icon,
                        engine::Color::clear())
            ->SetRaycastTarget(false);
        return b;
    };
    item("Settings", "IconSettings")->onClick().Bind(lobby, &LobbyUIManager::OnClick_Setting);
    item("Guide", "IconGuide")->onClick().Bind(guide, [](GuidePopup& g) { g.Open(); });
    item("MoreGames", "IconMoreGames")->onClick().Bind(lobby, &LobbyUIManager::OnClick_MoreGameOpen);
    item("Publisher", "IconPublisher")->onClick().Bind(lobby, &LobbyUIManager::OnClick_OrvaleCallshop);
    // The game services: its own two buttons fold out beside it.
    Button* services = item("GameServices", "IconGameServices");
    auto* gameCenter = services->gameObject()->AddComponent<GaneCenterMenu>();
    services->onClick().Bind(gameCenter, &GaneCenterMenu::OnClick_GameCenterMenu);
    GameObject* package = UINode::Node(main, "GameServicesButtons",
                                       UiRect::Pinned({1.0f, 1.0f}, {-176, -(kColumnTop + 136 + itemPitch * 4)}, {232, 112}));
    gameCenter->i_buttonPackage = package;
    auto serviceButton = [&](const char* name, const char* icon, float x) {
        Button* b = UINode::PushButton(package, name, UiRect::Pinned({0.0f, 0.5f}, {x, 0}, {104, 104}), UIButtonKind::Round, "");
        UINode::Picture(b->gameObject(), "Icon", UiRect::Centered({0, 6}, {80, 80}), std::string(LobbyLook::kLobbyIcon) + icon,
                        engine::Color::clear())
            ->SetRaycastTarget(false);
        return b;
    };
    gameCenter->i_btnAchievement = serviceButton("Achievements", "IconAchievements", 0);
    gameCenter->i_btnLeaderboard = serviceButton("Leaderboard", "IconLeaderboard", 120);
    gameCenter->i_objGoogle = UINode::Node(package, "Google", UiRect::Stretched());
    gameCenter->i_objiOS = UINode::Node(package, "iOS", UiRect::Stretched());

    Button* toggle = LobbyLook::IconButton(root, "Button", UiRect::Stretched(), "IconMenu", "");
    toggle->onClick().Bind(menu, &Menu::OnClick);
}

// The rewarded-ad offer at the right: the reward's icon and count, the caption and the "free" tag. The icon is
// the run manager's ad diamond, which it hides when a run starts; the lobby shows it again at its opening.
void BuildAdButton(GameObject* main, LobbyUIManager* lobby, const UIBuildContext& ctx)
{
    Button* ad = UINode::PushButton(main, "Ad", UiRect::Pinned({1.0f, 1.0f}, {-kColumnInset, -(kColumnTop + 2 * kColumnPitch)}, {200, 176}),
                                    UIButtonKind::Second, "", lobby, &LobbyUIManager::OnClick_AdRewardVideo);
    lobby->i_objAdButton = ad->gameObject();
    GameObject* node = ad->gameObject();
    UIText free = LobbyLook::Caption(UIStyle::kTextSmall);
    free.color = UIPalette::GOLD;
    UINode::Label(node, "Free", UiRect::TopBand(10, 36, 8), "", free, &lobby->i_txtAdInfo_free);
    Image* icon = UINode::Icon(node, "Icon", UiRect::Centered({-34, 4}, {72, 72}), &lobby->i_imgAd);
    auto* diamond = icon->gameObject()->AddComponent<engine::Animator>();
    if (ctx.world && ctx.world->manager)
        ctx.world->manager->m_adDiamond = diamond;
    UIText count = LobbyLook::Caption(UIStyle::kTextBody);
    count.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(node, "Count", UiRect::Centered({46, 4}, {84, 48}), "", count, &lobby->i_txtAdCount);
    UIText caption = LobbyLook::Caption(UIStyle::kTextSmall);
    caption.wrap = true;
    UINode::Label(node, "Info", UiRect::BottomBand(18, 40, 6), "", caption, &lobby->i_txtAdInfo);
}

} // namespace

void BuildLobbyScreens(UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(ctx.lobbyCanvas, "Lobby", UiRect::Stretched());
    auto* lobby = root->AddComponent<LobbyUIManager>();
    lobby->i_cvsLobby = ctx.lobbyCanvas;
    // The town and the round stage the cat stands on, behind every lobby screen.
    UINode::Picture(root, "Background", UiRect::Stretched(), LobbyLook::kBackground, UIPalette::SKY);
    GameObject* main = UINode::Node(root, "Main", UiRect::Stretched(), &lobby->i_objMain);
    auto* lobbyMain = main->AddComponent<LobbyMain>();

    GuidePopup* guide = BuildGuidePopup(ctx.popupLayer);
    StageScreenParts stage = BuildStageScreen(root, ctx);
    CharacterScreenParts characters = BuildCharacterScreens(root, ctx);
    lobby->i_objCharacterSetting = characters.screen;

    BuildCharacter(main);
    BuildTopBar(main);
    BuildBadges(main, lobby);

    // The left column: the characters, the quests with their progress, the store.
    LobbyLook::IconButton(main, "Characters", LeftColumn(0), "IconCharacter", "MORVI_TITLE")
        ->onClick()
        .Bind(characters.screen, [](TabManager& s) { s.Open(0, false); });
    Button* quests = LobbyLook::IconButton(main, "Quests", LeftColumn(1), "IconQuest", "QUEST_TITLE");
    quests->onClick().Bind(stage.screen, [](TabManager& s) { s.Open(StageScreenParts::kQuestTab, false); });
    GameObject* gaugeFrame = LobbyLook::Frame(quests->gameObject(), "Gauge",
                                              {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0, -40}, {112, 24}},
                                              LobbyLook::kBarFrame, UIPalette::UI_OUTLINE)
                                 ->gameObject();
    Image* gaugeFill = LobbyLook::Frame(gaugeFrame, "Fill", UiRect::Stretched(4, 4, 4, 4), LobbyLook::kBarFill, UIPalette::GOLD);
    gaugeFill->SetType(Image::Type::Filled);
    gaugeFill->SetFillMethod(Image::FillMethod::Horizontal);
    gaugeFrame->AddComponent<QuestGauge>()->i_imgGaugeBar = gaugeFill;
    auto* topInfo = main->transform()->Find("TopBar")->gameObject()->GetComponent<UITopInfo>();
    LobbyLook::IconButton(main, "Store", LeftColumn(2), "IconStore", "STORE_TITLE")
        ->onClick()
        .Bind(topInfo, &UITopInfo::OnClick_Boosts);

    // The right column: the stages and the ad offer; the menu last, so it folds out over them.
    LobbyLook::IconButton(main, "Stages", RightColumn(1), "IconStage", "STAGE_TITLE")
        ->onClick()
        .Bind(stage.screen, [](TabManager& s) { s.Open(0, false); });
    BuildAdButton(main, lobby, ctx);
    BuildMenu(main, lobby, guide);

    // The start button: the one big gold action of the lobby, low in the thumb's reach.
    Button* start = UINode::PushButton(main, "Start", UiRect::Pinned({0.5f, 0.0f}, {0, 36}, {440, 128}),
                                       UIButtonKind::Main, "", lobby, &LobbyUIManager::OnClick_StartGame);
    if (Text* label = UINode::ButtonLabel(start)) {
        label->SetFontSize(UIStyle::kTextTitle);
        UINode::ShowPhrase(label, "STAGE_START");
    }

    // The touch-to-close layer lies over everything of the lobby.
    GameObject* layer = UINode::Node(root, "UITestLayer", UiRect::Stretched());
    layer->AddComponent<Image>()->SetColor(engine::Color::clear());
    lobbyMain->i_objUITestLayer = layer->AddComponent<UITestLayer>();

    ctx.uiManager->i_objLobbyUI = lobby;
    ctx.characterSetting = characters.screen;
    ctx.characterAwardsPage = characters.awardsPage;
    ctx.characterAwardsTabButton = characters.awardsTabButton;
}

} // namespace zib
