#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace zib {

class TabWindow;

// A screen of pages with a tab bar (the character screens, the store, the stage screen): at most one page
// open at a time, hidden or shown as a whole. Opening it pushes it on the back-key stack and opens a page;
// the back key closes it.
//
// Switching pages closes every other page, open or not, before the new one opens, and the page asked for
// opens again even when it already is (its OnOpen refreshes it): pages that give back what they borrowed on
// Close rely on it.
class TabManager : public UIScreen {
public:
    // Scene values: the pages, in tab order.
    std::vector<engine::Ref<TabWindow>> i_listTabWindow;

    TabManager() = default;
    TabManager(const TabManager& other);

    // Pushes the screen on the back-key stack (with isPrevClose the screen on top closes first), shows it
    // and opens page 0. An open screen is not pushed a second time; it only switches to the page.
    void Open(bool isPrevClose);
    // The same on page n.
    void Open(int32_t n, bool isPrevClose);
    void Open() override { Open(false); }

    // Opens the page at that index (a bad index closes every page and says so).
    void OpenTab(int32_t nTabIndex);
    // Closes every page other than objOpen, then opens objOpen when it is one of the pages; none closes all.
    void OpenTab(TabWindow* objOpen);
    // Every page closed; the screen stays shown.
    void CloseAll();
    // Every page closed and the screen hidden; the back-key stack is not touched.
    void CloseForce() override;
    // Off the back-key stack, then CloseForce.
    void Close() override;
    void OnClick_BackButton() override { Close(); }
    void OnClick_Close() { Close(); }

    // The open page (none when every page is closed).
    TabWindow* CurrentTab() const;
};

} // namespace zib
