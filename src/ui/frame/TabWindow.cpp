/*
 * Shows and hides one page along with its companion objects, and keeps its tab button in the
 * opposite state.
 */
#include "ui/frame/TabWindow.hpp"

#include "ui/frame/INeedOnPreDisabled.hpp"
#include "ui/frame/TabButton.hpp"

namespace zib {

TabWindow::TabWindow(const TabWindow& other)
    : Component(other), i_objTabButton(other.i_objTabButton), i_listEnableTogetherObject(other.i_listEnableTogetherObject)
{
}

void TabWindow::Open()
{
    if (i_objTabButton)
        i_objTabButton->Disable();
    gameObject()->SetActive(true);
    for (const engine::Ref<GameObject>& together : i_listEnableTogetherObject)
        if (together)
            together->SetActive(true);
    m_bOpen = true;
    // Runs last, so an override finds the page active and IsOpen already true.
    OnOpen();
}

void TabWindow::Close()
{
    m_bOpen = false;
    // A copy: a told component may drop objects from the page (or the page itself) while we walk.
    const std::vector<engine::Ref<GameObject>> together = i_listEnableTogetherObject;
    for (const engine::Ref<GameObject>& object : together) {
        if (!object)
            continue;
        // Told before SetActive(false) below, while the object has not yet been switched off here;
        // a component already destroyed by an earlier handler is skipped.
        for (Component* component : object->GetComponents<Component>()) {
            if (component->IsDestroyed())
                continue;
            if (auto* told = dynamic_cast<INeedOnPreDisabled*>(component))
                told->OnPreDisabled();
        }
        // Checked again, because a handler above may have dropped the object.
        if (object)
            object->SetActive(false);
    }
    if (gameObject())
        gameObject()->SetActive(false);
    if (i_objTabButton)
        i_objTabButton->Enable();
}

} // namespace zib
