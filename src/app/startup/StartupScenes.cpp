/*
 * Builds the start-up scenes in code: the permission scene, the loading scene with its popups, and
 * the restart scene. RegisterStartupScenes hands a builder to the scene manager under each name. A
 * builder creates canvases, lays out nodes through the UINode helpers and stores the resulting
 * pointers in the components' fields, which is how the components later reach their labels,
 * pictures and buttons. BuildLoadingScene splits its objects between the root "Global" and
 * canvases that belong to the scene, then wires the Loading component to both.
 */
#include "app/startup/StartupScenes.hpp"

#include <optional>

#include "app/moregame/Brelm_MoreGameIcon.hpp"
#include "app/moregame/Brelm_MoreGameManager.hpp"
#include "app/startup/CheckPermission.hpp"
#include "app/startup/GDPR.hpp"
#include "app/startup/GlobalObjects.hpp"
#include "app/startup/Loading.hpp"
#include "app/startup/LocalizeInitializer.hpp"
#include "app/startup/Logo.hpp"
#include "app/startup/PermissionPopup.hpp"
#include "app/startup/Restart.hpp"
#include "app/startup/TermsOfUser.hpp"
#include "data/table/LoadData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizedTextComponent.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/ExitPopup.hpp"
#include "ui/frame/FrameScreens.hpp"
#include "ui/frame/UINode.hpp"

