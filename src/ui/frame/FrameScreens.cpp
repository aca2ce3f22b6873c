/*
 * Builds the frame's UI objects in code and wires their fields. BuildFrameScreens makes the
 * managers first, then the canvases, then the layers of the popup canvas, and last the popups
 * inside those layers. Each step leaves its pointers in the UIBuildContext, which later steps read
 * and the caller receives. A popup builder adds its component to the popup's root node, then
 * creates the children and binds them to that component. BuildExitPopup stands apart: it needs
 * just a parent and returns the popup without touching a context.
 */
#include "ui/frame/FrameScreens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/ADRewardPopup.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/BackgroundSize.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/ConnectOverlay.hpp"
#include "ui/frame/EventSystemController.hpp"
#include "ui/frame/ExitPopup.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/frame/UINode.hpp"

namespace zib {

namespace {

using engine::UiRect;

// A dialog's panel: 620 wide, centred a little above the middle.
constexpr float kDialogWidth = 620.0f;

// A layer covers its whole canvas and groups popups, so what is added to one layer later keeps its
// place relative to the other layers.
GameObject* Layer(GameObject* canvas, const char* name) { return UINode::Node(canvas, name, UiRect::Stretched()); }

// The two-button row of a dialog: `left` and `right` side by side inside a band at the panel's bottom.
GameObject* ButtonRow(GameObject* panel, const char* name)
{
    return UINode::Node(panel, name, UiRect::BottomBand(40.0f, UIStyle::kButtonHeight, 40.0f));
}

// The halves are anchored to the two sides of the row, each 24 narrower than its half and moved 12
// outward. In a row 540 wide the left button spans 0 to 246 and the right one 294 to 540: the
// outer edges meet the row's ends and a gap of 48 stays between them.
UiRect LeftHalf() { return {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {-12, 0}, {-24, 0}}; }
UiRect RightHalf() { return {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {12, 0}, {-24, 0}}; }
UiRect Middle() { return UiRect::Centered({0, 0}, {320, UIStyle::kButtonHeight}); }

void BuildConfirmPopup(GameObject* layer, UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(layer, "ConfirmPopup", UiRect::Stretched());
    auto* popup = root->AddComponent<ConfirmPopup>();
    // ConfirmPopup takes this object as its root in Awake or Open, so it has to be the node that
    // holds the backdrop and the panel, or hiding would leave one of them on screen.
    popup->i_objConfirmPopup = root;
    popup->i_imgBackdrop = UINode::Backdrop(root);
    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 40}, {kDialogWidth, 560}));
    popup->i_rtfmPopIn = engine::RectTransform::Of(panel->transform());
    // Title and contents start empty; ConfirmPopup::Fill writes them through the pointers bound
    // here.
    UINode::Label(panel, "Title", UiRect::TopBand(36, 72, 40), "", UIText::Title(), &popup->i_txtTitle);
    // The insets are left, bottom, right and top. In this panel of 620 by 560 the text gets 524 by
    // 260: it starts 16 below the title band, which ends at 108, and stops above the button row.
    UINode::Label(panel, "Contents", UiRect::Stretched(48, 176, 48, 124), "", UIText::Body(), &popup->i_txtContents);

    auto labelOf = [](Button* b) { return engine::Ref<engine::Text>(UINode::ButtonLabel(b)); };
    // All three button groups occupy the same band at the panel's bottom; Fill switches them so
    // that the one asked for shows. Their buttons share the two click handlers, so the answer does
    // not depend on the group.
    GameObject* cancelOk = ButtonRow(panel, "CancelOK");
    popup->i_objButtonType_CancelOK = cancelOk;
    // Each button's label must be added to i_txtCancel or i_txtOK, since ConfirmPopup::Awake
    // writes the texts by walking those lists. A label left out would stay blank.
    popup->i_txtCancel.push_back(labelOf(UINode::PushButton(cancelOk, "Cancel", LeftHalf(), UIButtonKind::Second, "",
                                                            popup, &ConfirmPopup::OnClick_Cancel)));
    popup->i_txtOK.push_back(labelOf(
        UINode::PushButton(cancelOk, "OK", RightHalf(), UIButtonKind::Main, "", popup, &ConfirmPopup::OnClick_OK)));

    GameObject* ok = ButtonRow(panel, "OK");
    popup->i_objButtonType_OK = ok;
    popup->i_txtOK.push_back(
        labelOf(UINode::PushButton(ok, "OK", Middle(), UIButtonKind::Main, "", popup, &ConfirmPopup::OnClick_OK)));

    // Quitting is the warning; staying is the main action.
    GameObject* exit = ButtonRow(panel, "Exit");
    popup->i_objButtonType_Exit = exit;
    popup->i_txtCancel.push_back(labelOf(
        UINode::PushButton(exit, "Cancel", LeftHalf(), UIButtonKind::Main, "", popup, &ConfirmPopup::OnClick_Cancel)));
    popup->i_txtOK.push_back(labelOf(
        UINode::PushButton(exit, "OK", RightHalf(), UIButtonKind::Warn, "", popup, &ConfirmPopup::OnClick_OK)));
    ctx.confirm = popup;
}

