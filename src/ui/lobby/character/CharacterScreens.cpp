#include "ui/lobby/character/CharacterScreens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "ui/frame/TabButton.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/lobby/TabScreenLook.hpp"
#include "ui/lobby/character/CharacterSetting.hpp"

namespace zib {

namespace {

using engine::UiRect;

constexpr int kTabs = 4;

} // namespace

CharacterScreenParts BuildCharacterScreens(GameObject* lobbyRoot, UIBuildContext&)
{
    CharacterScreenParts out;
    GameObject* root = UINode::Node(lobbyRoot, "CharacterSetting", UiRect::Stretched());
    out.screen = root->AddComponent<CharacterSetting>();
    TabScreenLook::Parts parts = TabScreenLook::Build(root, out.screen);

    // The awards page is another folder's: an empty page and its tab, hidden until that folder fills it.
    out.awardsPage = TabScreenLook::PageNode(parts, "Awards");
    out.awardsPage->SetActive(false);
    GameObject* tab = TabScreenLook::TabNode(parts, "Awards", CharacterScreenParts::kAwardsTab, kTabs, "IconAwards",
                                             "AWARDS_TITLE");
    out.awardsTabButton = tab->GetComponent<TabButton>();
    tab->SetActive(false);
    return out;
}

} // namespace zib