namespace zib {

using engine::GameObject;
using engine::Image;
using engine::UiRect;

namespace {

// The start-up screens' texts live in the phrase category the loading scene pours first.
constexpr const char* kEarlyCategory = "EARLY_UI";

// The loading scene's canvases: its own screen under the popups the chain opens.
constexpr int kLoadingCanvasOrder = 0;
// Above the loading screen's 0, so the consent popup and the promotion panel cover it; the dialogs
// canvas takes one more, 501, and covers those in turn.
constexpr int kStartupPopupOrder = 500;

// Sprites of the start-up screens (docs/sprites.md, Sprite/UI/Startup).
constexpr const char* kSprites = "Sprite/UI/Startup/";

std::string Sprite(const char* name) { return std::string(kSprites) + name; }

// Shows a phrase as UINode does, then moves its component to the early category and refreshes it,
// because the category changes only after ShowPhrase has run. A null label still reaches
// ShowPhrase but skips the rest. An inactive component gets the category without a refresh.
void ShowEarlyPhrase(engine::Text* label, std::string_view phraseId)
{
    UINode::ShowPhrase(label, phraseId);
    if (auto* phrase = label ? label->gameObject()->GetComponent<LocalizedTextComponent>() : nullptr) {
        phrase->CategoryId = kEarlyCategory;
        if (phrase->isActiveAndEnabled())
            phrase->OnPropertyChanged();
    }
}

engine::Text* EarlyLabel(GameObject* parent, std::string_view name, const UiRect& rect, std::string_view phraseId,
                         const UIText& look)
{
    engine::Text* label = UINode::Label(parent, name, rect, "", look);
    ShowEarlyPhrase(label, phraseId);
    return label;
}

// T is deduced from the target and from the handler, and both must give the same type; a handler
// inherited from a base class would need T named by the caller.
template <class T>
engine::Button* EarlyButton(GameObject* parent, std::string_view name, const UiRect& rect, UIButtonKind kind,
                            std::string_view phraseId, T* target, void (T::*handler)())
{
    engine::Button* button = UINode::PushButton(parent, name, rect, kind, "", target, handler);
    ShowEarlyPhrase(UINode::ButtonLabel(button), phraseId);
    return button;
}

// A whole-screen picture of the start-up art, stretched over its parent.
Image* FullPicture(GameObject* parent, const char* name, const char* sprite, engine::Color fallback)
{
    return UINode::Picture(parent, name, UiRect::Stretched(), Sprite(sprite), fallback);
}

// A picture over a button that takes no touches itself (the button does).
Image* PictureOn(engine::Button* button, const char* sprite, const UiRect& rect, engine::Color fallback)
{
    Image* picture = UINode::Picture(button->gameObject(), "Picture", rect, sprite, fallback);
    picture->SetRaycastTarget(false);
    return picture;
}

UIText Small()
{
    UIText look = UIText::Body();
    look.size = UIStyle::kTextSmall;
    return look;
}

// Two buttons side by side in a band at the bottom of a panel.
GameObject* ButtonRow(GameObject* panel, const char* name, float bottom = 40.0f)
{
    // The row spans the panel less 40 on either side: 580 wide in a panel of 660. Rows built with
    // the same bottom value lie on the same spot.
    return UINode::Node(panel, name, UiRect::BottomBand(bottom, UIStyle::kButtonHeight, 40.0f));
}
// Each half stops 24 short of the middle. In a row 580 wide a half is 290; the width loses 24 to
// give 266, and the shift of 12 keeps the outer edge in place, so the left button covers 0 to 266
// and the right one 314 to 580.
UiRect LeftHalf() { return {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {-12, 0}, {-24, 0}}; }
UiRect RightHalf() { return {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {12, 0}, {-24, 0}}; }

// ---- The first scene -----------------------------------------------------------------------------------------

void BuildPermissionScene()
{
    GameObject* canvas = BuildCanvas("Permission", kLoadingCanvasOrder);
    UINode::Picture(canvas, "Background", UiRect::Stretched(), "", UIPalette::SKY);
    auto* check = canvas->AddComponent<CheckPermission>();

    GameObject* root = UINode::Node(canvas, "PermissionPopup", UiRect::Stretched());
    auto* popup = root->AddComponent<PermissionPopup>();
    popup->i_imgBackdrop = UINode::Backdrop(root);
    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 40}, {640, 700}));
    popup->i_rtfmPopIn = engine::RectTransform::Of(panel->transform());
    UINode::Picture(panel, "Icon", UiRect::TopBand(40, 160, 240), Sprite("Permission_Icon"), UIPalette::UI_SECOND);
    UINode::Label(panel, "Title", UiRect::TopBand(216, 120, 40), "", UIText::Title(), &popup->i_txtTitle);
    // The insets run left, bottom, right, top: the title ends 336 below the panel's top edge (216
    // + 120), and 352 leaves 16 between them.
    UINode::Label(panel, "Info", UiRect::Stretched(48, 176, 48, 352), "", UIText::Body(), &popup->i_txtInfo);
    // The first scene comes before the phrases, so its buttons speak by their pictures.
    const UiRect button = UiRect::BottomBand(40, UIStyle::kButtonHeight, 160);
    // Both buttons share one place and one handler. PermissionPopup::Open shows the one that fits
    // its open type, and what follows the tap depends on the callback given to Open.
    auto glyphButton = [&](const char* name, UIButtonKind kind, const char* glyph) {
        engine::Button* b = UINode::PushButton(panel, name, button, kind, "", popup, &PermissionPopup::OnClick_OK);
        PictureOn(b, glyph, UiRect::Centered({0, 4}, {72, 72}), UIPalette::UI_TEXT_LIGHT);
        return b->gameObject();
    };
    popup->i_objButtonType_OK = glyphButton("OK", UIButtonKind::Main, "Sprite/UI/Glyph/Check");
    popup->i_objButtonType_Quit = glyphButton("Quit", UIButtonKind::Warn, "Sprite/UI/Glyph/Close");
    check->permissionPopup = popup;
}

// ---- The popups of "Global" ----------------------------------------------------------------------------------