// A dimmed screen with a turning spinner, taking every touch.
template <class Overlay>
Overlay* BuildBusyOverlay(GameObject* layer, const char* name)
{
    // The overlay component sits on the root, so its object carries the backdrop and the spinner
    // with it when shown or hidden.
    GameObject* root = UINode::Node(layer, name, UiRect::Stretched());
    auto* overlay = root->AddComponent<Overlay>();
    UINode::Backdrop(root);
    UINode::Picture(root, "Spinner", UiRect::Centered({0, 0}, {128, 128}), UIStyle::kSpinner, UIPalette::UI_MAIN);
    return overlay;
}

void BuildAdRewardPopup(GameObject* layer, UIBuildContext& ctx)
{
    // The children are made from back to front: backdrop, tap area, panel. The tap area has to
    // come before the panel, or it would lie over the OK button.
    GameObject* root = UINode::Node(layer, "ADRewardPopup", UiRect::Stretched());
    auto* popup = root->AddComponent<ADRewardPopup>();
    popup->i_imgBackdrop = UINode::Backdrop(root);
    // A tap anywhere takes the reward: on the dim, and on the panel too, which lets taps through to it.
    UINode::PushButton(root, "Tap", UiRect::Stretched(), UIButtonKind::Plain, "", popup, &ADRewardPopup::OnClick_Tap);
    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 40}, {560, 560}));
    panel->GetComponent<Image>()->SetRaycastTarget(false);
    popup->i_rtfmPopIn = engine::RectTransform::Of(panel->transform());
    UINode::Label(panel, "AwardName", UiRect::TopBand(40, 96, 40), "", UIText::Title(), &popup->i_txtAwardName);
    UINode::Icon(panel, "RewardIcon", UiRect::Centered({0, 40}, {160, 160}), &popup->i_imgRewardIcon);
    // A copy of the number style, so the larger size applies to this label alone.
    UIText count = UIText::Number();
    count.size = UIStyle::kTextTitle;
    UINode::Label(panel, "RewardCount", UiRect::Centered({0, -90}, {400, 72}), "", count, &popup->i_txtRewardCount);
    // OK and the tap area call the same handler, so both ways of taking the reward run the same
    // code.
    Button* ok = UINode::PushButton(panel, "OK", UiRect::BottomBand(40, UIStyle::kButtonHeight, 120),
                                    UIButtonKind::Main, "", popup, &ADRewardPopup::OnClick_Tap);
    popup->i_txtOK = UINode::ButtonLabel(ok);
    // The manager must already be in the context. It is given the root object, and
    // PopupManager::adRewardPopup looks the component up on it.
    ctx.popups->i_objADRewardPopup = root;
}

} // namespace

