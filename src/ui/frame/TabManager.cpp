#include "ui/frame/TabManager.hpp"

#include "engine/core/Log.hpp"
#include "ui/frame/TabWindow.hpp"

namespace zib {

TabManager::TabManager(const TabManager& other) : UIScreen(other), i_listTabWindow(other.i_listTabWindow) {}

void TabManager::Open(bool isPrevClose) { Open(0, isPrevClose); }

void TabManager::Open(int32_t n, bool isPrevClose)
{
    // Pushing an open screen again would leave an entry behind when it closes: the back key would then
    // act on a hidden screen.
    const bool onStack = BackButtonHandler::Instance() && BackButtonHandler::Instance()->Contains(this);
    if (!onStack)
        PushSelf(isPrevClose);
    Show();
    OpenTab(n);
}

void TabManager::OpenTab(int32_t nTabIndex)
{
    if (nTabIndex < 0 || static_cast<size_t>(nTabIndex) >= i_listTabWindow.size()) {
        Log::Error("TabManager: ", gameObject()->name(), " has no tab ", nTabIndex, " (", i_listTabWindow.size(),
                   " tabs)");
        OpenTab(static_cast<TabWindow*>(nullptr));
        return;
    }
    OpenTab(i_listTabWindow[static_cast<size_t>(nTabIndex)].get());
}

void TabManager::OpenTab(TabWindow* objOpen)
{
    // A copy: a page's Close or OnOpen may open another screen or drop a page.
    const std::vector<engine::Ref<TabWindow>> pages = i_listTabWindow;
    bool listed = false;
    for (const engine::Ref<TabWindow>& page : pages) {
        if (!page)
            continue;
        if (page.get() == objOpen)
            listed = true;
        else
            page->Close();
    }
    engine::Ref<TabWindow> open(objOpen);
    if (listed && open)
        open->Open();
}

void TabManager::CloseAll() { OpenTab(static_cast<TabWindow*>(nullptr)); }

void TabManager::CloseForce()
{
    OpenTab(static_cast<TabWindow*>(nullptr));
    Hide();
}

void TabManager::Close()
{
    if (m_bOpened || (BackButtonHandler::Instance() && BackButtonHandler::Instance()->Contains(this)))
        PopSelf();
    CloseForce();
}

TabWindow* TabManager::CurrentTab() const
{
    for (const engine::Ref<TabWindow>& page : i_listTabWindow)
        if (page && page->IsOpen())
            return page.get();
    return nullptr;
}

} // namespace zib