GDPR* BuildConsentPopup(GameObject* layer)
{
    // The popup's title and text are built empty and bound to its fields. Its three button rows
    // share the bottom band and are bound one by one, so each can be shown or hidden on its own.
    GameObject* root = UINode::Node(layer, "GDPR", UiRect::Stretched());
    auto* popup = root->AddComponent<GDPR>();
    popup->i_imgBackdrop = UINode::Backdrop(root);
    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 20}, {660, 680}));
    popup->i_rtfmPopIn = engine::RectTransform::Of(panel->transform());
    UINode::Label(panel, "Title", UiRect::TopBand(48, 80, 40), "", UIText::Title(), &popup->i_txtTitle);
    UINode::Label(panel, "Content", UiRect::Stretched(56, 300, 56, 160), "", UIText::Body(), &popup->i_txtContent);
    EarlyButton(panel, "LearnMore", UiRect::BottomBand(172, UIStyle::kSmallButtonHeight, 150), UIButtonKind::Second,
                "GDPR_LEARN_MORE", popup, &GDPR::OnClick_LearnMore);

    GameObject* title = ButtonRow(panel, "TitleButtons");
    popup->i_objTitleButton = title;
    EarlyButton(title, "Disagree", LeftHalf(), UIButtonKind::Warn, "GDPR_DISAGREE", popup, &GDPR::OnClick_Disagree_Ask);
    EarlyButton(title, "Agree", RightHalf(), UIButtonKind::Main, "GDPR_AGREE", popup, &GDPR::OnClick_Agree);

    GameObject* option = ButtonRow(panel, "OptionButtons");
    popup->i_objOptionButton = option;
    EarlyButton(option, "Disagree", LeftHalf(), UIButtonKind::Warn, "GDPR_DISAGREE", popup, &GDPR::OnClick_Disagree_Ask);
    EarlyButton(option, "Agree", RightHalf(), UIButtonKind::Main, "GDPR_AGREE", popup, &GDPR::OnClick_Agree);

    // The close button of the settings' popup withdraws the consent and keeps the game going.
    engine::Button* close = UINode::PushButton(panel, "Close", UiRect::Pinned({1, 1}, {24, 24}, {88, 96}),
                                               UIButtonKind::Plain, "", popup, &GDPR::OnClick_Disagree_Close);
    // The temporary string behind c_str() lives until the end of this statement, so the pointer
    // holds for the whole of PictureOn.
    PictureOn(close, Sprite("MoreGame_Close").c_str(), UiRect::Stretched(), UIPalette::UI_WARN);
    popup->i_objCloseButton = close->gameObject();

    GameObject* quit = ButtonRow(panel, "QuitButtons");
    popup->i_objQuitButton = quit;
    EarlyButton(quit, "No", LeftHalf(), UIButtonKind::Main, "GDPR_QUIT_NO", popup, &GDPR::OnClick_Quit_No);
    EarlyButton(quit, "Yes", RightHalf(), UIButtonKind::Warn, "GDPR_QUIT_YES", popup, &GDPR::OnClick_Quit_Yes);
    return popup;
}