GameObject* BuildCanvas(const char* name, int order)
{
    // Created with a RectTransform, unlike the managers' object, because the rectangles of its
    // children are measured against it.
    GameObject* canvas = GameObject::Create<engine::RectTransform>(name);
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    canvas->AddComponent<BackgroundSize>()->m_cavasScaler = scaler;
    return canvas;
}

UIBuildContext BuildFrameScreens()
{
    UIBuildContext ctx;
    // The managers share one object and come first because the steps below store popup objects and
    // the popup canvas in them.
    GameObject* managers = GameObject::Create("UIManager");
    ctx.backButton = managers->AddComponent<BackButtonHandler>();
    ctx.popups = managers->AddComponent<PopupManager>();
    ctx.uiManager = managers->AddComponent<UIManager>();
    managers->AddComponent<EventSystemController>();

    ctx.gameCanvas = BuildCanvas("GameUI", kGameCanvasOrder);
    ctx.lobbyCanvas = BuildCanvas("LobbyUI", kLobbyCanvasOrder);
    ctx.popupCanvas = BuildCanvas("PopupUI", kPopupCanvasOrder);
    ctx.topCanvas = BuildCanvas("TopUI", kTopCanvasOrder);
    // The layers are made from back to front: a dialog covers the popups, and a busy overlay
    // covers both.
    ctx.popupLayer = Layer(ctx.popupCanvas, "Popups");
    ctx.dialogLayer = Layer(ctx.popupCanvas, "Dialogs");
    ctx.busyLayer = Layer(ctx.popupCanvas, "Busy");
    ctx.uiManager->i_cvsPopup = ctx.popupCanvas;

    BuildAdRewardPopup(ctx.popupLayer, ctx);
    BuildConfirmPopup(ctx.dialogLayer, ctx);
    auto* loading = BuildBusyOverlay<LoadingIndicator>(ctx.busyLayer, "LoadingIndicator");
    // The spinner is found by the child name that BuildBusyOverlay gives it, so the two strings
    // must stay the same. LoadingIndicator turns nothing while this field is empty.
    loading->i_rtfmSpinner = engine::RectTransform::Of(loading->gameObject()->transform()->Find("Spinner"));
    ctx.popups->i_objLoadingIndicator = loading->gameObject();
    ctx.popups->i_objConnectOverlay = BuildBusyOverlay<ConnectOverlay>(ctx.busyLayer, "ConnectOverlay")->gameObject();
    return ctx;
}

ExitPopup* BuildExitPopup(GameObject* parent)
{
    // Laid out like the confirm dialog's quit group, with staying as the main button and quitting
    // as the warning. The panel is 480 tall instead of 560, so the contents get 180 in height
    // instead of 260. The labels stay empty until ExitPopup::OnOpen fills them.
    GameObject* root = UINode::Node(parent, "ExitPopup", UiRect::Stretched());
    auto* popup = root->AddComponent<ExitPopup>();
    popup->i_imgBackdrop = UINode::Backdrop(root);
    GameObject* panel = UINode::Panel(root, "Panel", UiRect::Centered({0, 40}, {kDialogWidth, 480}));
    popup->i_rtfmPopIn = engine::RectTransform::Of(panel->transform());
    UINode::Label(panel, "Title", UiRect::TopBand(36, 72, 40), "", UIText::Title(), &popup->i_txtTitle);
    UINode::Label(panel, "Contents", UiRect::Stretched(48, 176, 48, 124), "", UIText::Body(), &popup->i_txtContents);
    GameObject* row = ButtonRow(panel, "Buttons");
    popup->i_txtCancel = UINode::ButtonLabel(
        UINode::PushButton(row, "Cancel", LeftHalf(), UIButtonKind::Main, "", popup, &ExitPopup::OnClick_Close));
    popup->i_txtOK =
        UINode::ButtonLabel(UINode::PushButton(row, "OK", RightHalf(), UIButtonKind::Warn, "", popup, &ExitPopup::OnClick_OK));
    return popup;
}

} // namespace zib
