#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class TabButton;

// One page of a tab screen (TabManager). Open shows the page with the objects that come and go with it and
// greys its tab button; Close hides them again. A page fills itself in OnOpen; a page with first-time work
// does it once behind m_bInit. The page's routines are the component's, so hiding the page ends them.
class TabWindow : public Component {
public:
    // Scene values.
    engine::Ref<TabButton> i_objTabButton;
    // Shown and hidden together with the page, in this order.
    std::vector<engine::Ref<GameObject>> i_listEnableTogetherObject;

    TabWindow() = default;
    TabWindow(const TabWindow& other);

    // Greys the tab button, shows the page and its together-objects, marks it open, then OnOpen.
    void Open();
    // Marks the page closed, tells each together-object's INeedOnPreDisabled components and hides the object,
    // then hides the page and makes its tab button pressable. Overrides call this base version. The tab screen
    // calls it on every page it does not open, so it must also do the right thing on a page never opened.
    virtual void Close();

    bool IsOpen() const { return m_bOpen; }

protected:
    // After Open: refresh the page's content. Nothing in the base.
    virtual void OnOpen() {}

    bool m_bInit = false;
    bool m_bOpen = false;
};

} // namespace zib