TermsOfUser* BuildTermsPopup(GameObject* layer, ExitPopup* exit)
{
    GameObject* root = UINode::Node(layer, "TermsOfUser", UiRect::Stretched());
    auto* popup = root->AddComponent<TermsOfUser>();
    popup->m_ExitPopup = exit;
    // Both states of the check mark are loaded here, once, and shared by the two boxes; the boxes
    // themselves start with the unticked picture.
    popup->i_sprChecked = engine::Sprite::Load(Sprite("Check_On"));
    popup->i_sprUnchecked = engine::Sprite::Load(Sprite("Check_Off"));
    popup->i_imgBackdrop = UINode::Backdrop(root);
    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 20}, {660, 820}));
    popup->i_rtfmPopIn = engine::RectTransform::Of(panel->transform());
    UINode::Picture(panel, "Icon", UiRect::TopBand(40, 160, 250), Sprite("Terms_Icon"), UIPalette::UI_SECOND);
    EarlyLabel(panel, "Title", UiRect::TopBand(212, 80, 40), "TERMS_TITLE", UIText::Title());
    EarlyLabel(panel, "Info", UiRect::TopBand(300, 96, 48), "TERMS_INFO", UIText::Body());

    // Each box is a row the player can tap anywhere on.
    auto box = [&](const char* name, float top, const char* phrase, void (TermsOfUser::*handler)(),
                   Ref<Image>* check) {
        // The whole row is the button, 150 high. The first box covers 420 to 570 from the panel's
        // top and the second 594 to 744, which leaves 24 between them and 76 below in a panel 820
        // high.
        engine::Button* row =
            UINode::PushButton(panel, name, UiRect::TopBand(top, 150, 40), UIButtonKind::Plain, "", popup, handler);
        UINode::Picture(row->gameObject(), "Frame", UiRect::Stretched(), UIStyle::kPanelInner, UIPalette::UI_PANEL_INNER)
            ->SetRaycastTarget(false);
        UINode::Picture(row->gameObject(), "Check", UiRect::Pinned({0, 0.5f}, {28, 0}, {72, 72}), Sprite("Check_Off"),
                        UIPalette::UI_PANEL, check)
            ->SetRaycastTarget(false);
        UIText look = UIText::Body();
        look.align = engine::TextAnchor::MiddleLeft;
        // The left inset of 124 clears the check picture, which covers 28 to 100 from the row's
        // left edge.
        EarlyLabel(row->gameObject(), "Label", UiRect::Stretched(124, 12, 24, 12), phrase, look);
    };
    box("FirstAgree", 420, "TERMS_SERVICE", &TermsOfUser::OnClick_FirstAgree, &popup->i_imgFirstCheck);
    box("SecondAgree", 594, "TERMS_PRIVACY", &TermsOfUser::OnClick_SecondAgree, &popup->i_imgSecondCheck);
    return popup;
}

Brelm_MoreGameManager* BuildMoreGamePanel(GameObject* layer)
{
    GameObject* root = UINode::Node(layer, "MoreGame", UiRect::Stretched());
    UINode::Backdrop(root);
    auto* panel = root->AddComponent<Brelm_MoreGameManager>();
    panel->isRow = true;
    // The pictures come from the promotion list; until they have loaded their slots stay empty.
    auto slot = [](GameObject* parent, const char* name, const UiRect& rect, Ref<Image>* bind) {
        Image* image = UINode::Icon(parent, name, rect, bind);
        image->SetRaycastTarget(false);
        return image;
    };
    slot(root, "Bg", UiRect::Centered({0, 0}, {660, 420}), &panel->m_BgImg);
    slot(root, "More", UiRect::Centered({0, 230}, {480, 128}), &panel->m_MoreImg);
    // The start picture is a way out too: the player goes on to the game.
    engine::Button* start = UINode::PushButton(root, "Start", UiRect::Centered({0, -230}, {240, 96}),
                                               UIButtonKind::Plain, "", panel, &Brelm_MoreGameManager::OnClick_MoreGameClose);
    slot(start->gameObject(), "Picture", UiRect::Stretched(), &panel->m_StartImg);
    engine::Button* close = UINode::PushButton(root, "Close", UiRect::Centered({300, 190}, {88, 96}),
                                               UIButtonKind::Plain, "", panel, &Brelm_MoreGameManager::OnClick_MoreGameClose);
    slot(close->gameObject(), "Picture", UiRect::Stretched(), &panel->m_CloseImg);

    for (int i = 0; i < 3; ++i) {
        // Gives -200, 0 and 200 for the three slots. Each is 176 wide, so 24 lies between
        // neighbours, and the outer edges, 288 from the centre, stay inside the background, which
        // is 660 wide.
        const float x = (static_cast<float>(i) - 1.0f) * 200.0f;
        GameObject* node = UINode::Node(root, std::string("Slot") + std::to_string(i), UiRect::Centered({x, -10}, {176, 176}));
        auto* icon = node->AddComponent<Brelm_MoreGameIcon>();
        slot(node, "Shadow", UiRect::Stretched(), &icon->m_ShadowImg);
        slot(node, "Icon", UiRect::Centered({0, 0}, {160, 160}), &icon->m_IconImg);
        slot(node, "GotIt", UiRect::Pinned({1, 0}, {-4, 4}, {64, 64}), &icon->m_GotImg);
        UINode::PushButton(node, "Tap", UiRect::Stretched(), UIButtonKind::Plain, "", icon, &Brelm_MoreGameIcon::OnClick);
        // Icons go in from left to right, so an index in gameIconInfos is the slot's place in the
        // row.
        panel->gameIconInfos.emplace_back(icon);
    }
    // A list that cannot be loaded is passed over here without a message; one that does not parse
    // is logged. Either way jsonDataInfo keeps the value it was constructed with and the panel is
    // still built.
    if (std::optional<std::string> text = engine::Resources::LoadText(DefaultMoreGameListPath())) {
        if (std::optional<MoreGameJsonDataInfo> list = MoreGameJsonDataInfo::Parse(*text))
            panel->jsonDataInfo = std::move(*list);
        else
            engine::Log::Warning("the shipped cross-promotion list is not a list");
    }
    return panel;
}

