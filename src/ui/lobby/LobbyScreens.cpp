#include "ui/lobby/LobbyScreens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/lobby/LobbyUIManager.hpp"

namespace zib {

void BuildLobbyScreens(UIBuildContext& ctx)
{
    using engine::UiRect;
    GameObject* root = UINode::Node(ctx.lobbyCanvas, "Lobby", UiRect::Stretched());
    auto* lobby = root->AddComponent<LobbyUIManager>();
    lobby->i_cvsLobby = ctx.lobbyCanvas;
    GameObject* main = UINode::Node(root, "Main", UiRect::Stretched(), &lobby->i_objMain);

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
