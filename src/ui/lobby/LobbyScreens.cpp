#include "ui/lobby/LobbyScreens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/lobby/LobbyUIManager.hpp"

namespace zib {

namespace {

using engine::UiRect;

constexpr const char* kBackground = "Sprite/UI/Lobby/Background";

// The rewarded-ad offer above the start button: the reward's icon and count on the left, the caption and the
// "free" tag beside them.
void BuildAdButton(GameObject* main, LobbyUIManager* lobby)
{
    Button* ad = UINode::PushButton(main, "Ad", UiRect::Pinned({0.5f, 0.0f}, {0, 344}, {440, UIStyle::kButtonHeight}),
                                    UIButtonKind::Second, "", lobby, &LobbyUIManager::OnClick_AdRewardVideo);
    lobby->i_objAdButton = ad->gameObject();
    GameObject* node = ad->gameObject();
    UINode::Icon(node, "Icon", UiRect::Pinned({0.0f, 0.5f}, {20, 0}, {72, 72}), &lobby->i_imgAd);
    UIText count = UIText::Button();
    count.size = UIStyle::kTextBody;
    count.align = engine::TextAnchor::MiddleLeft;
    UINode::Label(node, "Count", UiRect::Pinned({0.0f, 0.5f}, {96, 0}, {100, 56}), "", count, &lobby->i_txtAdCount);
    UIText caption = UIText::Button();
    caption.size = UIStyle::kTextSmall;
    caption.align = engine::TextAnchor::MiddleRight;
    UINode::Label(node, "Info", UiRect::Pinned({1.0f, 0.5f}, {-24, 14}, {220, 40}), "", caption, &lobby->i_txtAdInfo);
    UIText free = UIText::Button();
    free.size = UIStyle::kTextSmall;
    free.color = UIPalette::GOLD;
    free.align = engine::TextAnchor::MiddleRight;
    UINode::Label(node, "Free", UiRect::Pinned({1.0f, 0.5f}, {-24, -22}, {220, 36}), "", free,
                  &lobby->i_txtAdInfo_free);
}

} // namespace

void BuildLobbyScreens(UIBuildContext& ctx)
{
    GameObject* root = UINode::Node(ctx.lobbyCanvas, "Lobby", UiRect::Stretched());
    auto* lobby = root->AddComponent<LobbyUIManager>();
    lobby->i_cvsLobby = ctx.lobbyCanvas;
    // The town and the round stage the cat stands on, behind every lobby screen.
    UINode::Picture(root, "Background", UiRect::Stretched(), kBackground, UIPalette::SKY);
    GameObject* main = UINode::Node(root, "Main", UiRect::Stretched(), &lobby->i_objMain);

    BuildAdButton(main, lobby);
    // The start button: the one big gold action of the lobby, low in the thumb's reach.
    Button* start = UINode::PushButton(main, "Start", UiRect::Pinned({0.5f, 0.0f}, {0, 180}, {440, 140}),
                                       UIButtonKind::Main, "", lobby, &LobbyUIManager::OnClick_StartGame);
    if (Text* label = UINode::ButtonLabel(start)) {
        label->SetFontSize(UIStyle::kTextTitle);
        UINode::ShowPhrase(label, "STAGE_START");
    }
    ctx.uiManager->i_objLobbyUI = lobby;
}

} // namespace zib