// ---- The loading screen --------------------------------------------------------------------------------------

void BuildLogos(GameObject* canvas, Logo* logo)
{
    // Both marks on the studio's cream, the studio's above the publisher's.
    GameObject* studio = UINode::Node(canvas, "BrelmLogo", UiRect::Stretched());
    // The studio's node carries the full-screen background for both marks. The publisher's node is
    // its sibling, not its child, so Logo has to show and hide the two separately.
    UINode::Picture(studio, "Background", UiRect::Stretched(), "", UIPalette::UI_PANEL);
    UINode::Picture(studio, "Mark", UiRect::Centered({0, 250}, {420, 420}), Sprite("Logo_Studio"), UIPalette::UI_SECOND);
    logo->i_objBrelmLogo = studio;
    logo->i_objOrvaleLogo =
        UINode::Picture(canvas, "OrvaleLogo", UiRect::Centered({0, -250}, {420, 420}), Sprite("Logo_Publisher"),
                        UIPalette::GOLD)
            ->gameObject();

    GameObject* warning = UINode::Node(canvas, "Warning", UiRect::Stretched());
    UINode::Picture(warning, "Background", UiRect::Stretched(), "", UIPalette::UI_PANEL);
    UINode::Picture(warning, "Icon", UiRect::Centered({0, 260}, {160, 160}), Sprite("Warning_Icon"), UIPalette::GOLD);
    EarlyLabel(warning, "Title", UiRect::Centered({0, 110}, {620, 90}), "WARNING_TITLE", UIText::Title());
    EarlyLabel(warning, "Text", UiRect::Centered({0, -80}, {600, 260}), "WARNING_TEXT", UIText::Body());
    logo->i_objWarning = warning;
}

