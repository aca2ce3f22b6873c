#pragma once

#include <string_view>

#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
class Text;
}

namespace zib {

class TabManager;
class TabWindow;

// The frame every full-screen tab screen of the lobby shares: a dimmed town behind it, a header with the back
// button (which closes the screen) and the page's title ribbon, the pages' area, and a tab bar at the bottom.
namespace TabScreenLook {

struct Parts {
    GameObject* root = nullptr;
    TabManager* screen = nullptr;
    // The back button's band at the top; each page's title ribbon hangs over it from the page.
    GameObject* header = nullptr;
    // Pages go here: between the header and the tab bar.
    GameObject* pages = nullptr;
    GameObject* tabBar = nullptr;
};

// Dresses a tab screen: `root` is the screen's node (stretched over the lobby) with `screen` on it.
Parts Build(GameObject* root, TabManager* screen);

// A tab in the bar at `slot` of `slots`: its icon and caption, a TabButton lit while its page is open. The tab
// does nothing when pressed until a page is bound to it (AddTab).
GameObject* TabNode(Parts& parts, std::string_view name, int slot, int slots, std::string_view icon,
                    std::string_view captionPhrase);
// A page with its tab: the page joins the screen's pages and the tab opens it.
GameObject* AddTab(Parts& parts, TabWindow* page, int slot, int slots, std::string_view icon,
                   std::string_view captionPhrase);
// A page node (no component yet) under the pages' area.
GameObject* PageNode(Parts& parts, std::string_view name);
// A page's title ribbon, hanging over the header from the top of the page; the label is bound to `title`, or
// shows `phrase` when no field is given.
engine::Text* PageTitle(GameObject* page, Ref<engine::Text>* title, std::string_view phrase = {});

} // namespace TabScreenLook

} // namespace zib