void BuildLoadingUI(GameObject* canvas, Loading* loading)
{
    GameObject* ui = UINode::Node(canvas, "LoadingUI", UiRect::Stretched());
    loading->i_objLoadingUI = ui;
    FullPicture(ui, "Background", "Loading_Background", UIPalette::SKY);

    // The three links across the top, inside the safe margin.
    GameObject* links = UINode::Node(ui, "Links", UiRect::TopBand(UIStyle::kSafeMargin, UIStyle::kSmallButtonHeight,
                                                                    UIStyle::kSafeMargin));
    // The column width comes from 720, not from the parent's real size; a canvas laid out at
    // another width needs this number changed with it.
    const float third = (720.0f - 2.0f * UIStyle::kSafeMargin) / 3.0f;
    auto link = [&](int i, const char* name, const char* phrase, void (Loading::*handler)(), UIButtonKind kind) {
        // Anchored to the left edge and as high as the band. Each button starts 6 into its column
        // and is 12 narrower than it, which puts 12 between neighbours.
        UiRect rect{{0, 0}, {0, 1}, {0, 0.5f}, {static_cast<float>(i) * third + 6.0f, 0}, {third - 12.0f, 0}};
        engine::Button* b = EarlyButton(links, name, rect, kind, phrase, loading, handler);
        if (engine::Text* label = UINode::ButtonLabel(b))
            label->SetFontSize(UIStyle::kTextSmall);
    };
    link(0, "MoreGame", "LOADING_MOREGAME", &Loading::OnClick_MoreGameOpen, UIButtonKind::Main);
    link(1, "Publisher", "LOADING_PUBLISHER", &Loading::OnClick_OrvaleCallshop, UIButtonKind::Second);
    link(2, "Privacy", "LOADING_PRIVACY", &Loading::OnClick_ShowGDPRDetails, UIButtonKind::Second);

    // The tip on a panel above the bar; the bar with its caption and the running cat at the bottom.
    GameObject* tip = UINode::Panel(ui, "TipPanel", UiRect::BottomBand(196, 200, UIStyle::kSafeMargin + 8.0f));
    loading->i_objLoadingText = UINode::Label(tip, "Tip", UiRect::Stretched(32, 20, 32, 20), "", UIText::Body());

    // The bar runs from beside the running cat to the margin.
    GameObject* barNode = UINode::Node(ui, "LoadingBar", {{0, 0}, {1, 0}, {0.5f, 0}, {44, 96}, {-200, 48}});
    Image* frame = UINode::Picture(barNode, "Frame", UiRect::Stretched(), Sprite("Loading_BarFrame"), UIPalette::UI_OUTLINE);
    frame->SetType(Image::Type::Sliced);
    GameObject* area = UINode::Node(barNode, "FillArea", UiRect::Stretched(8, 8, 8, 8));
    Image* fill = UINode::Picture(area, "Fill", UiRect::Stretched(), Sprite("Loading_BarFill"), UIPalette::UI_MAIN);
    fill->SetType(Image::Type::Sliced);
    auto* slider = barNode->AddComponent<engine::Slider>();
    // The range is a fraction, 0 to 1, while the stages in StepOfLoading are whole percents: 30
    // percent is 0.3 here.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetFillRect(engine::RectTransform::Of(fill->gameObject()->transform()));
    // Display only: a touch must not move the bar.
    slider->SetInteractable(false);
    loading->sliderLoading = slider;
    UIText caption = UIText::Body();
    caption.bold = true;
    caption.color = UIPalette::UI_TEXT_LIGHT;
    caption.outline = true;
    // Same offset and width as the bar, so the two line up. The bar's top is at 144 (96 + 48),
    // which leaves 6 below the caption at 150.
    EarlyLabel(ui, "Caption", {{0, 0}, {1, 0}, {0.5f, 0}, {44, 150}, {-200, 44}}, "LOADING_TEXT", caption);
    loading->objImage_LOADING =
        UINode::Picture(ui, "LoadingImage", UiRect::Pinned({0, 0}, {UIStyle::kSafeMargin + 8.0f, 80}, {112, 112}),
                        Sprite("Loading_Runner"), UIPalette::UI_OUTLINE)
            ->gameObject();
    UIText version = Small();
    version.align = engine::TextAnchor::MiddleRight;
    version.color = UIPalette::UI_TEXT_LIGHT;
    version.outline = true;
    loading->i_txtVersion =
        UINode::Label(ui, "Version", UiRect::BottomBand(UIStyle::kSafeMargin, 40, UIStyle::kSafeMargin), "", version);
}

void BuildRestartScene()
{
    GameObject* canvas = BuildCanvas("Restart", kLoadingCanvasOrder);
    FullPicture(canvas, "Background", "Loading_Background", UIPalette::SKY);
    UIText caption = UIText::Title();
    caption.color = UIPalette::UI_TEXT_LIGHT;
    caption.outline = true;
    EarlyLabel(canvas, "Caption", UiRect::BottomBand(160, 80, 40), "RESTART_TEXT", caption);
    // Added last, after the background and the caption; its Start performs the whole restart and
    // asks for the next scene.
    canvas->AddComponent<Restart>();
}

} // namespace

std::string DefaultMoreGameListPath() { return "MoreGame/moregame.json"; }

LoadingSceneNodes BuildLoadingScene()
{
    EnsureGlobalObjects();
    LoadingSceneNodes nodes;

    // The loading scene's back-key stack: the consent and terms popups and the quit question answer the back
    // key here. It goes with the scene, so "Main"'s own stack is the one from then on.
    GameObject* managers = GameObject::Create("LoadingUIManager");
    managers->AddComponent<BackButtonHandler>();

    // "Global": the chain, the table loader, the preloader and the models' container, and the popups the
    // chain and later the lobby and the settings open. It outlives the loading scene until a restart destroys
    // it.
    GameObject* global = BuildCanvas("Global", kStartupPopupOrder);
    nodes.global = global;
    // Added before its fields are set: they are filled by BuildLoadingUI and at the end of this
    // function, so the builder relies on Start and Update coming only after it returns.
    nodes.loading = global->AddComponent<Loading>();
    nodes.localize = global->AddComponent<LocalizeInitializer>();
    nodes.loadData = global->AddComponent<LoadData>();
    global->AddComponent<ResourcePreLoader>();
    // A child of "Global", so it outlives the loading scene and goes when a restart destroys the
    // root. Being inactive, it keeps whatever is parked under it out of sight.
    nodes.hiddenObjectContainer = GameObject::Create("HiddenObjectContainer", global->transform());
    nodes.hiddenObjectContainer->SetActive(false);
    nodes.gdpr = BuildConsentPopup(global);
    nodes.moreGame = BuildMoreGamePanel(global);

    // The loading screen, the logos and the warning: the loading scene's own, gone with it.
    GameObject* screen = BuildCanvas("LoadingCanvas", kLoadingCanvasOrder);
    Loading* loading = nodes.loading;
    // Sets the fields of Loading that point into this canvas, such as the slider and the version
    // text. Loading lives on "Global" while this canvas goes with the scene, so those fields must
    // not be counted on later.
    BuildLoadingUI(screen, loading);
    nodes.logo = screen->AddComponent<Logo>();
    BuildLogos(screen, nodes.logo);
    // The hand-over from the logos: without it ShowLogos ends and does not start the chain.
    nodes.logo->i_objLoading = loading;
    // Over the logos and the loading screen: the quit question the terms' back key asks.
    GameObject* dialogs = BuildCanvas("LoadingDialogs", kStartupPopupOrder + 1);
    // The exit popup is built first, as an argument, so the terms popup gets a finished one. Both
    // hang on the dialogs canvas, which belongs to the loading scene, and not on "Global".
    nodes.terms = BuildTermsPopup(dialogs, BuildExitPopup(dialogs));

    // These links join objects from different roots, so they are set only once all of them exist.
    loading->i_objGlobal = global;
    loading->i_localizeInitalizer = nodes.localize;
    loading->i_objLoadData = nodes.loadData;
    loading->i_objHiddenObjectContainer = nodes.hiddenObjectContainer;
    loading->m_TermsOfUser = nodes.terms;
    loading->m_GDPR = nodes.gdpr;
    loading->m_moreGame = nodes.moreGame;
    return nodes;
}

// Only hands over the builders; none of them is called here. A scene has to be registered before
// it is first loaded. Restart::Run asks for "Loading" by a literal, so kLoadingSceneName has to
// hold the same text.
void RegisterStartupScenes()
{
    engine::SceneManager::RegisterScene(kPermissionSceneName, [](engine::Scene&) { BuildPermissionScene(); });
    engine::SceneManager::RegisterScene(kLoadingSceneName, [](engine::Scene&) { BuildLoadingScene(); });
    engine::SceneManager::RegisterScene(kRestartSceneName, [](engine::Scene&) { BuildRestartScene(); });
}

} // namespace zib
